/*
 * Turns NMEA text into at most one EmbeddedFix. The first RMC with status "A" is fed, together
 * with the GGA lines that follow it, to the log's GpsParser. The parser's first sample supplies
 * position, speed, direction and, when a GGA carried one, altitude. The UTC time is read by
 * rmcTime from the same RMC's fields, so it never depends on the parser.
 */
#include "telemetry/EmbeddedNmea.h"

#include "telemetry/GpsList.h"
#include "telemetry/GpsParser.h"

#include <QList>

namespace {

// The UTC time of an RMC sentence: hhmmss(.sss) in field 1, ddmmyy in field 9.
QDateTime rmcTime(const QList<QByteArray> &fields)
{
    if (fields.size() < 10 || fields[1].size() < 6 || fields[9].size() != 6)
        return {};
    bool ok = true;
    // Each call parses a slice of digits and clears `ok` on any failure, so one bad field voids
    // the whole time; "123456" with "150324" gives 12:34:56 on 15 March 2024.
    const auto number = [&](const QByteArray &text, int from, int length) {
        bool good;
        const int v = text.mid(from, length).toInt(&good);
        ok = ok && good;
        return v;
    };
    const int hour = number(fields[1], 0, 2), minute = number(fields[1], 2, 2), second = number(fields[1], 4, 2);
    int ms = 0;
    // Fractions are padded to milliseconds: "123456.5" yields "5", then "500", so 500 ms.
    if (fields[1].size() > 7 && fields[1][6] == '.')
        ms = int(fields[1].mid(7, 3).leftJustified(3, '0').toInt());
    const int day = number(fields[9], 0, 2), month = number(fields[9], 2, 2), year = 2000 + number(fields[9], 4, 2);
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, ms);
    if (!ok || !date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

bool pmReadEmbeddedNmeaFix(const QByteArray &text, qint64 timeMs, EmbeddedTelemetry &out)
{
    // Rewriting "$GN" to "$GP" lets both the parser and the searches below treat
    // multi-constellation sentences like GPS ones.
    QByteArray sentences = text;
    sentences.replace("$GN", "$GP");
    // One RMC at a time through the parser: a valid RMC and the GGA lines
    // that follow it before the next RMC.
    const QList<QByteArray> lines = sentences.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype dollar = lines[i].indexOf("$GPRMC");
        if (dollar < 0)
            continue;
        const QByteArray rmc = lines[i].mid(dollar).trimmed();
        // The checksum after '*' is cut off before splitting, so field 2 is the bare status
        // letter.
        const QList<QByteArray> fields = rmc.left(rmc.indexOf('*') < 0 ? rmc.size() : rmc.indexOf('*')).split(',');
        if (fields.size() < 3 || fields[2] != "A")
            continue;
        QByteArray feed = rmc + '\n';
        bool hasAltitude = false;
        // Collecting stops at the next RMC, so each RMC is paired only with its own GGA lines.
        for (qsizetype j = i + 1; j < lines.size() && !lines[j].contains("$GPRMC"); ++j) {
            if (const qsizetype gga = lines[j].indexOf("$GPGGA"); gga >= 0) {
                feed += lines[j].mid(gga).trimmed() + '\n';
                // Altitude counts as present only when some GGA line has a non-empty field 9;
                // otherwise the fix keeps its NaN altitude.
                hasAltitude = hasAltitude || lines[j].split(',').value(9).size() > 0;
            }
        }
        GpsList list;
        GpsParser parser;
        parser.ParseBytes(feed, &list);
        const GpsData *sample = list.GetGpsData(0);
        // A missing sample or a 0,0 position moves on to the next RMC rather than ending the
        // search.
        if (!sample || (sample->fLatitude == 0 && sample->fLongitude == 0))
            continue;
        EmbeddedFix fix;
        fix.timeMs = timeMs;
        fix.latitude = sample->fLatitude;
        fix.longitude = sample->fLongitude;
        fix.speedKmh = sample->fSpeed;
        fix.direction = sample->fDirection;
        if (hasAltitude)
            fix.altitude = sample->dAltitude;
        fix.utc = rmcTime(fields);
        out.fixes.append(fix);
        return true;
    }
    return false;
}
