/*
 * Turns a drive's track into the payloads of four MP4 telemetry layouts and passes each to an
 * embedding routine chosen by the recording's log kind. Each builder calls track() and produces
 * one record or sample per second, timed from the drive's local start converted to UTC. freeGPS
 * fixes and NMEA lines go to their own embedders, while GPMF and CAMM data become sample tracks
 * with a duration of 1000 per sample. Kinds that are not embedded leave the file unchanged and
 * return true.
 */
#include "DemoEmbedded.h"

#include "CammWriter.h"
#include "GpmfWriter.h"
#include "Mp4Embed.h"
#include "NmeaWriter.h"

#include <cmath>

namespace {

constexpr double kKmhPerKnot = 1.852;
constexpr double kGravity = 9.80665;
// The GPMF ACCL stream repeats each second's single value this many times.
constexpr int kAccelerationsPerSecond = 20;

QList<FreeGpsFix> freeGpsFixes(const DemoDrive &drive)
{
    QList<FreeGpsFix> fixes;
    const QList<DemoSecond> track = drive.track();
    for (int s = 0; s < track.size(); ++s) {
        const DemoSecond &d = track[s];
        FreeGpsFix f;
        f.latitude = d.latitude;
        f.longitude = d.longitude;
        f.knots = d.kmh / kKmhPerKnot;
        f.track = d.course;
        // The drive's start is local wall time; each fix carries the UTC time of its own second.
        f.utc = drive.start.toUTC().addSecs(s);
        f.hasAcceleration = true;
        // G values are scaled by 256 and rounded: 0.9 G is stored as 230.
        f.ax = int(std::lround(d.gx * 256));
        f.ay = int(std::lround(d.gy * 256));
        f.az = int(std::lround(d.gz * 256));
        fixes.append(f);
    }
    return fixes;
}

Mp4SampleTrack gpmfTrack(const DemoDrive &drive)
{
    Mp4SampleTrack t;
    t.format = "gpmd";
    const QList<DemoSecond> track = drive.track();
    for (int s = 0; s < track.size(); ++s) {
        const DemoSecond &d = track[s];
        // The same m/s speed fills both speed fields of the fix.
        const GpmfFix fix { d.latitude, d.longitude, d.altitude, d.kmh / 3.6, d.kmh / 3.6 };
        // Stored Z, X, Y as HERO5-era cameras do, named by ORIN.
        QList<std::array<double, 3>> accl;
        for (int i = 0; i < kAccelerationsPerSecond; ++i)
            accl.append({ d.gz * kGravity, d.gx * kGravity, d.gy * kGravity });
        t.samples.append(
            { gpmfPayload({ gpmfGps5Stream({ fix }, 3, drive.start.toUTC().addSecs(s)), gpmfAcclStream(accl, "ZXY") }),
              1000 });
    }
    return t;
}

QList<NmeaBoxLine> nmeaLines(const DemoDrive &drive)
{
    QList<NmeaBoxLine> lines;
    const QList<DemoSecond> track = drive.track();
    const qint64 clock = 845000; // the camera's millisecond counter at the start
    for (int s = 0; s < track.size(); ++s) {
        const DemoSecond &d = track[s];
        const QDateTime utc = drive.start.toUTC().addSecs(s);
        lines.append(
            { clock + s * 1000,
              NmeaWriter().rmc(utc, d.latitude, d.longitude, d.kmh / kKmhPerKnot, d.course).data().trimmed() });
        lines.append(
            { clock + s * 1000 + 20, NmeaWriter().gga(utc, d.latitude, d.longitude, d.altitude).data().trimmed() });
    }
    return lines;
}

Mp4SampleTrack cammTrack(const DemoDrive &drive)
{
    Mp4SampleTrack t;
    t.format = "camm";
    const QList<DemoSecond> track = drive.track();
    const QDateTime gpsEpoch(QDate(1980, 1, 6), QTime(0, 0), Qt::UTC);
    // The start time in seconds since the GPS epoch, plus a fixed 18; each sample then adds its
    // second index.
    const double startGps = double(gpsEpoch.secsTo(drive.start.toUTC())) + 18;
    for (int s = 0; s < track.size(); ++s) {
        const DemoSecond &d = track[s];
        // Speed is split by compass course: sin gives the eastward part and cos the northward
        // part, so a course of 90° puts all of the speed east.
        const double speed = d.kmh / 3.6, course = d.course * M_PI / 180;
        t.samples.append(
            { cammGpsFull(startGps + s, 3, d.latitude, d.longitude, float(d.altitude), float(speed * std::sin(course)),
                          float(speed * std::cos(course)))
                  + cammAcceleration(float(d.gx * kGravity), float(d.gy * kGravity), float(d.gz * kGravity)),
              1000 });
    }
    return t;
}

} // namespace

bool demoEmbedTelemetry(QByteArray &file, DemoRecording::Log kind, const DemoDrive &drive)
{
    switch (kind) {
    case DemoRecording::EmbeddedFreeGps:
        return mp4EmbedFreeGps(file, FreeGpsLayout::Float32At40, freeGpsFixes(drive));
    case DemoRecording::EmbeddedGpmf:
        return mp4EmbedSampleTrack(file, gpmfTrack(drive));
    case DemoRecording::EmbeddedNmeaBox:
        // The NMEA box embedder returns no status, so this kind always reports success.
        mp4EmbedNmeaBox(file, nmeaLines(drive));
        return true;
    case DemoRecording::EmbeddedCamm:
        return mp4EmbedSampleTrack(file, cammTrack(drive));
    // NoLog and the log-file kinds have nothing to embed in the MP4.
    default:
        return true;
    }
}
