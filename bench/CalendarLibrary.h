#pragma once
// The library the calendar benchmarks work on: 20,000 recordings spread over
// 24 months (January 2023 to December 2024), in discovery order (folder by
// folder, not by date), dated as the scan dates them.

#include "library/RecordingLibrary.h"
#include "library/pmFile.h"

#include <QDateTime>
#include <QUrl>

inline QList<AMediaFile> pmBenchCalendarRecordings()
{
    constexpr int kRecordings = 20000;
    const qint64 first = QDateTime(QDate(2023, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    const qint64 span = QDateTime(QDate(2025, 1, 1), QTime(0, 0)).toSecsSinceEpoch() - first;
    QList<AMediaFile> files;
    files.reserve(kRecordings);
    quint32 seed = 12345;
    for (int i = 0; i < kRecordings; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const qint64 seconds = first + qint64(seed % quint32(span));
        const QString path = QStringLiteral("/card/DCIM/%1/FILE%2.MP4").arg(i / 500).arg(i, 5, 10, QLatin1Char('0'));
        files.append(AMediaFile::mediaFileWithURLDate(QUrl::fromLocalFile(path), pmDateTimeFromFileTime(seconds, 0)));
    }
    return files;
}
