/*
 * Writes NMEA text line by line into one growing buffer. Each sentence method formats its fields
 * through the helpers below and hands the text to sentence(), which appends the optional "*HH"
 * checksum and CR LF. Positions go through degreesMinutes, times through UTC formatting, and
 * numbers through QByteArray::number, so the output does not depend on the locale. drive() chains
 * rmc, gga and gsensor once per simulated second, and save() writes the buffer to disk.
 */
#include "NmeaWriter.h"

#include "ByteWriter.h"

#include <cmath>

namespace {

// Fixed-point text with a point, independent of the C and Qt locales.
QByteArray fixed(double value, int decimals)
{
    return QByteArray::number(value, 'f', decimals);
}

// dd(d)mm.mmmm for |degrees|.
QByteArray degreesMinutes(double degrees, int degreeDigits)
{
    const double a = std::fabs(degrees);
    int whole = int(a);
    // Minutes are the fraction of the absolute degrees times 60, so 25.05 gives whole 25, minutes
    // 3.0, and the text "2503.0000".
    double minutes = (a - whole) * 60;
    // When the minutes would round to 60.0000 at four decimals (59.99996 and up), the degree is
    // carried instead, so the output never shows "60.0000" minutes.
    if (std::round(minutes * 10000) >= 600000) {
        ++whole;
        minutes = 0;
    }
    QByteArray text = QByteArray::number(whole).rightJustified(degreeDigits, '0');
    // Pads the minutes to two integer digits: "3.0000" becomes "03.0000".
    return text + fixed(minutes, 4).rightJustified(7, '0');
}

QByteArray hexByte(int value)
{
    // Masks to the low 8 bits first, so negative counts wrap: -70 is written "BA" and 127 is
    // written "7F".
    return QByteArray::number(value & 0xff, 16).toUpper().rightJustified(2, '0');
}

QByteArray utcTime(const QDateTime &utc)
{
    // Converts to UTC before formatting, so a local QDateTime does not shift the time field.
    return utc.toUTC().toString(QStringLiteral("HHmmss.zzz")).toLatin1();
}

QByteArray utcDate(const QDateTime &utc)
{
    return utc.toUTC().toString(QStringLiteral("ddMMyy")).toLatin1();
}

QByteArray position(double latitude, double longitude)
{
    // The hemisphere letters come from the sign, and degreesMinutes writes only the magnitude, so
    // -3.25 becomes "0315.0000,S".
    return degreesMinutes(latitude, 2) + (latitude < 0 ? ",S," : ",N,") + degreesMinutes(longitude, 3)
        + (longitude < 0 ? ",W" : ",E");
}

} // namespace

NmeaWriter &NmeaWriter::rmc(double latitude, double longitude, double knots, double course, bool valid)
{
    // This overload writes a constant time and date, so every sentence it writes carries the same
    // time field; only status, position, speed and course vary.
    return sentence("$GPRMC,120000.000," + QByteArray(valid ? "A" : "V") + "," + position(latitude, longitude) + ","
                        + fixed(knots, 2) + "," + fixed(course, 2) + ",010126,,,A",
                    true);
}

NmeaWriter &NmeaWriter::gga(double altitude)
{
    // The position, satellites and geoid fields are constant; only the altitude varies.
    return sentence("$GPGGA,120000.000,2503.1234,N,12130.5678,E,1,08,1.0," + fixed(altitude, 1) + ",M,15.0,M,,", true);
}

NmeaWriter &NmeaWriter::rmc(const QDateTime &utc, double latitude, double longitude, double knots, double course)
{
    return sentence("$GPRMC," + utcTime(utc) + ",A," + position(latitude, longitude) + "," + fixed(knots, 2) + ","
                        + fixed(course, 2) + "," + utcDate(utc) + ",,,A",
                    true);
}

