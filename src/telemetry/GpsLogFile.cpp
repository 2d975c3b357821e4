/*
 * Probes candidate log names beside the video, then in a sibling NMEA folder, then the video path
 * plus .txt, and returns the first that pmFileExists accepts; it logs once all the same-name
 * candidates have missed.
 */
#include "telemetry/GpsLogFile.h"

#include "Utility/pmLog.h"
#include "library/pmFile.h"

#include <QDir>
#include <QFileInfo>

QString pmGetGpsLogFile(const QString &videoPath)
{
    if (videoPath.isEmpty())
        return QString();
    const QString fileName = pmGetFileName(videoPath, false);
    const QString baseName = pmGetFileName(videoPath, true);
    const QString folderPrefix = videoPath.left(videoPath.size() - fileName.size());
    const QString base = folderPrefix + baseName; // B

    for (const char *extension : { ".log", ".txt", ".nmea", ".NMEA" }) {
        const QString candidate = base + QLatin1String(extension);
        if (pmFileExists(candidate))
            return candidate;
    }
    pmWriteLog(QStringLiteral("pmGetGpsLogFile() - GPS NMEA file not found!"));
    pmWriteLog(base + QStringLiteral(".NMEA"));

    // The partner name drops the base name's last character and appends N.NMEA, so "ABC" becomes
    // "ABN.NMEA"; chopped(0) keeps an empty base name from being chopped.
    const QString partnerName = baseName.chopped(baseName.isEmpty() ? 0 : 1) + QStringLiteral("N.NMEA");
    if (const QString candidate = folderPrefix + partnerName; pmFileExists(candidate))
        return candidate;

    // An empty prefix means the video path has no folder part, so the parent is reached from ".";
    // cleanPath then collapses the "..".
    const QString folder = folderPrefix.isEmpty() ? QStringLiteral(".") : folderPrefix;
    const QString nmeaFolder = QDir::cleanPath(folder + QStringLiteral("/../NMEA"));
    if (QFileInfo(nmeaFolder).isDir()) {
        for (const QString &name :
             { baseName + QStringLiteral(".nmea"), baseName + QStringLiteral(".NMEA"), partnerName }) {
            const QString candidate = nmeaFolder + QLatin1Char('/') + name;
            if (pmFileExists(candidate))
                return candidate;
        }
    }

    if (const QString candidate = videoPath + QStringLiteral(".txt"); pmFileExists(candidate))
        return candidate;
    return QString();
}
