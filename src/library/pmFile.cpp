/*
 * Path helpers and stat-based file queries. pmGetFileName underlies the extension and video type
 * tests, and file times become date-times through pmDateTimeFromFileTime, which uses the C
 * library's local offset.
 */
#include "pmFile.h"

#include <QFile>

#include <sys/stat.h>
#include <time.h>

bool pmFileExists(const QString &path)
{
    struct stat status;
    // stat follows links, so a dangling link gives false; an empty path gives false without a
    // system call.
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &status) == 0;
}

int pmGetVideoType(const QString &path)
{
    const QString extension = pmGetFileExtension(path);
    if (extension.compare(QLatin1String("avi"), Qt::CaseInsensitive) == 0)
        return VideoTypeAvi;
    if (extension.compare(QLatin1String("mov"), Qt::CaseInsensitive) == 0)
        return VideoTypeMov;
    if (extension.compare(QLatin1String("mp4"), Qt::CaseInsensitive) == 0)
        return VideoTypeMp4;
    return VideoTypeOther;
}

QString pmGetFileName(const QString &path, bool removeExtension)
{
    if (path.isEmpty())
        return QString();
    qsizetype end = path.size();
    // Trailing slashes are ignored, but a lone leading "/" is kept.
    while (end > 1 && path.at(end - 1) == QLatin1Char('/'))
        --end;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'), end - 1);
    // "a/b//" gives end 3 and slash 1, so the name is "b"; "/" gives "/"; "name" has slash -1 and
    // yields the whole string.
    QString name = (end == 1 && path.at(0) == QLatin1Char('/')) ? path.left(1) : path.mid(slash + 1, end - slash - 1);
    if (removeExtension) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        // "clip.tar.mp4" becomes "clip.tar", and ".hidden" becomes "".
        if (dot >= 0)
            name.truncate(dot);
    }
    return name;
}

QString pmGetFileExtension(const QString &path)
{
    const QString name = pmGetFileName(path, false);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last component is searched, so "a.b/FILE" has no extension.
    return dot >= 0 ? name.mid(dot + 1) : QString();
}

QDateTime pmGetFileModificationDate(const QString &path)
{
    struct stat status;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QDateTime();
    return pmDateTimeFromFileTime(status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
}

QDateTime pmDateTimeFromFileTime(qint64 seconds, qint64 nanoseconds)
{
    // The local offset of that instant, from the C library's time zone
    // (loaded once), rather than a local-time QDateTime, which re-checks the
    // system's time zone file for every date made: a scan makes thousands.
    const qint64 msecs = seconds * 1000 + nanoseconds / 1000000;
    const time_t when = time_t(seconds);
    struct tm local;
    if (!::localtime_r(&when, &local))
        return QDateTime::fromMSecsSinceEpoch(msecs);
    // tm_gmtoff is in seconds east of UTC, e.g. 3600 for UTC+1. It is taken for that instant, so
    // summer and winter dates each get their own offset.
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::OffsetFromUTC, int(local.tm_gmtoff));
}
