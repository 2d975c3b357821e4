#pragma once
// File helpers shared by the library, the playlist and the file list.

#include <QDateTime>
#include <QString>

// Video type codes of pmGetVideoType.
enum VideoType : int {
    VideoTypeOther = -1,
    VideoTypeAvi = 1,
    VideoTypeMov = 3,
    VideoTypeMp4 = 5,
};

// True when anything (file or folder) exists at `path`; a dangling
// symbolic link counts as nothing.
bool pmFileExists(const QString &path);

// The code of the path's extension, compared without regard to case:
// "avi" 1, "mov" 3, "mp4" 5, anything else or no extension -1.
int pmGetVideoType(const QString &path);

// The last path component; with `removeExtension`, without what follows its
// last dot (the dot included). "a/FILE0001.MP4.txt" gives "FILE0001.MP4".
QString pmGetFileName(const QString &path, bool removeExtension);

// What follows the last dot of the last path component, or "" without a dot.
QString pmGetFileExtension(const QString &path);

// The file's last-modification time; an invalid date-time when nothing
// exists at `path`.
QDateTime pmGetFileModificationDate(const QString &path);

// A file-system time stamp (seconds and nanoseconds since the epoch) as a
// date-time to the millisecond, carrying the local time zone's offset of
// that instant: date() and time() are the local calendar day and wall time.
QDateTime pmDateTimeFromFileTime(qint64 seconds, qint64 nanoseconds);
