#pragma once
// File-system questions the backup copy asks before it writes anything.

#include <QString>
#include <QtGlobal>

// Size of the file in bytes; 0 when the path does not exist.
qint64 pmGetFileSize(const QString &path);

// True when the current user may not write into the folder: no write
// permission, a read-only mount, or a folder that does not exist.
bool pmIsFolderReadOnly(const QString &path);

// Bytes of the file system holding `path` that the current user may still
// use; 0 when it cannot be determined.
qint64 pmGetFreeDiskSpace(const QString &path);
