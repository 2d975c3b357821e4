/*
 * Reads GPMF from the samples of the first "gpmd" track. walk descends a payload's
 * key-length-value items and gathers each STRM's properties (scale, orientation, element types,
 * fix, GPS time) and its GPS5, GPS9 and ACCL items into a Stream. readStream then turns those
 * items into fixes and accelerations spread over the sample's time span. Items are read only after
 * the whole STRM has been walked, so the last value of each property applies to every data item of
 * that stream, wherever it stands.
 */
#include "telemetry/GpmfReader.h"

#include "container/ByteOrder.h"
#include "container/ContainerFile.h"
#include "container/SampleTable.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr int kMaxDepth = 8;
constexpr double kStandardGravity = 9.80665;
// Larger payloads are not GPMF a camera writes; the bound caps the memory.
constexpr quint32 kMaxPayload = 16 * 1024 * 1024;

// One parsed item header: key, type, struct size and repeat count come straight from its 8 bytes.
struct Item {
    char key[4];
    char type;
    int structSize;
    int repeat;
    qsizetype data; // offset of the data in the payload
    qsizetype next; // offset of the next item (data padded to 4 bytes)

    qsizetype size() const { return qsizetype(structSize) * repeat; }
};

std::optional<Item> readItem(const QByteArray &payload, qsizetype at, qsizetype end)
{
    if (end - at < 8)
        return std::nullopt;
    const char *p = payload.constData() + at;
    Item item;
    std::memcpy(item.key, p, 4);
    item.type = p[4];
    item.structSize = quint8(p[5]);
    item.repeat = pmBe16(p + 6);
    item.data = at + 8;
    // Data is padded to 4 bytes: struct size 5 with repeat 1 pads to 8, so the next item starts 16
    // bytes after this header.
    const qsizetype padded = (item.size() + 3) / 4 * 4;
    // An item whose padded data runs past `end` is rejected rather than truncated.
    if (padded > end - item.data)
        return std::nullopt;
    item.next = item.data + padded;
    return item;
}

// Bytes per element of a type. Zero marks types this reader cannot read, including '?', which
// sampleValues handles through the TYPE string instead.
int typeSize(char type)
{
    switch (type) {
    case 'b':
    case 'B':
    case 'c':
        return 1;
    case 's':
    case 'S':
        return 2;
    case 'l':
    case 'L':
    case 'f':
    case 'q':
        return 4;
    case 'j':
    case 'J':
    case 'd':
    case 'Q':
        return 8;
    default:
        return 0;
    }
}

// 'q' and 'Q' are signed fixed point with 16 and 32 fractional bits, so a 'q' raw value of 98304
// gives 1.5. Types without a case, such as 'c', give NaN.
double valueOf(const char *p, char type)
{
    switch (type) {
    case 'b':
        return qint8(p[0]);
    case 'B':
        return quint8(p[0]);
    case 's':
        return qint16(pmBe16(p));
    case 'S':
        return pmBe16(p);
    case 'l':
        return qint32(pmBe32(p));
    case 'L':
        return pmBe32(p);
    case 'f':
        return pmBeFloat(p);
    case 'q':
        return qint32(pmBe32(p)) / 65536.0;
    case 'j':
        return double(qint64(pmBe64(p)));
    case 'J':
        return double(pmBe64(p));
    case 'd':
        return pmBeDouble(p);
    case 'Q':
        return double(qint64(pmBe64(p))) / 4294967296.0;
    default:
        return NAN;
    }
}

// The values of one sample of `item`: its element types from `types` (one
// character per element, for complex items) or the item's own type.
QList<double> sampleValues(const QByteArray &payload, const Item &item, int sample, const QByteArray &types)
{
    QList<double> values;
    // Sample i starts i struct sizes into the item's data.
    const char *p = payload.constData() + item.data + qsizetype(sample) * item.structSize;
    if (item.type == '?') {
        int used = 0;
        for (char t : types) {
            const int width = typeSize(t);
            // One element type that is unknown, or that would run past the struct, voids the whole
            // sample.
            if (width == 0 || used + width > item.structSize)
                return {};
            values.append(valueOf(p + used, t));
            used += width;
        }
        return values;
    }
    const int width = typeSize(item.type);
    if (width == 0)
        return {};
    // A plain item is split into as many whole elements as the struct holds: struct size 12 of
    // type 'l' gives 3 values.
    for (int used = 0; used + width <= item.structSize; used += width)
        values.append(valueOf(p + used, item.type));
    return values;
}

// The properties of one stream that apply to its data items.
struct Stream {
    QList<double> scale;
    QByteArray orientation;
    QByteArray types;
    std::optional<double> gpsFix;
    QDateTime gpsTime;
    QList<Item> data;
};

