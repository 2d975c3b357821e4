#pragma once
// Telemetry read from inside a video file (MP4/MOV): timed fixes and timed
// accelerations, and how they become one sample per second of the video.
// Sample k takes the first fix whose time lies in [k, k+1) s and, of the
// accelerations in that second, the one of largest magnitude.

#include <QDateTime>
#include <QList>
#include <QString>

#include <cmath>

class GpsList;

struct EmbeddedFix {
    qint64 timeMs = 0;    // from the start of the video
    double latitude = 0;  // degrees, north positive
    double longitude = 0; // degrees, east positive
    double speedKmh = 0;
    double direction = NAN; // degrees; NaN when the format has none
    double altitude = NAN;  // metres; NaN when the format has none
    QDateTime utc;          // invalid when the format gives no date and time
};

struct EmbeddedAcceleration {
    qint64 timeMs = 0;
    float gx = 0, gy = 0, gz = 0; // G, gravity included
};

struct EmbeddedTelemetry {
    QList<EmbeddedFix> fixes;
    QList<EmbeddedAcceleration> accelerations;
    bool recognised = false; // the file holds this kind of data at all
    QString fault;           // what was wrong with the data, for the log

    bool hasData() const { return !fixes.isEmpty() || !accelerations.isEmpty(); }
};

// Metres between two positions on a sphere of radius 6,371,008.8 m.
double pmGreatCircleMetres(double lat1, double lon1, double lat2, double lon2);
// Initial bearing from the first position to the second, 0..360 degrees.
double pmBearingDegrees(double lat1, double lon1, double lat2, double lon2);

// Fills `list` (cleared first) with `seconds` samples from `data` and sets
// its flags and G extrema; returns, per sample, the UTC time of the fix it
// took (invalid when none).
QList<QDateTime> pmPlaceEmbeddedTelemetry(const EmbeddedTelemetry &data, int seconds, GpsList &list);

// Milliseconds from seconds, truncated.
inline qint64 pmTruncatedMs(double seconds)
{
    return std::isfinite(seconds) ? qint64(std::trunc(seconds * 1000.0)) : -1;
}
