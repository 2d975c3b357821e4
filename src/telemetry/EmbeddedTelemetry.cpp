/*
 * Builds a GpsList of one sample per second from timed fixes and accelerations. Fixes and
 * acceleration peaks are first sorted into per-second slots. Each second then becomes a GpsData in
 * order. When a fix has no direction, one is derived from the nearest earlier positioned sample,
 * using the spherical distance and bearing helpers.
 */
#include "telemetry/EmbeddedTelemetry.h"

#include "telemetry/GpsList.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kEarthRadius = 6371008.8;
constexpr double kUnknownAltitude = 65535;
// Below this distance two positions are too close for their bearing to mean anything, so no
// direction is derived.
constexpr double kBearingMinimumMetres = 2;

double radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

} // namespace

double pmGreatCircleMetres(double lat1, double lon1, double lat2, double lon2)
{
    const double p1 = radians(lat1), p2 = radians(lat2);
    const double dp = p2 - p1, dl = radians(lon2 - lon1);
    // Haversine: one degree of latitude apart gives a ≈ 7.6e-5 and about 111,195 m; the max keeps
    // rounding from making 1 - a negative.
    const double a =
        std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    return 2 * kEarthRadius * std::atan2(std::sqrt(a), std::sqrt(std::max(0.0, 1 - a)));
}

double pmBearingDegrees(double lat1, double lon1, double lat2, double lon2)
{
    const double p1 = radians(lat1), p2 = radians(lat2), dl = radians(lon2 - lon1);
    const double y = std::sin(dl) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    const double degrees = std::atan2(y, x) * 180.0 / M_PI;
    // atan2 gives -180..180; adding 360 and taking the remainder maps -90 to 270 and keeps 90 at
    // 90.
    return std::fmod(degrees + 360.0, 360.0);
}

QList<QDateTime> pmPlaceEmbeddedTelemetry(const EmbeddedTelemetry &data, int seconds, GpsList &list)
{
    list.ClearAllData();
    seconds = std::clamp(seconds, 0, GpsList::kMaxSeconds);
    std::vector<const EmbeddedFix *> fixes(size_t(seconds), nullptr);
    // The checks below are negated comparisons, so NaN coordinates and speeds fail them too, while
    // NaN direction and altitude pass because NaN there means absent.
    for (const EmbeddedFix &fix : data.fixes) {
        // Positions off the globe and values no sample can hold are not fixes.
        if (fix.timeMs < 0 || fix.timeMs / 1000 >= seconds || !(std::fabs(fix.latitude) <= 90)
            || !(std::fabs(fix.longitude) <= 180) || !(std::fabs(fix.speedKmh) < 1e6)
            || (std::isfinite(fix.direction) && !(std::fabs(fix.direction) < 1e6))
            || (std::isfinite(fix.altitude) && !(std::fabs(fix.altitude) < 1e9)))
            continue;
        // Integer division puts 2500 ms in slot 2; the first fix in list order for a second keeps
        // the slot. The pointers stay valid because `data` is not changed here.
        const EmbeddedFix *&slot = fixes[size_t(fix.timeMs / 1000)];
        if (!slot)
            slot = &fix;
    }
    std::vector<const EmbeddedAcceleration *> peaks(size_t(seconds), nullptr);
    const auto magnitude = [](const EmbeddedAcceleration &a) {
        return double(a.gx) * a.gx + double(a.gy) * a.gy + double(a.gz) * a.gz;
    };
    for (const EmbeddedAcceleration &a : data.accelerations) {
        if (a.timeMs < 0 || a.timeMs / 1000 >= seconds || !std::isfinite(a.gx) || !std::isfinite(a.gy)
            || !std::isfinite(a.gz))
            continue;
        const EmbeddedAcceleration *&slot = peaks[size_t(a.timeMs / 1000)];
        // Squared magnitudes are enough to pick the largest; on a tie the earlier acceleration
        // stays.
        if (!slot || magnitude(a) > magnitude(*slot))
            slot = &a;
    }

    QList<QDateTime> times;
    times.reserve(seconds);
    const GpsData *previous = nullptr; // the nearest earlier sample with a position
    bool anyFix = false, anyAcceleration = false;
    for (int k = 0; k < seconds; ++k) {
        auto sample = std::make_unique<GpsData>();
        sample->dAltitude = kUnknownAltitude;
        if (const EmbeddedFix *fix = fixes[size_t(k)]) {
            anyFix = true;
            sample->fLatitude = float(fix->latitude);
            sample->fLongitude = float(fix->longitude);
            sample->fSpeed = float(fix->speedKmh);
            if (std::isfinite(fix->altitude))
                sample->dAltitude = fix->altitude;
            if (std::isfinite(fix->direction))
                sample->fDirection = float(fix->direction);
            else if (previous
                     && pmGreatCircleMetres(previous->fLatitude, previous->fLongitude, fix->latitude, fix->longitude)
                         > kBearingMinimumMetres)
                sample->fDirection =
                    float(pmBearingDegrees(previous->fLatitude, previous->fLongitude, fix->latitude, fix->longitude));
            times.append(fix->utc);
        } else {
            times.append(QDateTime());
        }
        if (const EmbeddedAcceleration *peak = peaks[size_t(k)]) {
            anyAcceleration = true;
            sample->setSensorValue(peak->gx, peak->gy, peak->gz);
        }
        // The sample is moved into the list and read back by index, which relies on the list
        // having been cleared so that sample k lands at index k.
        list.InsertData(std::move(sample), -1);
        const GpsData *stored = list.GetGpsData(k);
        // Seconds whose stored position is 0,0 do not replace `previous`, so a bearing is taken
        // from the last positioned second, however far back.
        if (stored->fLatitude != 0 || stored->fLongitude != 0)
            previous = stored;
    }
    // Extrema are updated only when some second had acceleration, and then over every sample,
    // including those without a peak.
    if (anyAcceleration) {
        for (int k = 0; k < seconds; ++k) {
            const GpsData *s = list.GetGpsData(k);
            list.UpdateGExtrema(k, s->fGSensorX, s->fGSensorY, s->fGSensorZ);
        }
    }
    list.bGps = anyFix;
    list.bSenser = anyAcceleration;
    return times;
}