double scaled(const QList<double> &values, const QList<double> &scale, int i)
{
    // With no scale the divisor is 1; a single value divides every element; a longer list divides
    // element i by entry i, or by 1 past its end. For example, scale 10000000 turns 480000000 into
    // 48.0. A zero divisor or a missing element gives NaN, which the callers drop.
    const double divisor = scale.isEmpty() ? 1 : scale.size() == 1 ? scale[0] : scale.value(i, 1);
    return divisor != 0 ? values.value(i, NAN) / divisor : NAN;
}

QDateTime utcFromGpmf(const QByteArray &text)
{
    // yyMMddHHmmss.sss
    const QDateTime local =
        QDateTime::fromString(QString::fromLatin1(text.left(16)), QStringLiteral("yyMMddHHmmss.zzz"));
    if (!local.isValid())
        return {};
    // A year below 2000 is moved a century on, so a two-digit 24 read as 1924 becomes 2024. The
    // parsed fields are then taken as UTC.
    const QDate date = local.date().year() < 2000 ? local.date().addYears(100) : local.date();
    return QDateTime(date, local.time(), Qt::UTC);
}

void addFix(EmbeddedTelemetry &out, double seconds, double lat, double lon, double alt, double speed, QDateTime utc)
{
    // Non-finite values and the 0,0 position drop the fix.
    if (!std::isfinite(lat) || !std::isfinite(lon) || !std::isfinite(speed) || (lat == 0 && lon == 0))
        return;
    EmbeddedFix fix;
    fix.timeMs = pmTruncatedMs(seconds);
    fix.latitude = lat;
    fix.longitude = lon;
    fix.altitude = std::isfinite(alt) ? alt : NAN;
    // Speed arrives in m/s: 10 m/s becomes 36 km/h.
    fix.speedKmh = speed * 3.6;
    fix.utc = utc;
    out.fixes.append(fix);
}

void readStream(const QByteArray &payload, const Stream &stream, double start, double duration, EmbeddedTelemetry &out)
{
    for (const Item &item : stream.data) {
        const int count = item.repeat;
        for (int i = 0; i < count; ++i) {
            // Samples are spread evenly over the payload's duration: with 18 samples over 1 s,
            // sample 9 lands at start + 0.5 s.
            const double offset = duration * i / count;
            const double t = start + offset;
            const QList<double> v = sampleValues(payload, item, i, stream.types);
            if (pmIsCode(item.key, "GPS5")) {
                // A GPSF below 2 drops every sample of this item; with no GPSF at all, the samples
                // are kept.
                if (stream.gpsFix && *stream.gpsFix < 2)
                    break;
                // GPSU stamps the first sample, and each later sample adds its own offset.
                const QDateTime utc =
                    stream.gpsTime.isValid() ? stream.gpsTime.addMSecs(qint64(offset * 1000)) : QDateTime();
                addFix(out, t, scaled(v, stream.scale, 0), scaled(v, stream.scale, 1), scaled(v, stream.scale, 2),
                       scaled(v, stream.scale, 3), utc);
            } else if (pmIsCode(item.key, "GPS9")) {
                // GPS9 carries its own fix value in element 8, checked per sample, and the date as
                // days and seconds since 2000-01-01 in elements 5 and 6.
                if (v.size() < 9 || scaled(v, stream.scale, 8) < 2)
                    continue;
                const double days = scaled(v, stream.scale, 5);
                const double secs = scaled(v, stream.scale, 6);
                QDateTime utc;
                // An out-of-range day count leaves the UTC time invalid, but the fix is still
                // added.
                if (std::isfinite(days) && std::isfinite(secs) && days >= 0 && days < 40000 && secs >= 0)
                    utc = QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC)
                              .addDays(qint64(days))
                              .addMSecs(qint64(secs * 1000));
                addFix(out, t, scaled(v, stream.scale, 0), scaled(v, stream.scale, 1), scaled(v, stream.scale, 2),
                       scaled(v, stream.scale, 3), utc);
            } else if (pmIsCode(item.key, "ACCL")) {
                if (v.size() < 3)
                    break;
                double axes[3] = { 0, 0, 0 }; // X, Y, Z
                // Position a of the orientation names the axis that value a goes to, and a
                // lowercase letter negates it. With "ZXy", value 0 becomes Z, value 1 becomes X
                // and value 2 becomes −Y. Without ORIN the values are taken as X, Y, Z.
                const QByteArray order = stream.orientation.size() >= 3 ? stream.orientation.left(3) : "XYZ";
                for (int a = 0; a < 3; ++a) {
                    const char letter = order[a];
                    // OR-ing with 0x20 lowercases the letter, so 'X' and 'x' both give 0; any
                    // other letter leaves its axis at 0.
                    const int axis = (letter | 0x20) - 'x';
                    if (axis < 0 || axis > 2)
                        continue;
                    const double value = scaled(v, stream.scale, a);
                    // Dividing by standard gravity turns m/s² into G.
                    axes[axis] = (letter >= 'a' ? -value : value) / kStandardGravity;
                }
                if (!std::isfinite(axes[0]) || !std::isfinite(axes[1]) || !std::isfinite(axes[2]))
                    continue;
                out.accelerations.append({ pmTruncatedMs(t), float(axes[0]), float(axes[1]), float(axes[2]) });
            }
        }
    }
}

