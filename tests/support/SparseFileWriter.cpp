/*
 * Writes a head, extends the file by a hole of zeros and optionally writes a tail past the hole,
 * creating parent folders first.
 */
#include "SparseFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool writeSparseFile(const QString &path, const QByteArray &head, qint64 holeBytes, const QByteArray &tail)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(head) != head.size())
        return false;
    const qint64 end = head.size() + holeBytes;
    // With no tail, resize alone sets the end, so the file still reaches head plus hole bytes.
    if (tail.isEmpty())
        return file.resize(end);
    // Seeking past the end and writing leaves the skipped range as a hole.
    return file.seek(end) && file.write(tail) == tail.size();
}
