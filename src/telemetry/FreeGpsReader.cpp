/*
 * Reads freeGPS blocks either through the "gps " index inside moov or, when there is no index, by
 * scanning aligned offsets for the signature. Each block is then tried against the three layouts
 * in turn. Every block found takes the next whole second: index entry k, or the k-th block met in
 * the scan. A block gives at most one fix and one acceleration. Index entries that lead nowhere
 * and blocks that match no layout are counted into the fault.
 */
#include "telemetry/FreeGpsReader.h"

#include "Utility/pmLog.h"
#include "container/ByteOrder.h"
#include "container/ContainerFile.h"
#include "container/IsoBox.h"
#include "telemetry/EmbeddedNmea.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr qint64 kBlockAlignment = 0x8000;
constexpr qint64 kScanLimit = 64 * 1024 * 1024;
// The part of a block any layout reads: headers, values and NMEA text.
constexpr qint64 kBlockReadLimit = 0x8000;
constexpr qint64 kNmeaTextStart = 80;

// The signature follows the block's 4-byte size field, so `p` must point at 12 readable bytes.
bool isSignature(const char *p)
{
    return pmIsCode(p + 4, "free") && pmIsCode(p + 8, "GPS ");
}

// DDDMM.MMMM to degrees.
double degreesFromDegreeMinutes(double value)
{
    // trunc rounds toward zero, so 4807.038 gives 48 + 7.038 / 60 ≈ 48.1173, and a negative value
    // gives the mirrored result.
    const double degrees = std::trunc(value / 100);
    return degrees + (value - 100 * degrees) / 60;
}

QDateTime utcTime(quint32 year, quint32 month, quint32 day, quint32 hour, quint32 minute, quint32 second)
{
    // Two-digit years are moved to 20yy, so 24 becomes 2024.
    if (year < 2000)
        year += 2000;
    // Values are capped before the cast so that large u32 fields cannot become negative ints;
    // QDate and QTime then reject out-of-range values, giving an invalid time.
    const QDate date(int(std::min<quint32>(year, 9999)), int(std::min<quint32>(month, 99)),
                     int(std::min<quint32>(day, 99)));
    const QTime time(int(std::min<quint32>(hour, 99)), int(std::min<quint32>(minute, 99)),
                     int(std::min<quint32>(second, 99)));
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

// Three s32 at `p` in 1/`perG` G, unless all zero or the u16 pattern 1..6
// (no G data).
void addAcceleration(const char *p, double perG, qint64 timeMs, EmbeddedTelemetry &out)
{
    static const char kZero[12] = {};
    static const unsigned char kPattern[12] = { 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0 };
    if (std::memcmp(p, kZero, 12) == 0 || std::memcmp(p, kPattern, 12) == 0)
        return;
    EmbeddedAcceleration a;
    a.timeMs = timeMs;
    // With perG 256, a raw value of -512 gives -2 G.
    a.gx = float(int32_t(pmLe32(p)) / perG);
    a.gy = float(int32_t(pmLe32(p + 4)) / perG);
    a.gz = float(int32_t(pmLe32(p + 8)) / perG);
    out.accelerations.append(a);
}

bool isHemisphere(char c, char positive, char negative)
{
    return c == positive || c == negative;
}

// The float32 layout with its status at `p`, when the bytes around it say so.
bool parseFloat32(const QByteArray &block, qint64 p, qint64 timeMs, EmbeddedTelemetry &out)
{
    const char *d = block.constData();
    // The layout is recognised by a status byte A or V at p, three zero bytes before it,
    // hemisphere letters at p + 1 and p + 2 and a zero byte at p + 3. The block must reach p + 32
    // so that the acceleration can be read.
    if (block.size() < p + 32 || d[p - 3] || d[p - 2] || d[p - 1] || d[p + 3] || (d[p] != 'A' && d[p] != 'V')
        || !isHemisphere(d[p + 1], 'N', 'S') || !isHemisphere(d[p + 2], 'E', 'W'))
        return false;
    if (d[p] == 'A') {
        EmbeddedFix fix;
        fix.timeMs = timeMs;
        // The six u32 values starting 24 bytes before the status are hour, minute, second, year,
        // month and day.
        const char *t = d + p - 24;
        fix.utc = utcTime(pmLe32(t + 12), pmLe32(t + 16), pmLe32(t + 20), pmLe32(t), pmLe32(t + 4), pmLe32(t + 8));
        fix.latitude = degreesFromDegreeMinutes(pmLeFloat(d + p + 4)) * (d[p + 1] == 'S' ? -1 : 1);
        fix.longitude = degreesFromDegreeMinutes(pmLeFloat(d + p + 8)) * (d[p + 2] == 'W' ? -1 : 1);
        // Speed is stored in knots: 10 knots gives 18.52 km/h.
        fix.speedKmh = pmLeFloat(d + p + 12) * 1.852;
        fix.direction = pmLeFloat(d + p + 16);
        if (std::isfinite(fix.latitude) && std::isfinite(fix.longitude) && std::isfinite(fix.speedKmh))
            out.fixes.append(fix);
    }
    // A "V" block gives no fix but still gives its acceleration.
    addAcceleration(d + p + 20, 256, timeMs, out);
    return true;
}

bool parseFloat64(const QByteArray &block, qint64 timeMs, EmbeddedTelemetry &out)
{
    const char *d = block.constData();
    // Fixed offsets: time at 16, status at 28, latitude double at 32 with its hemisphere at 40,
    // longitude at 48 with its hemisphere at 56, speed at 64, direction at 72 and date at 80. The
    // acceleration ends at byte 104.
    if (block.size() < 104 || (d[28] != 'A' && d[28] != 'V') || !isHemisphere(d[40], 'N', 'S')
        || !isHemisphere(d[56], 'E', 'W'))
        return false;
    if (d[28] == 'A') {
        EmbeddedFix fix;
        fix.timeMs = timeMs;
        fix.utc =
            utcTime(pmLe32(d + 80), pmLe32(d + 84), pmLe32(d + 88), pmLe32(d + 16), pmLe32(d + 20), pmLe32(d + 24));
        fix.latitude = degreesFromDegreeMinutes(pmLeDouble(d + 32)) * (d[40] == 'S' ? -1 : 1);
        fix.longitude = degreesFromDegreeMinutes(pmLeDouble(d + 48)) * (d[56] == 'W' ? -1 : 1);
        fix.speedKmh = pmLeDouble(d + 64) * 1.852;
        fix.direction = pmLeDouble(d + 72);
        if (std::isfinite(fix.latitude) && std::isfinite(fix.longitude) && std::isfinite(fix.speedKmh))
            out.fixes.append(fix);
    }
    // The unit of these values is taken as 1/1000 G; no public sample confirms it.
    addAcceleration(d + 92, 1000, timeMs, out);
    return true;
}

bool parseNmeaText(const QByteArray &block, qint64 timeMs, EmbeddedTelemetry &out)
{
    if (block.size() < kNmeaTextStart)
        return false;
    // Bytes 52 to 65 must all be ASCII digits for the block to count as NMEA text; the sentences
    // start at byte 80.
    for (int i = 52; i < 66; ++i) {
        if (block[i] < '0' || block[i] > '9')
            return false;
    }
    const QByteArray text = block.mid(kNmeaTextStart);
    if (!text.contains("$GPRMC") && !text.contains("$GNRMC") && !text.contains("$GPGGA") && !text.contains("$GNGGA"))
        return false;
    // The acceleration at byte 68 is kept only when a fix was read, yet the layout counts as known
    // even without a fix.
    if (pmReadEmbeddedNmeaFix(text, timeMs, out))
        addAcceleration(block.constData() + 68, 256, timeMs, out);
    return true;
}

// Reads the block at `offset` (at most `size` bytes); nothing when it lies
// past the end of the file or does not start with the signature.
std::optional<QByteArray> readBlock(ContainerFile &file, qint64 offset, qint64 size)
{
    // A size under 12 cannot hold the signature. The checks are arranged so that offset + size is
    // never computed and cannot overflow.
    if (size < 12 || offset < 0 || offset > file.size() || size > file.size() - offset)
        return std::nullopt;
    // Reads are capped at 32 KiB whatever size the block claims; a short read that loses the
    // signature gives nothing.
    const QByteArray block = file.readRange(offset, std::min(size, kBlockReadLimit));
    if (block.size() < 12 || !isSignature(block.constData()))
        return std::nullopt;
    return block;
}

} // namespace

