/*
 * Pure conversions from telemetry values to the numbers and texts of the map panel, the dashboard
 * and the G-sensor graph, plus the script texts sent to the map page. Displayed speed, heading and
 * degrees, G thousandths, track distance and graph x go through pmSaturatedTrunc, so NaN gives 0
 * and huge values clamp to the int limits. Texts that cannot be formed from a non-finite or
 * missing value become "-". Script numbers are written with std::to_chars, so the decimal point
 * does not depend on the locale.
 */
#include "map/MapFormat.h"

#include <QStringLiteral>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

int pmSaturatedTrunc(double v)
{
    // NaN compares false with everything, so it must be caught before the range checks or it would
    // reach int(v).
    if (std::isnan(v))
        return 0;
    // The limits are compared in double, where INT_MAX is exact: 3e9 gives INT_MAX, -3e9 gives
    // INT_MIN, and values in range truncate toward zero, so -2.7 gives -2.
    if (v >= double(INT_MAX))
        return INT_MAX;
    if (v <= double(INT_MIN))
        return INT_MIN;
    return int(v);
}

float pmKmhToMph(float kmh)
{
    if (kmh < 0)
        return kmh;
    return float(double(kmh) * 0.62137);
}

int pmNormalizeSpeedUnit(int stored)
{
    return stored == 0 ? 0 : 1;
}

QString getSpeedUnitString(int unit)
{
    return unit == 0 ? QStringLiteral("km/h") : QStringLiteral("mph");
}

int pmDisplaySpeed(float kmh, int unit)
{
    if (!std::isfinite(kmh) || kmh < 0)
        return -1;
    const float v = unit == 0 ? kmh : pmKmhToMph(kmh);
    // Rounds half up after conversion: 100 km/h in mph is 62.137, plus 0.5 is 62.637, shown as 62;
    // 2000 km/h is capped at 999.
    return std::min(pmSaturatedTrunc(double(v) + 0.5), 999);
}

LedSpeedDigits pmLedSpeedDigits(int speed)
{
    const int v = std::clamp(speed, 0, 999);
    LedSpeedDigits d;
    // Leading zeros stay blank: 7 gives -1, -1, 7 and 50 gives -1, 5, 0. A hundreds digit forces
    // the tens column, so 105 gives 1, 0, 5.
    if (v >= 100)
        d.hundreds = v / 100;
    if (v >= 100 || (v / 10) % 10 != 0)
        d.tens = (v / 10) % 10;
    d.units = v % 10;
    return d;
}

namespace {

QString compassPoint(float x)
{
    // Eight 45° sectors centred on the points; a value exactly on a boundary, such as 22.5, takes
    // the earlier point, and 337.5 and above wraps to N.
    if (x >= 337.5f || x <= 22.5f)
        return QStringLiteral("N");
    if (x <= 67.5f)
        return QStringLiteral("NE");
    if (x <= 112.5f)
        return QStringLiteral("E");
    if (x <= 157.5f)
        return QStringLiteral("SE");
    if (x <= 202.5f)
        return QStringLiteral("S");
    if (x <= 247.5f)
        return QStringLiteral("SW");
    if (x <= 292.5f)
        return QStringLiteral("W");
    return QStringLiteral("NW");
}

bool positionMissing(float latitude, float longitude)
{
    // (0, 0) counts as no position, like a non-finite coordinate.
    return !std::isfinite(latitude) || !std::isfinite(longitude) || (latitude == 0 && longitude == 0);
}

} // namespace

QString GetDirectionString(float direction, const QString &degreeText)
{
    if (!std::isfinite(direction) || direction < 0)
        return QStringLiteral("-");
    // Example: 44.6 with degree text "°" gives "NE 45°", since 44.6 ≤ 67.5 and trunc(45.1) = 45.
    return compassPoint(direction) + QLatin1Char(' ') + QString::number(pmSaturatedTrunc(double(direction) + 0.5))
        + degreeText;
}

