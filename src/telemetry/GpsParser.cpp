/*
 * Turns NMEA bytes into telemetry samples. ParseFile or ParseBytes resets the assembler and feeds
 * ProcessBytes, which builds each line's sentence in m_szGpsData and passes it to ParseSentence at
 * each line feed. ParseSentence splits the fields into views over m_szWordText and dispatches on
 * the first field to a handler that appends or updates samples. The last valid position is shared
 * state: it fills fixes that lack a position and back-fills samples logged before the first fix.
 */
#include "telemetry/GpsParser.h"

#include "Utility/pmLog.h"
#include "telemetry/GpsList.h"
#include "telemetry/TelemetryFile.h"
#include "telemetry/pmNumberText.h"

#include <algorithm>
#include <cstring>

namespace {

bool isLowerHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

int hexDigitValue(char c)
{
    return c <= '9' ? c - '0' : c - 'a' + 10;
}

// A "$GSENSOR" axis: up to 8 hexadecimal digits (either case) whose low
// 8 bits are a two's-complement byte; anything else reads as 0.
int16_t rawSensorCount(std::string_view field)
{
    if (field.empty() || field.size() > 8)
        return 0;
    uint32_t value = 0;
    for (char c : field) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (!isLowerHexDigit(c))
            return 0;
        value = (value << 4) | uint32_t(hexDigitValue(c));
    }
    // Only the last two digits count: "ff" gives 255, which is -1 as a signed byte, and "1f4"
    // keeps 0xf4, which is -12.
    return int16_t(int8_t(uint8_t(value & 0xff)));
}

// ddmm.mmmm (latitude, 2 degree characters) or dddmm.mmmm (longitude, 3).
float coordinate(std::string_view field, size_t degreeChars)
{
    // Example: "4807.038" with 2 degree characters gives 48 + 7.038 / 60, about 48.1173 degrees.
    const float degrees = float(pmIntegerValue(field.substr(0, degreeChars)));
    const float minutes = float(pmDecimalValue(field.substr(degreeChars)));
    return pmStoredFloat(minutes / 60.0f + degrees);
}

} // namespace

GpsParser::GpsParser() = default;

void GpsParser::ParseBytes(const QByteArray &bytes, GpsList *list)
{
    // Each parse starts a fresh assembler and forgets the last position, so no partial sentence or
    // fix carries over from an earlier parse.
    m_poGpsList = list;
    m_bStartOfLine = false;
    m_nGpsDataCount = 0;
    setLastValidLocation(0, 0);
    ProcessBytes(bytes.constData(), bytes.size());
}

bool GpsParser::ParseFile(const QString &path, GpsList *list)
{
    m_poGpsList = list;
    m_bStartOfLine = false;
    m_nGpsDataCount = 0;
    setLastValidLocation(0, 0);

    TelemetryFile file;
    if (!file.open(path)) {
        pmWriteLog(QStringLiteral("GpsParser::ParseFile() - open file failed !"));
        pmWriteLog(QStringLiteral("GpsParser::ParseFile() - Error Code = %1").arg(file.errorCode()));
        return false;
    }
    pmWriteLog(QStringLiteral("GpsParser::ParseFile() - open file ok !"));
    // A header can claim fewer bytes than the file holds, and then only that many are read; a size
    // of 0 gives false without reading.
    const qint64 size = GetNmeaFileSize(file);
    pmWriteLog(QStringLiteral("GpsParser::ParseFile() - GPS file size = %1").arg(size));
    if (size == 0)
        return false;

    // Only the bytes present are parsed, even if the header claims more or
    // the file shrinks meanwhile.
    char buffer[64 * 1024];
    qint64 left = size;
    while (left > 0) {
        const qint64 got = file.read(buffer, std::min<qint64>(left, qint64(sizeof buffer)));
        // A short or failed read ends the loop early, but what was read so far is kept and the
        // call still returns true.
        if (got <= 0)
            break;
        ProcessBytes(buffer, got);
        left -= got;
    }
    return true;
}

qint64 GpsParser::GetNmeaFileSize(TelemetryFile &file)
{
    const qint64 length = file.size();
    if (length < 16)
        return length;
    char head[16];
    qint64 got = 0;
    while (got < 16) {
        const qint64 n = file.read(head + got, 16 - got);
        if (n <= 0)
            break;
        got += n;
    }
    // Rewinds before any of the returns below, so ParseFile reads from the first byte, header
    // included.
    file.seek(0);
    if (got < 16 || std::memchr(head, 0, sizeof head))
        return length;
    uint32_t value = 0;
    // Example: a head whose offsets 6 to 13 read "00001000" gives 4096 bytes; a single upper-case
    // digit means there is no header.
    for (int i = 6; i < 14; ++i) {
        if (!isLowerHexDigit(head[i]))
            return length;
        value = (value << 4) | uint32_t(hexDigitValue(head[i]));
    }
    return qint64(value);
}

void GpsParser::ProcessChar(unsigned char byte)
{
    const char c = char(byte);
    ProcessBytes(&c, 1);
}