bool pmParseFreeGpsBlock(const QByteArray &block, qint64 timeMs, EmbeddedTelemetry &out)
{
    // Float32 is tried at each candidate status offset in turn, then float64, then NMEA text; the
    // first layout that matches handles the block.
    for (qint64 p : { 40, 72, 88 }) {
        if (parseFloat32(block, p, timeMs, out))
            return true;
    }
    return parseFloat64(block, timeMs, out) || parseNmeaText(block, timeMs, out);
}

EmbeddedTelemetry pmReadFreeGps(ContainerFile &file)
{
    EmbeddedTelemetry out;
    int unknown = 0, missing = 0;
    // A missing block still uses up its second, so later blocks keep their times; time is second ×
    // 1000 ms.
    const auto take = [&](const std::optional<QByteArray> &block, qint64 second) {
        if (!block) {
            ++missing;
            return;
        }
        out.recognised = true;
        if (!pmParseFreeGpsBlock(*block, second * 1000, out))
            ++unknown;
    };

    std::optional<IsoBox> index;
    if (const std::optional<IsoBox> movie = pmFindTopBox(file, "moov"))
        index = pmFindIsoBox(file, movie->bodyStart, movie->end, "gps ");
    if (index) {
        out.recognised = true;
        // Entries after the 8-byte header, as many as the box really holds.
        const qint64 entries = std::max<qint64>(0, (index->bodySize() - 8) / 8);
        char entry[8];
        for (qint64 k = 0; k < entries; ++k) {
            if (!file.readAt(index->bodyStart + 8 + k * 8, entry, 8)) {
                out.fault = QStringLiteral("the gps index cannot be read past entry %1").arg(k);
                break;
            }
            // Each entry is a big-endian u32 offset followed by a u32 size.
            take(readBlock(file, pmBe32(entry), pmBe32(entry + 4)), k);
        }
        if (missing > 0)
            out.fault = QStringLiteral("%1 gps index entries point past the file or at no block").arg(missing);
    } else {
        qint64 second = 0;
        const qint64 end = std::min(file.size(), kScanLimit);
        char head[12];
        // Only offsets that are multiples of 32 KiB within the first 64 MiB are tried. Blocks
        // found this way get consecutive seconds in file order, whatever gap lies between them.
        for (qint64 offset = 0; offset + 12 <= end; offset += kBlockAlignment) {
            if (!file.readAt(offset, head, 12) || !isSignature(head))
                continue;
            // The block's size field is read big-endian and cut to the bytes left in the file.
            take(readBlock(file, offset, std::min<qint64>(pmBe32(head), file.size() - offset)), second++);
        }
    }
    if (unknown > 0) {
        const QString line = QStringLiteral("%1 freeGPS blocks of an unknown layout").arg(unknown);
        // The index fault and the unknown-layout count are joined with "; " so both reach the log.
        out.fault = out.fault.isEmpty() ? line : out.fault + QStringLiteral("; ") + line;
    }
    return out;
}