QString GetLocationString(bool isLatitude, float value, const QString &degreeText)
{
    if (!std::isfinite(value))
        return QStringLiteral("-");
    const QChar letter = value >= 0 ? QLatin1Char(isLatitude ? 'N' : 'E') : QLatin1Char(isLatitude ? 'S' : 'W');
    const float x = std::fabs(value);
    QString degrees = QStringLiteral("0");
    QString minutes = QStringLiteral("00");
    QString seconds = QStringLiteral("00");
    // Zero keeps the preset strings, so 0 prints as "N 0°00'00"" with two-digit seconds and no
    // decimal.
    if (x != 0) {
        const float whole = std::trunc(x);
        const float m = (x - whole) * 60.0f;
        const float mWhole = std::trunc(m);
        long long deg = pmSaturatedTrunc(whole);
        int min = int(mWhole);
        // Example: -33.8688 has whole 33 and 0.8688 × 60 = 52.128 minutes, so minute 52 and 0.128
        // × 60 ≈ 7.68 seconds printed "7.7", giving "S 33°52'7.7"".
        seconds = QString::asprintf("%.1f", double((m - mWhole) * 60.0f));
        // Seconds of 59.95 or more print as "60.0" under %.1f. They become 0.0 and carry one
        // minute, and a minute reaching 60 carries one degree, so 10°59'59.97" becomes 11°00'0.0".
        if (seconds == QLatin1String("60.0")) {
            seconds = QStringLiteral("0.0");
            if (++min == 60) {
                min = 0;
                ++deg;
            }
        }
        degrees = QString::number(deg);
        minutes = QString::asprintf("%02d", min);
    }
    return letter + QLatin1Char(' ') + degrees + degreeText + minutes + QLatin1Char('\'') + seconds + QLatin1Char('"');
}

QString pmInfoBarText(float latitude, float longitude, float speed, float altitude, float direction,
                      const QString &degreeText)
{
    const QString heading = direction >= 0 ? GetDirectionString(direction, degreeText) : QStringLiteral(" ");
    // Here a coordinate that is exactly 0, or a negative speed, also counts as no position.
    const bool havePosition =
        std::isfinite(latitude) && std::isfinite(longitude) && latitude != 0 && longitude != 0 && speed >= 0;
    if (!havePosition)
        return heading + QStringLiteral(" [-. -]  Alt.-");
    // Example: heading "E 90°", latitude -33.5, longitude 151.25 and degree text "°" give "E 90°
    // [33.50000°S. 151.25000°E]  Alt." followed by the altitude.
    const QString position = QStringLiteral("%1 [%2%3%4. %5%6%7]  Alt.")
                                 .arg(heading)
                                 .arg(QString::asprintf("%.5f", std::fabs(double(latitude))), degreeText)
                                 .arg(QLatin1Char(latitude >= 0 ? 'N' : 'S'))
                                 .arg(QString::asprintf("%.5f", std::fabs(double(longitude))), degreeText)
                                 .arg(QLatin1Char(longitude >= 0 ? 'E' : 'W'));
    // Altitudes of 65535 or more print "-", like non-finite ones; otherwise one decimal and "m",
    // e.g. "12.3m".
    if (!std::isfinite(altitude) || altitude >= 65535)
        return position + QLatin1Char('-');
    return position + QString::asprintf("%.1fm", double(altitude));
}

DashboardTexts pmDashboardTexts(float latitude, float longitude, float speed, float altitude, float direction,
                                const QString &degreeText)
{
    const QString dash = QStringLiteral("-");
    const bool missing = positionMissing(latitude, longitude);
    DashboardTexts t;
    t.direction = missing ? dash : GetDirectionString(direction, degreeText);
    t.altitude = (missing || !std::isfinite(altitude) || altitude >= 65535)
        ? dash
        : QString::asprintf("%.1f  m", double(altitude));
    // Latitude and longitude also need a finite, non-negative speed, while direction and altitude
    // need only a position.
    const bool showPosition = !missing && std::isfinite(speed) && speed >= 0;
    t.latitude = showPosition ? GetLocationString(true, latitude, degreeText) : dash;
    t.longitude = showPosition ? GetLocationString(false, longitude, degreeText) : dash;
    return t;
}

