/*
 * Extracts acceleration and GPS fixes from the first "camm" track of an ISO media file.
 * pmReadCamm() finds "moov" and resolves the track's samples. It reads each sample and hands it to
 * pmParseCammSample(), which walks the sample's back-to-back records by a type-to-size table.
 * Sample times in seconds come from start divided by the track time scale. Fixes pass through
 * addFix(), which discards unusable positions.
 */
#include "telemetry/CammReader.h"

#include "container/ByteOrder.h"
#include "container/ContainerFile.h"
#include "container/SampleTable.h"

#include <cmath>

namespace {

constexpr double kStandardGravity = 9.80665;
constexpr qint64 kLeapSeconds = 18;
constexpr quint32 kMaxSample = 1024 * 1024;

// Record sizes including the 4-byte head, by type 0..7.
constexpr int kRecordSizes[] = { 16, 12, 16, 16, 16, 28, 60, 16 };

QDateTime utcFromGpsSeconds(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 1e10)
        return {};
    const QDateTime epoch(QDate(1980, 1, 6), QTime(0, 0), Qt::UTC);
    // Counted from the GPS epoch minus the leap-second offset; non-finite, negative or huge inputs
    // give an invalid date-time.
    return epoch.addMSecs(qint64(seconds * 1000) - kLeapSeconds * 1000);
}

void addFix(EmbeddedTelemetry &out, double t, double lat, double lon, double alt, double speed, double direction,
            QDateTime utc)
{
    // Non-finite, out-of-range or exactly (0, 0) positions are dropped.
    if (!std::isfinite(lat) || !std::isfinite(lon) || (lat == 0 && lon == 0) || std::fabs(lat) > 90
        || std::fabs(lon) > 180)
        return;
    EmbeddedFix fix;
    fix.timeMs = pmTruncatedMs(t);
    fix.latitude = lat;
    fix.longitude = lon;
    fix.altitude = std::isfinite(alt) ? alt : NAN;
    // Speed arrives in metres per second and is stored multiplied by 3.6.
    fix.speedKmh = std::isfinite(speed) ? speed * 3.6 : 0;
    fix.direction = direction;
    fix.utc = utc;
    out.fixes.append(fix);
}

} // namespace

bool pmParseCammSample(const QByteArray &sample, double t, EmbeddedTelemetry &out)
{
    const char *d = sample.constData();
    for (qsizetype at = 0; at + 4 <= sample.size();) {
        const quint16 type = pmLe16(d + at + 2);
        // An unknown type makes the remaining record boundaries unknowable, so the whole rest of
        // the sample is abandoned.
        if (type >= std::size(kRecordSizes)) {
            out.fault = QStringLiteral("a CAMM record of unknown type %1").arg(type);
            return false;
        }
        const int size = kRecordSizes[type];
        if (at + size > sample.size()) {
            out.fault = QStringLiteral("a CAMM record runs past its sample");
            return false;
        }
        const char *body = d + at + 4;
        if (type == 3) {
            const float x = pmLeFloat(body), y = pmLeFloat(body + 4), z = pmLeFloat(body + 8);
            // Divided by standard gravity into G; any non-finite axis drops the reading.
            if (std::isfinite(x) && std::isfinite(y) && std::isfinite(z))
                out.accelerations.append({ pmTruncatedMs(t), float(x / kStandardGravity), float(y / kStandardGravity),
                                           float(z / kStandardGravity) });
        } else if (type == 5) {
            // This record type carries no speed or heading: speed 0, direction NaN.
            addFix(out, t, pmLeDouble(body), pmLeDouble(body + 8), pmLeDouble(body + 16), 0, NAN, QDateTime());
        } else if (type == 6) {
            const double gpsSeconds = pmLeDouble(body);
            const qint32 fixType = qint32(pmLe32(body + 8));
            // Lower fix types are skipped entirely.
            if (fixType >= 2) {
                const double east = pmLeFloat(body + 40), north = pmLeFloat(body + 44);
                const double speed = std::hypot(east, north);
                double direction = NAN;
                if (std::isfinite(speed) && speed > 0)
                    direction = std::fmod(std::atan2(east, north) * 180.0 / M_PI + 360.0, 360.0);
                addFix(out, t, pmLeDouble(body + 12), pmLeDouble(body + 20), pmLeFloat(body + 28), speed, direction,
                       utcFromGpsSeconds(gpsSeconds));
            }
        }
        at += size;
    }
    return true;
}

EmbeddedTelemetry pmReadCamm(ContainerFile &file)
{
    EmbeddedTelemetry out;
    const std::optional<IsoBox> movie = pmFindTopBox(file, "moov");
    if (!movie)
        return out;
    for (const IsoTrack &track : pmReadIsoTracks(file, *movie)) {
        if (!pmIsCode(track.sampleEntry, "camm"))
            continue;
        out.recognised = true;
        if (track.timeScale == 0) {
            out.fault = QStringLiteral("the camm track has no time scale");
            return out;
        }
        const IsoSampleList samples = pmResolveSamples(file, track);
        QString fault = samples.fault;
        for (const IsoSample &sample : samples.samples) {
            // Samples over 1 MiB are skipped without a fault.
            if (sample.size > kMaxSample)
                continue;
            if (!pmParseCammSample(file.readRange(sample.offset, sample.size), double(sample.start) / track.timeScale,
                                   out)
                && fault.isEmpty())
                fault = out.fault;
        }
        out.fault = fault;
        // Only the first camm track is read.
        return out;
    }
    return out;
}
