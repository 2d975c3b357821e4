/*
 * Derives a drive's second-by-second track from its start point, speed, turning, climb and kind,
 * then renders that track as one of three camera telemetry formats: an NMEA log with raw G counts,
 * a headed log with G values padded to whole 4 KiB blocks, or AVI GPS and G-sensor chunks. Each
 * format calls track() afresh, so every format of one drive carries the same positions, speeds and
 * forces.
 */
#include "DemoDrive.h"

#include "AviTelemetryWriter.h"
#include "NmeaWriter.h"

#include <algorithm>
#include <cmath>

namespace {

// Dividing km/h by this gives the knots written into $GPRMC, so a parser that multiplies by the
// same factor gets the whole km/h back; 45 km/h is written as about 24.44.
constexpr double kKmhPerKnot = 1.150779 * 1.6; // as the log parser converts
// Metres in one degree of latitude; longitude steps also divide by cos(latitude), because
// meridians converge.
constexpr double kMetresPerDegree = 111320.0;
constexpr double kG = 9.81;

// Road vibration: small, smooth and different on each axis.
double vibration(int second, int axis, double size)
{
    // Two sines with different rates and axis-dependent phases; the weights add to 1, so the
    // result never exceeds `size` in magnitude.
    return size * (0.7 * std::sin(second * 1.7 + axis * 2.1) + 0.3 * std::sin(second * 4.3 + axis));
}

int rawCount(double g)
{
    // Converts G to a signed 8-bit count of 0.016 G per step, rounding to nearest and then
    // clamping: 0.9 G gives 56, while 2.5 G gives 156 and is clamped to 127.
    return std::clamp(int(std::lround(g / 0.016)), -128, 127);
}

} // namespace

QList<DemoSecond> DemoDrive::track() const
{
    QList<DemoSecond> out;
    // Running state: each second moves on from the previous second's position, heading and
    // altitude.
    double lat = latitude, lon = longitude, course = heading, alt = altitude;
    // Seeds the first second's lengthways G, so a moving drive starts with a small speed change
    // rather than a jump from 0.
    int previousKmh = kind == Parked ? 0 : cruiseKmh;
    for (int s = 0; s < seconds; ++s) {
        DemoSecond d;
        // Position still advances during the search seconds, so the first fix lands where the car
        // has actually got to.
        d.fix = s >= searchSeconds;
        // HardStop from peakSecond: starting from 45 km/h, the peak second drops to 13 and the
        // next to 0, and std::max holds it at 0 after that.
        if (kind == Parked) {
            d.kmh = 0;
        } else if (kind == HardStop && s >= peakSecond) {
            // 32 km/h lost in the first second (0.9 G), then a firm stop.
            d.kmh = std::max(0, previousKmh - (s == peakSecond ? 32 : 18));
        } else {
            // Cruise speed swings ±6 km/h around cruiseKmh, with a period of about 25 s (2π·4).
            d.kmh = int(std::lround(cruiseKmh + 6 * std::sin(s / 4.0)));
        }
        // A stopped car does not turn, so the heading freezes once the speed reaches 0.
        const double turn = d.kmh > 0 ? turnPerSecond : 0;
        // Adding 360 before fmod keeps the course in [0, 360) for negative turn rates down to
        // −360.
        course = std::fmod(course + turn + 360, 360);
        // km/h ÷ 3.6 is the number of metres covered in this one second.
        const double metres = d.kmh / 3.6;
        lat += metres * std::cos(course * M_PI / 180) / kMetresPerDegree;
        lon += metres * std::sin(course * M_PI / 180) / (kMetresPerDegree * std::cos(lat * M_PI / 180));
        alt += climbPerSecond;
        d.latitude = lat;
        d.longitude = lon;
        d.course = course;
        // The ±0.6 m wobble goes only into the reported value, never into alt, so the steady climb
        // does not drift.
        d.altitude = alt + 0.6 * std::sin(s / 7.0);

        // Forces on the car: cornering sideways, speed changes lengthways,
        // the road's vibration on all three (none while parked).
        const double still = kind == Parked ? 0.012 : 0.05;
        // Lateral G = v·ω/g. For example, 12.5 m/s (45 km/h) turning at 3°/s (0.0524 rad/s) gives
        // about 0.067 G, plus vibration.
        d.gx = (d.kmh / 3.6) * (turn * M_PI / 180) / kG + vibration(s, 0, still);
        // Lengthways G comes from this second's speed change: losing 32 km/h is −8.89 m/s², or
        // about −0.91 G.
        d.gy = (d.kmh - previousKmh) / 3.6 / kG + vibration(s, 1, still);
        d.gz = vibration(s, 2, still);
        // HardStop adds to the computed forces, while Pothole and Parked overwrite some axes with
        // fixed peak values.
        if (s == peakSecond) {
            switch (kind) {
            case HardStop:
                d.gx += 0.22;
                d.gz += 0.31;
                break;
            case Pothole:
                d.gx += 0.12;
                d.gz = 0.74;
                break;
            case Parked:
                d.gx = 0.62;
                d.gy = -0.27;
                d.gz = 0.21;
                break;
            case Cruise:
                break;
            }
        } else if (kind == Pothole && s == peakSecond + 1) {
            // The rebound in the second after the pothole.
            d.gz = -0.33;
        }
        previousKmh = d.kmh;
        out.append(d);
    }
    return out;
}