namespace MapScript {

namespace {

// std::to_chars ignores the locale and is fast enough for an hour of points.
void appendNumber(std::string &out, double value)
{
    if (!std::isfinite(value)) {
        out += "NaN";
        return;
    }
    // Fixed notation of the largest finite double needs 309 integer digits, a sign, a point and
    // six decimals, so 400 characters always suffice.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    out.append(buffer, result.ptr);
}

} // namespace

QString number(double value)
{
    std::string text;
    appendNumber(text, value);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString addPathPoints(const std::vector<PathPoint> &points)
{
    std::string script;
    // About 24 characters per "[lat,lon]," pair plus room for the forEach call text.
    script.reserve(points.size() * 24 + 80);
    script += '[';
    for (const PathPoint &p : points) {
        script += '[';
        appendNumber(script, p.latitude);
        script += ',';
        appendNumber(script, p.longitude);
        script += "],";
    }
    // Drops the comma after the last pair; an empty list yields "[]", whose forEach calls nothing.
    if (!points.empty())
        script.pop_back();
    script += "].forEach(function (p) { addPathPoint(p[0], p[1]); })";
    return QString::fromLatin1(script.data(), qsizetype(script.size()));
}

QString drawPath()
{
    return QStringLiteral("drawPath()");
}

QString setZoom(int level)
{
    return QStringLiteral("setZoom(%1)").arg(level);
}

QString mapSetCenter(double latitude, double longitude)
{
    return QStringLiteral("mapSetCenter(%1, %2)").arg(number(latitude), number(longitude));
}

} // namespace MapScript

float pmTrackDistanceKm(float latitude1, float longitude1, float latitude2, float longitude2)
{
    // Haversine great-circle distance on a sphere of radius 6378.137 km; h is the haversine of the
    // central angle.
    const double rad = M_PI / 180.0;
    const double phi1 = double(latitude1) * rad;
    const double phi2 = double(latitude2) * rad;
    const double dLambda = (double(longitude1) - double(longitude2)) * rad;
    const double a = std::sin((phi1 - phi2) * 0.5);
    const double b = std::sin(dLambda * 0.5);
    const double h = a * a + std::cos(phi1) * std::cos(phi2) * b * b;
    const double d = 2.0 * std::asin(std::sqrt(h)) * 6378.137;
    // Rounds to 1/10000 km: 1.23456789 km gives 12345.6789 + 0.5, truncated to 12346, then 1.2346.
    return float(pmSaturatedTrunc(d * 10000.0 + 0.5)) / 10000.0f;
}

int pmZoomForDistance(float km)
{
    // Examples: 0.05 km gives 18, 0.3 km gives 15, 0.7 km gives 14, and 1 km or more gives 13.
    if (km < 0.1f)
        return 18;
    if (km < 0.5f)
        return 15;
    if (km < 1.0f)
        return 14;
    return 13;
}

int pmGToThousandths(float g)
{
    if (!std::isfinite(g))
        return 0;
    // Moves the value 0.0005 away from zero before scaling and truncating: 0.9996 G gives 1000.1,
    // so 1000; -0.0004 G gives -0.9, so 0.
    const double v = g > 0 ? (double(g) + 0.0005) * 1000.0 : (double(g) - 0.0005) * 1000.0;
    return pmSaturatedTrunc(v);
}

QString pmGValueText(int thousandths)
{
    return QString::asprintf("%.3f", double(thousandths) / 1000.0);
}

QString pmGRangeMaxLabel(float fullScale)
{
    return QString::asprintf("%2.1fG", double(fullScale));
}

QString pmGRangeMinLabel(float fullScale)
{
    return QString::asprintf("-%2.1fG", double(fullScale));
}

SensorGraphScale pmSensorGraphScale(float minG, float maxG, int sampleCount)
{
    SensorGraphScale s;
    const float lo = std::isfinite(minG) ? std::fabs(minG) : 0.0f;
    const float hi = std::isfinite(maxG) ? std::fabs(maxG) : 0.0f;
    // Symmetric scale: min -0.5 and max 1.2 give 1.2. With k = 2 / fullScale, ±fullScale lands 2 ×
    // kHalfStep = 30 pixels from the centre line. All-zero data gives fullScale 0 and k = 1, so
    // there is no division by zero.
    s.fullScale = std::max(lo, hi);
    s.k = s.fullScale > 0 ? 2.0f / s.fullScale : 1.0f;
    s.step = sampleCount > 0 ? float(SensorGraph::kWidth) / float(sampleCount) : 0.0f;
    return s;
}

float pmSensorGraphY(float g, float k)
{
    const float v = std::isfinite(g) ? g : 0.0f;
    return v * float(SensorGraph::kHalfStep) * k + float(SensorGraph::kCentreY);
}

int pmEventMarkX(float step, int second)
{
    return pmSaturatedTrunc(double(step * float(second)));
}

int pmIndicatorX(double thumbX)
{
    // Shifts by 51, the left edge of the graph rectangle in GSensorView; a thumb x of 120.7 gives
    // 171.
    return pmSaturatedTrunc(thumbX + 51.0);
}