void GpsParser::ProcessBytes(const char *bytes, qint64 count)
{
    if (!m_poGpsList)
        return;
    // Works a line at a time with the C library's fast searches, with the
    // same result as taking the bytes one by one: between two line feeds
    // only the last "$" matters (it opens a new sentence and discards the
    // unfinished one), carriage returns are skipped, and an open sentence
    // takes the other bytes up to its 200 characters.
    const char *p = bytes;
    const char *const end = bytes + count;
    while (p < end) {
        const char *lineFeed = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        const char *segmentEnd = lineFeed ? lineFeed : end;
        // p moves past the last dollar, so the bytes before it, which that dollar supersedes, are
        // never copied.
        if (const void *dollar = memrchr(p, '$', size_t(segmentEnd - p))) {
            m_szGpsData[0] = '$';
            m_nGpsDataCount = 1;
            m_bStartOfLine = true;
            p = static_cast<const char *>(dollar) + 1;
        }
        if (m_bStartOfLine)
            appendToSentence(p, segmentEnd);
        // Without a line feed the sentence stays open, with m_bStartOfLine set, so the next call
        // continues it.
        if (!lineFeed)
            return;
        p = lineFeed + 1;
        if (m_bStartOfLine) {
            m_szGpsData[m_nGpsDataCount] = 0;
            m_bStartOfLine = false;
            // A zero byte inside the line cuts the sentence there.
            const std::string_view sentence(m_szGpsData, std::strlen(m_szGpsData));
            if (IsValid(sentence))
                ParseSentence(sentence);
        }
    }
}

void GpsParser::appendToSentence(const char *from, const char *to)
{
    int length = m_nGpsDataCount;
    // Each pass copies one run up to a carriage return or the limit; once 200 characters are held,
    // the rest of the line is dropped.
    while (from < to && length < kMaxSentence) {
        const char *cr = static_cast<const char *>(std::memchr(from, '\r', size_t(to - from)));
        const char *runEnd = cr ? cr : to;
        const int n = int(std::min<qint64>(runEnd - from, kMaxSentence - length));
        std::memcpy(m_szGpsData + length, from, size_t(n));
        length += n;
        from = cr ? cr + 1 : to;
    }
    m_nGpsDataCount = short(length);
}

bool GpsParser::IsValid(std::string_view) const
{
    return true; // checksums are not verified
}

bool GpsParser::ParseSentence(std::string_view sentence)
{
    if (!ParseGpsWords(sentence))
        return false;
    const std::string_view name = word(0);
    if (name == "$GPRMC") {
        ParseGPRMC();
        m_poGpsList->bGps = true;
    } else if (name == "$GSENSOR") {
        ParseGSENSOR();
        m_poGpsList->bSenser = true;
    } else if (name == "$GSENSORD") {
        ParseGSENSORD();
        m_poGpsList->bSenser = true;
    } else if (name == "$GPGGA") {
        ParseGPGGA();
    } else if (name != "$GPGSV" && name != "$GPGSA") {
        return false;
    }
    return true;
}

bool GpsParser::ParseGpsWords(std::string_view sentence)
{
    for (std::string_view &w : m_Words)
        w = {};
    m_nWordCount = 0;
    // This keeps the copy and its closing comma inside m_szWordText's 483 bytes, since 482 = 23
    // fields x 21 - 1.
    if (sentence.size() > size_t(kMaxSplitLength))
        return false; // a field too long or too many fields
    // A comma, a zero character or the end closes a field: the copy turns
    // zero characters into commas and ends with one.
    const size_t size = sentence.size();
    char *text = m_szWordText;
    std::memcpy(text, sentence.data(), size);
    for (char *zero = text; (zero = static_cast<char *>(std::memchr(zero, 0, size_t(text + size - zero))));)
        *zero = ',';
    text[size] = ',';
    int words = 0;
    size_t start = 0;
    for (size_t i = 0;; ++i) {
        if (text[i] != ',')
            continue;
        // Example: "$GPRMC,,A" yields the fields "$GPRMC", empty and "A"; a single 21-character
        // field rejects the whole sentence.
        if (i - start > size_t(kMaxWordLength))
            return false;
        m_Words[words] = std::string_view(text + start, i - start);
        m_nWordCount = short(++words);
        // Reaching 24 fields means more than 23, so the sentence is rejected.
        if (words == kWordSlots)
            return false;
        if (i == size)
            return true;
        start = i + 1;
    }
}

std::string_view GpsParser::word(int index) const
{
    return index < m_nWordCount ? m_Words[index] : std::string_view();
}

