/*
 * Turns one telemetry sample into the page's display strings, using "-" wherever a value is
 * missing or out of range, and formats the line titles and the date line.
 */
#include "output/PrintTexts.h"

#include "map/MapFormat.h"
#include "telemetry/GpsData.h"

PrintTexts pmPrintTexts(const std::optional<GpsData> &sample, int speedUnit, const QString &degreeText)
{
    // A missing sample becomes a default GpsData, and its zero coordinates make every value "-".
    const GpsData data = sample.value_or(GpsData());
    const bool noPosition = data.fLongitude == 0 || data.fLatitude == 0;
    const QString none = QStringLiteral("-");
    PrintTexts t;

    t.direction = noPosition ? none : GetDirectionString(data.fDirection, degreeText);

    const float altitude = float(data.dAltitude);
    t.altitude = noPosition || altitude >= 65535 ? none : QString::number(altitude, 'f', 1) + QStringLiteral(" m");

    // A negative speed blanks the coordinates and the speed, while direction and altitude still
    // show. Speeds are rounded to whole units, so 57.6 km/h prints "58 km/h".
    if (noPosition || data.fSpeed < 0) {
        t.longitude = t.latitude = t.speed = none;
    } else {
        t.longitude = QString::number(data.fLongitude, 'f', 5) + degreeText;
        t.latitude = QString::number(data.fLatitude, 'f', 5) + degreeText;
        t.speed = speedUnit == 1 ? QString::number(pmKmhToMph(data.fSpeed), 'f', 0) + QStringLiteral(" mph")
                                 : QString::number(data.fSpeed, 'f', 0) + QStringLiteral(" km/h");
    }
    return t;
}

QString pmPrintTitle(const QString &label)
{
    return QStringLiteral("%1 :").arg(label);
}

QString pmPrintDateLine(const QString &label, QDate date)
{
    // One pass, so that a label holding "%2" stays as it is.
    return QStringLiteral("%1 : %2/%3/%4")
        .arg(label, QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')),
             QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')),
             QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')));
}
