/*
 * Builds one card clip: copies the test video into place, writes its NMEA log beside it when
 * asked, then dates the copy. Any failing step returns an empty path.
 */
#include "CardFixture.h"

#include "NmeaWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString addCardClip(const QString &root, const QString &relativePath, const QString &sourceVideo,
                    const QDateTime &date, int logSeconds, int bumpSecond)
{
    const QString path = QDir(root).filePath(relativePath);
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return {};
    // QFile::copy refuses an existing target, so any earlier copy is removed first.
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(VELOMO_TEST_VIDEO_DIR "/") + sourceVideo, path))
        return {};
    if (logSeconds > 0) {
        // The log shares the clip's base name: "DCIM/FILE1.MP4" gives "DCIM/FILE1.nmea".
        const QString log = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".nmea");
        if (!NmeaWriter().drive(logSeconds, 37.5, 127.0, bumpSecond).save(log))
            return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(date, QFileDevice::FileModificationTime))
        return {};
    return path;
}