void GpsParser::ParseGPRMC()
{
    // Only status "A" allows a position; any other status leaves latitude and longitude at 0.
    const bool valid = word(2) == "A";
    const std::string_view lat = word(3), latHemisphere = word(4);
    const std::string_view lon = word(5), lonHemisphere = word(6);

    float latitude = 0;
    // At least 3 characters for latitude and 4 for longitude leave room for minutes after the
    // degree digits; a hemisphere field containing S or W negates the value.
    if (valid && lat.size() >= 3 && !latHemisphere.empty()) {
        latitude = coordinate(lat, 2);
        if (latHemisphere.find('S') != std::string_view::npos)
            latitude = -latitude;
    }
    float longitude = 0;
    if (valid && lon.size() >= 4 && !lonHemisphere.empty()) {
        longitude = coordinate(lon, 3);
        if (lonHemisphere.find('W') != std::string_view::npos)
            longitude = -longitude;
    }
    const std::string_view knots = word(7);
    // Knots become km/h by way of miles: 10 knots x 1.150779 x 1.6 gives about 18.41.
    const float speed = knots.empty() ? 0.0f : pmStoredFloat(pmDecimalValue(knots) * m_MPHPerKnot * 1.6);
    const std::string_view course = word(8);
    const float direction = course.empty() ? 0.0f : pmStoredFloat(pmDecimalValue(course));

    // A zero in either coordinate counts as no position, so a fix exactly on the equator or the
    // prime meridian is treated as missing.
    if (latitude != 0 && longitude != 0) {
        setLastValidLocation(latitude, longitude);
        m_poGpsList->InsertData(latitude, longitude, speed, direction, -1);
        return;
    }
    float lastLatitude, lastLongitude;
    // A fix without a position still appends a sample, so sample i stays second i; it takes the
    // last valid position with speed -1, or 0,0 before any fix.
    if (getLastValidLocation(lastLatitude, lastLongitude))
        m_poGpsList->InsertData(lastLatitude, lastLongitude, -1, direction, -1);
    else
        m_poGpsList->InsertData(0, 0, speed, direction, -1);
}

void GpsParser::ParseGPGGA()
{
    const std::string_view altitude = word(9);
    if (altitude.empty())
        return;
    // Altitude goes to the latest sample: a GGA before any sample is dropped, and a later GGA
    // overwrites an earlier one.
    if (GpsData *last = m_poGpsList->GetLastData())
        last->dAltitude = pmDecimalValue(altitude);
}

GpsData *GpsParser::sensorTarget()
{
    GpsData *last = m_poGpsList->GetLastData();
    // Until a $GPRMC sets bGps, every sensor sentence appends its own zero sample, so a
    // G-sensor-only log gets one sample per sentence; after that, sensor sentences overwrite the
    // latest fix's values.
    if (!m_poGpsList->bGps || !last) {
        m_poGpsList->InsertData(0, 0, 0, 0, -1);
        last = m_poGpsList->GetLastData();
    }
    return last;
}

void GpsParser::ParseGSENSOR()
{
    const int16_t x = rawSensorCount(word(1));
    const int16_t y = rawSensorCount(word(2));
    const int16_t z = rawSensorCount(word(3));
    GpsData *sample = sensorTarget();
    sample->setSensorValue(x, y, z);
    m_poGpsList->UpdateGExtrema(m_poGpsList->GetDataCount() - 1, sample->fGSensorX, sample->fGSensorY,
                                sample->fGSensorZ);
}

void GpsParser::ParseGSENSORD()
{
    const auto axis = [this](int index) {
        const std::string_view field = word(index);
        // Decimal G is bounded to -10..10 before it is stored, so "12.5" stores 10; the sample's
        // raw counts are left untouched.
        return field.empty() ? 0.0f : pmStoredFloat(std::clamp(pmDecimalValue(field), -10.0, 10.0));
    };
    const float gx = axis(1), gy = axis(2), gz = axis(3);
    GpsData *sample = sensorTarget();
    sample->setSensorValue(gx, gy, gz);
    m_poGpsList->UpdateGExtrema(m_poGpsList->GetDataCount() - 1, gx, gy, gz);
}

void GpsParser::setLastValidLocation(float latitude, float longitude)
{
    // The previous position decides whether this is the first fix; because the reset stores 0,0,
    // back-filling happens at most once per parse.
    const bool hadPosition = m_fLastValidLatitude != 0 && m_fLastValidLongitude != 0;
    m_fLastValidLatitude = latitude;
    m_fLastValidLongitude = longitude;
    if (hadPosition || latitude == 0 || longitude == 0 || !m_poGpsList)
        return;
    // The first fix: samples logged before it take its position.
    for (int i = 0, count = m_poGpsList->GetDataCount(); i < count; ++i) {
        GpsData *sample = m_poGpsList->GetGpsData(i);
        // Back-filled samples get speed -1, the carried-position marker, and keep their G values.
        if (sample->fLatitude == 0 || sample->fLongitude == 0) {
            sample->fLatitude = latitude;
            sample->fLongitude = longitude;
            sample->fSpeed = -1;
        }
    }
}

bool GpsParser::getLastValidLocation(float &latitude, float &longitude) const
{
    if (m_fLastValidLatitude != 0 && m_fLastValidLongitude != 0) {
        latitude = m_fLastValidLatitude;
        longitude = m_fLastValidLongitude;
        return true;
    }
    latitude = longitude = 0;
    return false;
}