QByteArray DemoDrive::nmeaLog() const
{
    NmeaWriter w;
    const QList<DemoSecond> t = track();
    for (int s = 0; s < t.size(); ++s) {
        const DemoSecond &d = t[s];
        const QDateTime when = start.addSecs(s);
        if (d.fix) {
            // Seconds with a fix get RMC and GGA sentences; the search seconds get the writer's
            // searching output instead.
            w.rmc(when, d.latitude, d.longitude, d.kmh / kKmhPerKnot, d.course);
            w.gga(when, d.latitude, d.longitude, d.altitude);
        } else {
            w.searching(when);
        }
        // A G-sensor line is written every second, with or without a fix.
        w.gsensor(rawCount(d.gx), rawCount(d.gy), rawCount(d.gz));
    }
    return w.data();
}

QByteArray DemoDrive::headedLog() const
{
    NmeaWriter w;
    const QList<DemoSecond> t = track();
    for (int s = 0; s < t.size(); ++s) {
        const DemoSecond &d = t[s];
        const QDateTime when = start.addSecs(s);
        // Unlike nmeaLog, this writes fixes for every second, including the search seconds.
        w.rmc(when, d.latitude, d.longitude, d.kmh / kKmhPerKnot, d.course);
        w.gga(when, d.latitude, d.longitude, d.altitude);
        w.gsensord(d.gx, d.gy, d.gz);
    }
    // Measures the header length using a dummy size, so that the real header can hold the total
    // file size (header + body).
    const qsizetype header = NmeaWriter::header(0).size();
    QByteArray file = NmeaWriter::header(quint32(header + w.data().size())) + w.data();
    // Pads with zero bytes up to the next multiple of 4096; an already aligned size adds 0, and
    // 5000 bytes gets 3192.
    file.append((4096 - file.size() % 4096) % 4096, '\0');
    return file;
}

QByteArray DemoDrive::aviChunks(int gpsLate) const
{
    QList<AviTelemetryWriter::GpsRecord> gps;
    QList<AviTelemetryWriter::SensorRecord> sensor;
    const QList<DemoSecond> t = track();
    for (int s = 0; s < t.size(); ++s) {
        const DemoSecond &d = t[s];
        // The first gpsLate seconds have no GPS record, so the GPS list is shorter than the sensor
        // list, which covers every second.
        if (s >= gpsLate)
            gps.append(AviTelemetryWriter::GpsRecord::fromDegrees(d.latitude, d.longitude, uint16_t(d.kmh)));
        sensor.append(AviTelemetryWriter::SensorRecord::fromG(d.gx, d.gy, d.gz));
    }
    AviTelemetryWriter w;
    w.gps(gps).sensor(sensor);
    return w.data();
}
