#include "output/pmFileSpace.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <unistd.h>

qint64 pmGetFileSize(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

bool pmIsFolderReadOnly(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return true;
    // access() answers for the real user and reports a read-only mount as
    // EROFS even to root, which plain permission bits would not.
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return true;
    return QStorageInfo(path).isReadOnly();
}

qint64 pmGetFreeDiskSpace(const QString &path)
{
    const QStorageInfo storage(path);
    if (!storage.isValid())
        return 0;
    return qMax<qint64>(0, storage.bytesAvailable());
}