NmeaWriter &NmeaWriter::gga(const QDateTime &utc, double latitude, double longitude, double altitude)
{
    return sentence("$GPGGA," + utcTime(utc) + "," + position(latitude, longitude) + ",1,09,0.9," + fixed(altitude, 1)
                        + ",M,47.3,M,,",
                    true);
}

NmeaWriter &NmeaWriter::searching(const QDateTime &utc)
{
    // Writes one RMC and one GGA for the same instant, with every fix field left empty.
    sentence("$GPRMC," + utcTime(utc) + ",V,,,,,,," + utcDate(utc) + ",,,N", true);
    return sentence("$GPGGA," + utcTime(utc) + ",,,,,0,00,99.9,,M,,M,,", true);
}

NmeaWriter &NmeaWriter::gsensor(int x, int y, int z)
{
    return sentence("$GSENSOR," + hexByte(x) + "," + hexByte(y) + "," + hexByte(z));
}

NmeaWriter &NmeaWriter::gsensord(double gx, double gy, double gz)
{
    return sentence("$GSENSORD," + fixed(gx, 3) + "," + fixed(gy, 3) + "," + fixed(gz, 3));
}

NmeaWriter &NmeaWriter::sentence(const QByteArray &text, bool withChecksum)
{
    // The checksum is computed over `text` alone, before the "*" and the line end are added.
    m_data += text;
    if (withChecksum)
        m_data += "*" + checksum(text);
    m_data += "\r\n";
    return *this;
}

NmeaWriter &NmeaWriter::raw(const QByteArray &bytes)
{
    m_data += bytes;
    return *this;
}

NmeaWriter &NmeaWriter::drive(int seconds, double latitude, double longitude, int bumpSecond)
{
    // The heading starts at 45 degrees and drifts by up to 2 degrees a second; adding 360 before
    // the fmod keeps it in [0, 360) when the drift is negative.
    double heading = 45;
    for (int s = 0; s < seconds; ++s) {
        // Speed swings between 10 and 30 knots over a period of about 188 seconds.
        const double knots = 20 + 10 * std::sin(s / 30.0);
        heading = std::fmod(heading + 2 * std::sin(s / 17.0) + 360, 360);
        // Converts knots to metres moved in one second (1 knot is 0.514444 m/s).
        const double metres = knots * 0.514444;
        const double rad = heading * M_PI / 180;
        // One degree of latitude is taken as 111320 m; the longitude step is divided by the cosine
        // of the just-updated latitude, because meridians converge.
        latitude += metres * std::cos(rad) / 111320.0;
        longitude += metres * std::sin(rad) / (111320.0 * std::cos(latitude * M_PI / 180));
        // Uses the fixed-time rmc overload, so all seconds of the drive share one time field.
        rmc(latitude, longitude, knots, heading);
        gga(120 + 5 * std::sin(s / 60.0));
        const bool bump = s == bumpSecond;
        // Quiet seconds give small counts around (0, 0, 62); the bump second writes (90, -70,
        // 127).
        gsensor(bump ? 90 : int(3 * std::sin(s / 3.0)), bump ? -70 : int(2 * std::cos(s / 5.0)),
                bump ? 127 : 62 + int(2 * std::sin(s / 2.0)));
    }
    return *this;
}

bool NmeaWriter::save(const QString &path) const
{
    return writeFileBytes(path, m_data);
}

QByteArray NmeaWriter::header(quint32 bytesToParse)
{
    // Six characters, 8 lower-case hex digits and CR LF make 16 bytes: 0x1234 gives "NMEA
    // 00001234\r\n".
    return "NMEA  " + QByteArray::number(bytesToParse, 16).rightJustified(8, '0') + "\r\n";
}

QByteArray NmeaWriter::checksum(const QByteArray &body)
{
    unsigned char x = 0;
    // Skips a leading "$" and XORs every other byte, including any "*" that is already in the
    // body.
    for (qsizetype i = body.startsWith('$') ? 1 : 0; i < body.size(); ++i)
        x ^= static_cast<unsigned char>(body[i]);
    return hexByte(x);
}
