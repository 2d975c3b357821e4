/*
 * Builds a snapshot file name from a local timestamp and the capture option, zero-padded so that
 * names sort by time.
 */
#include "output/SnapshotNames.h"

QString pmSnapshotFileName(const QDateTime &when, int captureType)
{
    const QDate d = when.date();
    const QTime t = when.time();
    QString name = QStringLiteral("%1%2%3-%4%5%6")
                       .arg(d.year(), 4, 10, QLatin1Char('0'))
                       .arg(d.month(), 2, 10, QLatin1Char('0'))
                       .arg(d.day(), 2, 10, QLatin1Char('0'))
                       .arg(t.hour(), 2, 10, QLatin1Char('0'))
                       .arg(t.minute(), 2, 10, QLatin1Char('0'))
                       .arg(t.second(), 2, 10, QLatin1Char('0'));
    // Only camera 1 or camera 2 add a suffix; CaptureSingle, CaptureBoth and any other value end
    // at the seconds.
    if (captureType == CaptureCamera1)
        name += QStringLiteral("-1");
    else if (captureType == CaptureCamera2)
        name += QStringLiteral("-2");
    return name + QStringLiteral(".jpg");
}
