/*
 * Serialises a TelemetryReport as hand-built UTF-8 bytes in JSON, CSV, GPX or KML. Every number
 * goes through pmAppendNumber(), so all formats print the same shortest round-trip digits; strings
 * pass through the JSON or XML escapers. JSON and CSV write every sample with the eleven
 * kSampleFields values. GPX and KML keep only samples with a position, and GPX also leaves out
 * altitudes, speeds and courses that are not real values.
 */
#include "export/TelemetryFormat.h"

#include "Utility/pmSettings.h"
#include "export/TelemetryReport.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

constexpr double kUnknownAltitude = 65535;

} // namespace

void pmAppendJsonString(QByteArray &out, const QString &text)
{
    // A null QString is written as null and an empty one as "", so callers can pass QString() for
    // a missing value.
    if (text.isNull()) {
        out += "null";
        return;
    }
    out += '"';
    // Escaping works on UTF-8 bytes; bytes of multi-byte characters are 0x80 or above and pass
    // unchanged, so only ASCII quotes, backslashes and control characters are escaped.
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                out += escape;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

namespace {

void appendXmlText(QByteArray &out, const QString &text)
{
    // Multi-byte UTF-8 passes through as in JSON, and the five XML special characters become
    // entities, so the text fits both element content and quoted attributes.
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            // Control characters other than tab, LF and CR are not allowed in XML.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                out += c;
        }
    }
}

void appendInt(QByteArray &out, long long value)
{
    // 24 bytes hold any long long (up to 19 digits and a sign), so to_chars has room for every
    // value.
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end - text);
}

const char *durationSourceName(TelemetryReport::DurationSource source)
{
    switch (source) {
    case TelemetryReport::DurationSource::Option:
        // These texts are already JSON literals, quoted or null, and are appended verbatim.
        return "\"option\"";
    case TelemetryReport::DurationSource::Header:
        return "\"header\"";
    case TelemetryReport::DurationSource::None:
        break;
    }
    return "null";
}

// The sample's fields in output order, shared by JSON and CSV.
constexpr const char *kSampleFields[] = {
    "latitude", "longitude", "speed", "direction", "altitude", "rawX", "rawY", "rawZ", "gX", "gY", "gZ",
};

// With names, writes JSON "name": value pairs; with nullptr, bare values for CSV. The count 11
// matches both kSampleFields and values.
void appendSampleValues(QByteArray &out, const GpsData &s, const char *const *names, const char *separator)
{
    const double values[] = {
        s.fLatitude,        s.fLongitude,       s.fSpeed,    s.fDirection, s.dAltitude, double(s.nSensorX),
        double(s.nSensorY), double(s.nSensorZ), s.fGSensorX, s.fGSensorY,  s.fGSensorZ,
    };
    for (int i = 0; i < 11; ++i) {
        if (i > 0)
            out += separator;
        if (names) {
            out += '"';
            out += names[i];
            out += "\": ";
        }
        pmAppendNumber(out, values[i]);
    }
}

// The UTC time of a fix as "YYYY-MM-DDTHH:MM:SS.sssZ"; null when none.
QString fixTimeText(const QDateTime &time)
{
    // Milliseconds are always three digits; an invalid time gives a null QString, written as null
    // in JSON, an empty field in CSV and no <time> element in GPX.
    return time.isValid() ? time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z')
                          : QString();
}

// A real altitude: not the "unknown" mark of embedded data, not a sample
// added to stretch a list (no speed, altitude 0), and only in a list where
// some sample has an altitude at all (a log without fix sentences leaves
// every altitude 0).
bool hasRealAltitudes(const GpsList &list)
{
    // One altitude that is neither 0 nor the unknown mark is enough for the whole list to count as
    // having altitudes.
    for (int i = 0; i < list.GetDataCount(); ++i) {
        const double altitude = list.GetGpsData(i)->dAltitude;
        if (altitude != 0 && altitude != kUnknownAltitude)
            return true;
    }
    return false;
}

bool isRealAltitude(const GpsData &s, bool listHasAltitudes)
{
    // A sample with speed −1 and altitude 0 is treated as padding; when listHasAltitudes is false,
    // no altitude is kept at all.
    return listHasAltitudes && s.dAltitude != kUnknownAltitude && !(s.fSpeed == -1 && s.dAltitude == 0);
}

} // namespace

std::optional<TelemetryFormat> pmTelemetryFormatNamed(const QString &name)
{
    // Names are compared case-sensitively, so "JSON" or any other text gives nullopt.
    if (name == QLatin1String("json"))
        return TelemetryFormat::Json;
    if (name == QLatin1String("csv"))
        return TelemetryFormat::Csv;
    if (name == QLatin1String("gpx"))
        return TelemetryFormat::Gpx;
    if (name == QLatin1String("kml"))
        return TelemetryFormat::Kml;
    return std::nullopt;
}

