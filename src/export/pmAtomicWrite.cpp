/*
 * Writes a whole byte array through QSaveFile, turning each failure into a message naming the path
 * and Qt's error string.
 */
#include "export/pmAtomicWrite.h"

#include <QSaveFile>

bool pmWriteFileAtomically(const QString &path, const QByteArray &data, QString &error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("%1: cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    // A short write cancels, so commit never replaces the target with partial data.
    if (file.write(data) != data.size()) {
        error = QStringLiteral("%1: write failed: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = QStringLiteral("%1: cannot be saved: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
