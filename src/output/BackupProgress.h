#pragma once
// The counters of a running backup and how the progress dialog shows them.

#include <QtGlobal>

#include <atomic>

// Shared by the worker, the progress dialog and the controller. Whoever
// holds it last frees it, so closing the dialog never pulls it from under
// the worker.
struct BackupProgress {
    std::atomic<quint64> currentSize { 0 }; // video bytes copied in this batch, partial files included
    std::atomic<bool> canceled { false };
    quint64 totalSize = 0; // fixed before the worker starts
};

// The progress bar runs over a fixed int range whatever the batch's size.
inline constexpr int kProgressBarRange = 10000;

// Whole percent of `total` done, 0..100; 0 for an empty batch.
int pmBackupPercent(quint64 current, quint64 total);
// The bar's value in 0..kProgressBarRange.
int pmProgressBarValue(quint64 current, quint64 total);
