#pragma once
// The progress window of a running backup: a bar, the percentage and Cancel.
// Not modal: the main window stays usable. It reads the worker's counters
// every 0.5 s and redraws only when they changed. Closing it in any way is
// Cancel: the worker stops after its current chunk.

#include "output/BackupProgress.h"

#include <QDialog>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class ProgressDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kUpdateIntervalMs = 500;

    ProgressDlg(std::shared_ptr<BackupProgress> progress, QWidget *parent = nullptr);

    quint64 lTotalSize() const { return m_progress->totalSize; }
    quint64 lCurrentSize() const { return m_progress->currentSize.load(); }
    bool isCanceled() const { return m_progress->canceled.load(); }
    int percent() const { return m_nPercent; }

    void onCancel();
    void startTimer();
    // Final drawing, then the window closes (the batch has ended).
    void stopTimer();
    void updatePanel();
    void drawProgress();

    QProgressBar *progressIndicator() const { return m_progressIndicator; }
    QLabel *percentTextField() const { return m_percentTextField; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    void reject() override;

private:
    std::shared_ptr<BackupProgress> m_progress;
    quint64 mCurrentlyTotalBytesWritten = 0;
    int m_nPercent = 0;
    bool m_bFinished = false;
    QProgressBar *m_progressIndicator = nullptr;
    QLabel *m_percentTextField = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QTimer *mUpdateProgressTimeTimer = nullptr;
};
