#pragma once
// Large test files that take almost no disk space: a head, a hole, a tail.

#include <QByteArray>
#include <QString>

// Writes `head`, then `holeBytes` bytes that read as zeros and occupy no
// blocks, then `tail`; creates parent folders. False on failure.
bool writeSparseFile(const QString &path, const QByteArray &head, qint64 holeBytes,
                     const QByteArray &tail = QByteArray());
