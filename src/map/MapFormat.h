#pragma once
// Numbers and texts of the map panel, the dashboard and the G-sensor graph.
// QtCore only: the print page and the core tests use them without a panel.
//
// Telemetry turned into integers saturates instead of overflowing, and a value
// that is not a number (NaN, infinity) is shown as "-".

#include <QString>

#include <vector>

// ---- Speed -----------------------------------------------------------------

// Speeds are kept in km/h. A negative value (no speed known) is returned
// unchanged; any other v becomes v × 0.62137, multiplied in double precision.
float pmKmhToMph(float kmh);

// A stored "SpeedUnit" other than 0 (km/h) or 1 (mph) reads as 1.
int pmNormalizeSpeedUnit(int stored);

// "km/h" for 0, "mph" for 1.
QString getSpeedUnitString(int unit);

// The speed as shown: trunc(v + 0.5) of the speed in `unit`, at most 999;
// -1 when no speed is known (negative or not a number).
int pmDisplaySpeed(float kmh, int unit);

// Which digit image goes in each of the three dashboard columns; -1 leaves a
// column empty. The numbers stay right-aligned.
struct LedSpeedDigits {
    int hundreds = -1;
    int tens = -1;
    int units = 0;
};
LedSpeedDigits pmLedSpeedDigits(int speed);

// ---- Heading and position ----------------------------------------------------

// "N 23°": compass point, rounded degrees and the degree text; "-" when the
// direction is negative or not a number.
QString GetDirectionString(float direction, const QString &degreeText);

// "S 33°52'7.7\"": letter, degrees, minutes and seconds with one decimal.
// Seconds that round to 60.0 carry into the minutes (and minutes into the
// degrees). "-" when the value is not a number.
QString GetLocationString(bool isLatitude, float value, const QString &degreeText);

// The one line of the information bar below the web map.
QString pmInfoBarText(float latitude, float longitude, float speed, float altitude, float direction,
                      const QString &degreeText);

// The four value fields of the dashboard, with their "-" rules.
struct DashboardTexts {
    QString direction;
    QString altitude;
    QString latitude;
    QString longitude;
};
DashboardTexts pmDashboardTexts(float latitude, float longitude, float speed, float altitude, float direction,
                                const QString &degreeText);

// ---- Map page scripts ----------------------------------------------------------

struct PathPoint {
    float latitude = 0;
    float longitude = 0;
};

namespace MapScript {
// "%f" (six decimals) with a '.' whatever the locale; "NaN" for a value that
// is not a finite number (the page leaves such points out).
QString number(double value);
// One evaluation that calls addPathPoint(latitude, longitude) for every point,
// in order, with the numbers written as number() writes them:
// "[[48.000000,2.000000],...].forEach(function (p) { addPathPoint(p[0], p[1]); })"
QString addPathPoints(const std::vector<PathPoint> &points);
QString drawPath();
QString setZoom(int level);
QString mapSetCenter(double latitude, double longitude);
} // namespace MapScript

// Great-circle distance in km between two positions in degrees, rounded to
// 1/10000 km as a 32-bit float.
float pmTrackDistanceKm(float latitude1, float longitude1, float latitude2, float longitude2);

// The zoom level that fits a track whose ends are `km` apart: 18, 15, 14 or 13.
int pmZoomForDistance(float km);

// ---- G-sensor values and graph -------------------------------------------------

// A G value in thousandths of a G, rounded half away from zero; 0 when not a
// finite number.
int pmGToThousandths(float g);

// The value written next to an axis arrow: "%.3f" of thousandths / 1000.
QString pmGValueText(int thousandths);

// Range labels of the graph: "%2.1fG" and "-%2.1fG" of the full scale.
QString pmGRangeMaxLabel(float fullScale);
QString pmGRangeMinLabel(float fullScale);

// Size of the trace graph image and its centre line.
namespace SensorGraph {
constexpr int kWidth = 238;
constexpr int kHeight = 63;
constexpr int kCentreY = kHeight / 2;   // 31
constexpr int kHalfStep = kCentreY / 2; // 15
} // namespace SensorGraph

struct SensorGraphScale {
    float fullScale = 0; // larger of |min| and |max|
    float k = 1;         // 2 / fullScale, or 1 when that is 0
    float step = 0;      // graph width / sample count
};
SensorGraphScale pmSensorGraphScale(float minG, float maxG, int sampleCount);

// y of a G value in the graph, measured upwards from its lower edge; a value
// that is not a finite number counts as 0.
float pmSensorGraphY(float g, float k);

// x of the event mark: trunc(step × second).
int pmEventMarkX(float step, int second);

// x of the current-instant marker for the time slider's thumb x.
int pmIndicatorX(double thumbX);

// trunc(v), saturated to the int range; NaN gives 0.
int pmSaturatedTrunc(double v);