QString pmTelemetryFormatExtension(TelemetryFormat format)
{
    switch (format) {
    case TelemetryFormat::Json:
        return QStringLiteral("json");
    case TelemetryFormat::Csv:
        return QStringLiteral("csv");
    case TelemetryFormat::Gpx:
        return QStringLiteral("gpx");
    case TelemetryFormat::Kml:
        return QStringLiteral("kml");
    }
    return QString();
}

void pmAppendNumber(QByteArray &out, double value)
{
    // The shortest digits that read back to the value, placed as JavaScript
    // and Python place them: positional for decimal exponents -4..15,
    // scientific outside (never twenty digits for 2e19).
    char text[32];
    // The scientific form is written first only to read its exponent: 123.5 gives "1.235e+02",
    // exponent 2, so the fixed form "123.5" overwrites the buffer; 2e19 has exponent 19 and stays
    // "2e+19".
    const auto scientific = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    const char *e = std::find(text, scientific, 'e');
    int exponent = 0;
    if (e != scientific)
        std::from_chars(e + (e[1] == '+' ? 2 : 1), scientific, exponent);
    if (exponent >= -4 && exponent < 16) {
        // 0.0001 has exponent −4 and prints as "0.0001"; 0.00001 falls outside and prints as
        // "1e-05".
        const auto fixed = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
        out.append(text, fixed - text);
        return;
    }
    out.append(text, scientific - text);
}

QByteArray pmFormatTelemetry(const TelemetryReport &report, TelemetryFormat format)
{
    switch (format) {
    case TelemetryFormat::Json:
        return pmTelemetryJson(report);
    case TelemetryFormat::Csv:
        return pmTelemetryCsv(report);
    case TelemetryFormat::Gpx:
        return pmTelemetryGpx(report);
    case TelemetryFormat::Kml:
        return pmTelemetryKml(report);
    }
    return QByteArray();
}

QByteArray pmTelemetryJson(const TelemetryReport &report)
{
    const GpsList &list = report.list;
    QByteArray out;
    out.reserve(512 + list.GetDataCount() * 260);
    out += "{\n  \"file\": ";
    pmAppendJsonString(out, report.file);
    out += ",\n  \"logFile\": ";
    pmAppendJsonString(out, report.logFile);
    out += ",\n  \"duration\": ";
    // A missing duration or seconds value is written as null rather than 0.
    if (report.duration)
        pmAppendNumber(out, *report.duration);
    else
        out += "null";
    out += ",\n  \"seconds\": ";
    if (report.seconds)
        appendInt(out, *report.seconds);
    else
        out += "null";
    out += ",\n  \"durationSource\": ";
    out += durationSourceName(report.durationSource);
    out += ",\n  \"category\": ";
    appendInt(out, report.category);
    out += ",\n  \"ok\": ";
    out += report.ok ? "true" : "false";
    out += ",\n  \"gps\": ";
    out += list.IsGPSReady() ? "true" : "false";
    out += ",\n  \"gsensor\": ";
    out += list.IsGSensorReady() ? "true" : "false";
    out += ",\n  \"maxG\": ";
    pmAppendNumber(out, list.GetMaxGValue());
    out += ",\n  \"maxGIndex\": ";
    appendInt(out, list.GetMaxGIndex());
    out += ",\n  \"minG\": ";
    pmAppendNumber(out, list.GetMinGValue());
    out += ",\n  \"minGIndex\": ";
    appendInt(out, list.GetMinGIndex());
    out += ",\n  \"eventSecond\": ";
    appendInt(out, report.eventSecond);
    out += ",\n  \"motorType\": ";
    appendInt(out, report.motorType);
    out += ",\n  \"telemetrySource\": ";
    pmAppendJsonString(out, report.source);
    out += ",\n  \"samples\": [";
    for (int i = 0; i < list.GetDataCount(); ++i) {
        out += i == 0 ? "\n    { " : ",\n    { ";
        appendSampleValues(out, *list.GetGpsData(i), kSampleFields, ", ");
        out += ", \"time\": ";
        pmAppendJsonString(out, fixTimeText(report.time(i)));
        out += " }";
    }
    // An empty list closes as "samples": [] on one line; otherwise the bracket goes on a line of
    // its own.
    out += list.GetDataCount() > 0 ? "\n  ]\n}\n" : "]\n}\n";
    return out;
}