// Walks the items of [begin, end) at `depth`; `stream` collects the
// properties and data of the enclosing "STRM".
bool walk(const QByteArray &payload, qsizetype begin, qsizetype end, int depth, Stream *stream, double start,
          double duration, EmbeddedTelemetry &out)
{
    // The depth limit bounds the recursion through nested containers.
    if (depth > kMaxDepth) {
        out.fault = QStringLiteral("GPMF nesting deeper than %1").arg(kMaxDepth);
        return false;
    }
    for (qsizetype at = begin; at < end;) {
        const std::optional<Item> item = readItem(payload, at, end);
        if (!item) {
            // Fewer than 8 bytes left is padding.
            if (end - at < 8)
                return true;
            out.fault = QStringLiteral("a GPMF item length runs past its payload");
            return false;
        }
        at = item->next;
        // Type 0 marks a nested container. A STRM starts a fresh Stream; any other container
        // passes the current Stream through.
        if (item->type == 0) {
            if (pmIsCode(item->key, "STRM")) {
                Stream inner;
                const bool ok =
                    walk(payload, item->data, item->data + item->size(), depth + 1, &inner, start, duration, out);
                // The stream's items are read even when its walk failed, so data gathered before a
                // broken item is kept; the failure is passed up afterwards.
                readStream(payload, inner, start, duration, out);
                if (!ok)
                    return false;
            } else if (!walk(payload, item->data, item->data + item->size(), depth + 1, stream, start, duration, out)) {
                return false;
            }
            continue;
        }
        // Leaf items outside any STRM carry nothing this reader uses.
        if (!stream)
            continue;
        const char *data = payload.constData() + item->data;
        if (pmIsCode(item->key, "SCAL")) {
            stream->scale.clear();
            const int width = typeSize(item->type);
            // Every element of every repeat becomes a scale entry; an unknown type leaves the
            // scale empty, which means divisor 1.
            for (int i = 0; width > 0 && i < item->repeat * (item->structSize / width); ++i)
                stream->scale.append(valueOf(data + i * width, item->type));
        } else if (pmIsCode(item->key, "ORIN")) {
            stream->orientation = QByteArray(data, item->size());
        } else if (pmIsCode(item->key, "TYPE")) {
            stream->types = QByteArray(data, item->size());
        } else if (pmIsCode(item->key, "GPSF") && item->size() >= typeSize(item->type) && typeSize(item->type) > 0) {
            stream->gpsFix = valueOf(data, item->type);
        } else if (pmIsCode(item->key, "GPSU") && item->size() >= 16) {
            stream->gpsTime = utcFromGpmf(QByteArray(data, 16));
        } else if (pmIsCode(item->key, "GPS5") || pmIsCode(item->key, "GPS9") || pmIsCode(item->key, "ACCL")) {
            stream->data.append(*item);
        }
    }
    return true;
}

} // namespace

bool pmParseGpmfPayload(const QByteArray &payload, double startSeconds, double durationSeconds, EmbeddedTelemetry &out)
{
    // Starts at depth 0 with no stream, so only leaves inside a STRM count; when it returns false,
    // out.fault holds the reason.
    return walk(payload, 0, payload.size(), 0, nullptr, startSeconds, durationSeconds, out);
}

EmbeddedTelemetry pmReadGpmf(ContainerFile &file)
{
    EmbeddedTelemetry out;
    const std::optional<IsoBox> movie = pmFindTopBox(file, "moov");
    if (!movie)
        return out;
    for (const IsoTrack &track : pmReadIsoTracks(file, *movie)) {
        if (!pmIsCode(track.sampleEntry, "gpmd"))
            continue;
        out.recognised = true;
        // A zero time scale would make every time infinite, so the track is given up with a fault.
        if (track.timeScale == 0) {
            out.fault = QStringLiteral("the gpmd track has no time scale");
            return out;
        }
        const IsoSampleList samples = pmResolveSamples(file, track);
        QString fault = samples.fault;
        for (const IsoSample &sample : samples.samples) {
            // Oversized samples are skipped without a fault.
            if (sample.size > kMaxPayload)
                continue;
            const QByteArray payload = file.readRange(sample.offset, sample.size);
            // Start and duration are converted from track units to seconds: start 2002 at scale
            // 1001 is 2.0 s.
            if (!pmParseGpmfPayload(payload, double(sample.start) / track.timeScale,
                                    double(sample.duration) / track.timeScale, out)
                && fault.isEmpty())
                fault = out.fault;
        }
        // Each failing payload overwrites out.fault, so the sample table's fault, or else the
        // first payload fault, is kept in `fault` and restored here.
        out.fault = fault;
        // Only the first gpmd track is read; later ones are ignored.
        return out;
    }
    return out;
}
