/*
 * Manages files on a card kept in a QTemporaryDir. Every path is built through path() from the
 * root; addRecording copies a clip, optionally writes an NMEA drive log beside it through logPath,
 * and ends by setting the clip's modification time through setDate.
 */
#include "TestCard.h"

#include "NmeaWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestCard::TestCard() = default;

QString TestCard::path(const QString &relative) const
{
    return QDir::cleanPath(root() + QLatin1Char('/') + relative);
}

QString TestCard::addRecording(const QString &relative, const QString &source, const QDateTime &when, int logSeconds,
                               int bumpSecond)
{
    const QString target = path(relative);
    if (!isValid() || !QDir().mkpath(QFileInfo(target).absolutePath()))
        return {};
    // QFile::copy does not overwrite, so an existing target is removed first.
    QFile::remove(target);
    // The copy is made owner read-write, so a read-only source does not leave a copy that setDate
    // cannot open for writing or that later tests cannot change.
    if (!QFile::copy(source, target) || !QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner))
        return {};
    // Each log is a drive that starts at the same point (25.05, 121.5).
    if (logSeconds > 0 && !NmeaWriter().drive(logSeconds, 25.05, 121.5, bumpSecond).save(logPath(relative)))
        return {};
    // The date is set last, after any writes that could change the modification time.
    return setDate(relative, when) ? target : QString();
}

QString TestCard::logPath(const QString &relative) const
{
    const QFileInfo info(path(relative));
    // completeBaseName drops only the last suffix: "DCIM/EVENT/EMER0001.MP4" gives "EMER0001.nmea"
    // in the same folder.
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".nmea");
}

bool TestCard::setDate(const QString &relative, const QDateTime &when) const
{
    QFile file(path(relative));
    // setFileTime needs an open file, hence the ReadWrite open.
    return file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime);
}

bool TestCard::remove(const QString &relative) const
{
    const QString target = path(relative);
    if (QFileInfo(target).isDir())
        return QDir(target).removeRecursively();
    return QFile::remove(target);
}

QDateTime TestCard::at(const QDate &day, int secondsAfterNine)
{
    // Local time 9:00 plus the offset: 90 seconds gives 9:01:30, and more than 15 hours runs into
    // the next day.
    return QDateTime(day, QTime(9, 0)).addSecs(secondsAfterNine);
}