QByteArray pmTelemetryCsv(const TelemetryReport &report)
{
    const GpsList &list = report.list;
    // The first column, headed second, holds the sample index i.
    QByteArray out("second");
    for (const char *field : kSampleFields) {
        out += ',';
        out += field;
    }
    out += ",telemetrySource,time\n";
    // The source is converted once and repeated on every row.
    const QByteArray source = report.source.toUtf8();
    for (int i = 0; i < list.GetDataCount(); ++i) {
        appendInt(out, i);
        out += ',';
        appendSampleValues(out, *list.GetGpsData(i), nullptr, ",");
        out += ',' + source + ',' + fixTimeText(report.time(i)).toLatin1() + '\n';
    }
    return out;
}

QByteArray pmTelemetryGpx(const TelemetryReport &report)
{
    const GpsList &list = report.list;
    // Decided once for the whole list, because isRealAltitude() needs to know whether any sample
    // has an altitude.
    const bool altitudes = hasRealAltitudes(list);
    QByteArray out;
    out.reserve(512 + list.GetDataCount() * 220);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gpx version=\"1.1\" creator=\"Velomo Manager ";
    appendXmlText(out, pmGetAppVersion());
    out += "\" xmlns=\"http://www.topografix.com/GPX/1/1\""
           " xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v2\""
           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           " xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd"
           " http://www.garmin.com/xmlschemas/TrackPointExtension/v2"
           " https://www8.garmin.com/xmlschemas/TrackPointExtensionv2.xsd\">\n"
           "  <trk>\n    <name>";
    appendXmlText(out, report.name());
    out += "</name>\n    <trkseg>\n";
    for (int i = 0; i < list.GetDataCount(); ++i) {
        const GpsData &s = *list.GetGpsData(i);
        // Samples without a position produce no trkpt, but i still indexes the full list, so
        // report.time(i) stays matched to its sample.
        if (!pmHasPosition(s))
            continue;
        out += "      <trkpt lat=\"";
        pmAppendNumber(out, s.fLatitude);
        out += "\" lon=\"";
        pmAppendNumber(out, s.fLongitude);
        out += "\">";
        if (isRealAltitude(s, altitudes)) {
            out += "<ele>";
            pmAppendNumber(out, s.dAltitude);
            out += "</ele>";
        }
        if (const QString time = fixTimeText(report.time(i)); !time.isEmpty()) {
            out += "<time>";
            out += time.toLatin1();
            out += "</time>";
        }
        // A negative speed, or a course outside 0 up to but not including 360, is left out, and
        // the extensions element is written only when at least one of the two remains.
        const bool speed = s.fSpeed >= 0;
        const bool course = s.fDirection >= 0 && s.fDirection < 360;
        if (speed || course) {
            out += "<extensions><gpxtpx:TrackPointExtension>";
            if (speed) {
                out += "<gpxtpx:speed>";
                // fSpeed is divided by 3.6, taking it as km/h and writing m/s, so 36 becomes 10.
                pmAppendNumber(out, double(s.fSpeed) / 3.6);
                out += "</gpxtpx:speed>";
            }
            if (course) {
                out += "<gpxtpx:course>";
                pmAppendNumber(out, s.fDirection);
                out += "</gpxtpx:course>";
            }
            out += "</gpxtpx:TrackPointExtension></extensions>";
        }
        out += "</trkpt>\n";
    }
    out += "    </trkseg>\n  </trk>\n</gpx>\n";
    return out;
}

QByteArray pmTelemetryKml(const TelemetryReport &report)
{
    const GpsList &list = report.list;
    QByteArray out;
    // KML writes longitude before latitude, one pair per line with no altitude, and the line is
    // clamped to the ground.
    out.reserve(512 + list.GetDataCount() * 40);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
           "  <Document>\n    <name>";
    appendXmlText(out, report.name());
    out += "</name>\n"
           "    <Style id=\"track\"><LineStyle><color>ff0080ff</color><width>4</width></LineStyle></Style>\n"
           "    <Placemark>\n      <name>";
    appendXmlText(out, report.name());
    out += "</name>\n      <styleUrl>#track</styleUrl>\n"
           "      <LineString>\n        <tessellate>1</tessellate>\n"
           "        <altitudeMode>clampToGround</altitudeMode>\n        <coordinates>\n";
    for (int i = 0; i < list.GetDataCount(); ++i) {
        const GpsData &s = *list.GetGpsData(i);
        if (!pmHasPosition(s))
            continue;
        out += "          ";
        pmAppendNumber(out, s.fLongitude);
        out += ',';
        pmAppendNumber(out, s.fLatitude);
        out += '\n';
    }
    out += "        </coordinates>\n      </LineString>\n    </Placemark>\n  </Document>\n</kml>\n";
    return out;
}
