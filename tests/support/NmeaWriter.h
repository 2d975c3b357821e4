#pragma once
// Builds NMEA log files as a camera writes them: "$GPRMC", "$GPGGA" and the
// camera's own "$GSENSOR" (raw hexadecimal counts) and "$GSENSORD" (G)
// sentences, one per line ending in CR LF. Numbers are always written with a
// point, whatever the locale.

#include <QByteArray>
#include <QDateTime>
#include <QString>

class NmeaWriter {
public:
    // A "$GPRMC" sentence. Latitude and longitude in signed degrees are
    // written as ddmm.mmmm / dddmm.mmmm with their hemispheres; `valid`
    // gives status "A", else "V".
    NmeaWriter &rmc(double latitude, double longitude, double knots, double course, bool valid = true);
    // A "$GPGGA" fix sentence whose altitude field (field 9) is `altitude`.
    NmeaWriter &gga(double altitude);
    // The two as a receiver writes them each second of a drive: UTC time
    // and date from `utc`, the fix's position in the fix sentence too.
    NmeaWriter &rmc(const QDateTime &utc, double latitude, double longitude, double knots, double course);
    NmeaWriter &gga(const QDateTime &utc, double latitude, double longitude, double altitude);
    // The two while the receiver still searches for a fix: status "V",
    // fix quality 0, empty position and altitude.
    NmeaWriter &searching(const QDateTime &utc);
    // "$GSENSOR" with the low 8 bits of each count as two hexadecimal digits.
    NmeaWriter &gsensor(int x, int y, int z);
    // "$GSENSORD" with the three values in G.
    NmeaWriter &gsensord(double gx, double gy, double gz);
    // Any sentence given as text, without its line end ("$GPGSV,..."),
    // followed by CR LF. With `checksum`, "*HH" (the XOR of the characters
    // between "$" and "*") is attached first.
    NmeaWriter &sentence(const QByteArray &text, bool checksum = false);
    // Bytes as they are (no line end added).
    NmeaWriter &raw(const QByteArray &bytes);

    // A drive of `seconds` seconds from (latitude, longitude): one RMC, GGA
    // and GSENSOR triple per second, speed and heading changing gently, small
    // G values with a jolt at second `bumpSecond` (none when < 0).
    NmeaWriter &drive(int seconds, double latitude, double longitude, int bumpSecond = -1);

    const QByteArray &data() const { return m_data; }
    bool save(const QString &path) const;

    // The 16-byte header some cameras put first: 6 characters, the number of
    // bytes to parse as 8 lower-case hexadecimal digits (header included),
    // then 2 more characters.
    static QByteArray header(quint32 bytesToParse);
    static QByteArray checksum(const QByteArray &body);

private:
    QByteArray m_data;
};
