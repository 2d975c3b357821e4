/*
 * Assembles an AVI-like file as a list of pieces, each some bytes followed by a zero hole of a
 * given length, so large video bodies never sit in memory. Chunk methods append through raw(),
 * which merges bytes into the last piece unless that ends in a hole. The RIFF size field is
 * located at riff() time and filled only by data() or save(), once the total is known.
 */
#include "AviTelemetryWriter.h"

#include "ByteWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

QByteArray tag4(const QByteArray &tag)
{
    // Cut or padded to four bytes, e.g. "gps" becomes "gps ".
    return tag.left(4).leftJustified(4, ' ');
}

QByteArray le32(int64_t v)
{
    ByteWriter w;
    w.le32(uint32_t(v));
    return w.data();
}

void splitDegrees(double value, int16_t &whole, uint32_t &fraction)
{
    const double a = std::fabs(value);
    // For -33.12345678, units are 3312345678: whole -33, fraction 12345678.
    int64_t units = std::llround(a * 100000000.0);
    whole = int16_t((units / 100000000) * (value < 0 ? -1 : 1));
    fraction = uint32_t(units % 100000000);
}

} // namespace

AviTelemetryWriter::GpsRecord AviTelemetryWriter::GpsRecord::fromDegrees(double latitude, double longitude,
                                                                         uint16_t speed)
{
    GpsRecord r;
    splitDegrees(latitude, r.latWhole, r.latFraction);
    splitDegrees(longitude, r.lonWhole, r.lonFraction);
    r.speed = speed;
    return r;
}

AviTelemetryWriter::Axis AviTelemetryWriter::Axis::fromG(double g)
{
    const int64_t units = std::llround(std::fabs(g) * 100000.0);
    Axis a;
    // The whole part keeps five bits and the sign sets 0x80: -0.9 gives head 0x80, fraction 90000;
    // 2.1 gives head 2, fraction 10000.
    a.head = uint8_t((units / 100000) & 0x1f) | (g < 0 ? 0x80 : 0);
    a.fraction = int32_t(units % 100000);
    return a;
}

AviTelemetryWriter::SensorRecord AviTelemetryWriter::SensorRecord::fromG(double gx, double gy, double gz)
{
    return { Axis::fromG(gx), Axis::fromG(gy), Axis::fromG(gz) };
}

AviTelemetryWriter &AviTelemetryWriter::riff(const QByteArray &form, const QByteArray &tag)
{
    // Marks the offset of the size field, four bytes after the RIFF tag.
    m_riffAt = size() + 4;
    return raw(tag4(tag) + le32(0) + tag4(form));
}

AviTelemetryWriter &AviTelemetryWriter::chunk(const QByteArray &tag, const QByteArray &payload)
{
    return raw(tag4(tag) + le32(payload.size()) + payload);
}

AviTelemetryWriter &AviTelemetryWriter::sparseChunk(const QByteArray &tag, qint64 holeSize)
{
    // The header's size field is the hole's length, truncated to 32 bits by le32.
    m_pieces.append({ tag4(tag) + le32(holeSize), holeSize });
    return *this;
}

AviTelemetryWriter &AviTelemetryWriter::gps(const QList<GpsRecord> &records, std::optional<int32_t> byteCount,
                                            const QByteArray &tag)
{
    ByteWriter w;
    for (const GpsRecord &r : records) {
        // Each record takes 28 big-endian bytes; byteCount may declare a size other than the
        // payload's.
        w.zeros(5).be16(uint16_t(r.lonWhole)).be32(r.lonFraction);
        w.be16(uint16_t(r.latWhole)).be32(r.latFraction);
        w.zeros(2).be16(r.speed).zeros(7);
    }
    return raw(tag4(tag) + le32(byteCount.value_or(int32_t(w.size()))) + w.data());
}

AviTelemetryWriter &AviTelemetryWriter::sensor(const QList<SensorRecord> &records, std::optional<int32_t> byteCount,
                                               const QByteArray &tag)
{
    ByteWriter w;
    for (const SensorRecord &r : records) {
        // Each record takes 5 + 3 × 5 = 20 bytes.
        w.zeros(5);
        for (const Axis &a : { r.x, r.y, r.z })
            w.u8(a.head).be32(uint32_t(a.fraction));
    }
    return raw(tag4(tag) + le32(byteCount.value_or(int32_t(w.size()))) + w.data());
}

AviTelemetryWriter &AviTelemetryWriter::raw(const QByteArray &bytes)
{
    // A piece ending in a hole starts a new one, so each piece stays bytes followed by at most one
    // hole.
    if (m_pieces.isEmpty() || m_pieces.last().hole > 0)
        m_pieces.append({ bytes, 0 });
    else
        m_pieces.last().bytes += bytes;
    return *this;
}

AviTelemetryWriter AviTelemetryWriter::cameraLayout(qint64 videoBytes)
{
    AviTelemetryWriter w;
    w.riff();
    w.chunk("LIST", "hdrlavih" + QByteArray(56, '\0'));
    // The video list's body is a hole of videoBytes, placed before the index and telemetry chunks.
    w.sparseChunk("LIST", videoBytes);
    w.chunk("idx1", QByteArray(16, '\0'));
    return w;
}

AviTelemetryWriter AviTelemetryWriter::camera(int gpsSeconds, int sensorSeconds, qint64 videoBytes, double latitude,
                                              double longitude, int bumpSecond)
{
    AviTelemetryWriter w = cameraLayout(videoBytes);
    QList<GpsRecord> gpsRecords;
    for (int s = 0; s < gpsSeconds; ++s) {
        // Speed runs from 40 to 60 km/h, truncated; each second moves the position by kmh / 3.6
        // metres split between north and east.
        const uint16_t kmh = uint16_t(40 + 20 * std::sin(s / 30.0));
        latitude += kmh / 3.6 * std::cos(s / 50.0) / 111320.0;
        longitude += kmh / 3.6 * std::sin(s / 50.0) / 73000.0;
        gpsRecords.append(GpsRecord::fromDegrees(latitude, longitude, kmh));
    }
    QList<SensorRecord> sensorRecords;
    for (int s = 0; s < sensorSeconds; ++s) {
        // A bumpSecond outside 0 … sensorSeconds - 1 gives no bump.
        if (s == bumpSecond)
            sensorRecords.append(SensorRecord::fromG(1.4, -0.9, 2.1));
        else
            sensorRecords.append(SensorRecord::fromG(0.05 * std::sin(s / 3.0), 0.04 * std::cos(s / 5.0),
                                                     1.0 + 0.03 * std::sin(s / 2.0)));
    }
    // A count of zero writes no chunk at all.
    if (gpsSeconds > 0)
        w.gps(gpsRecords);
    if (sensorSeconds > 0)
        w.sensor(sensorRecords);
    return w;
}

qint64 AviTelemetryWriter::size() const
{
    qint64 total = 0;
    for (const Piece &p : m_pieces)
        total += p.bytes.size() + p.hole;
    return total;
}

void AviTelemetryWriter::patchRiffSize(QByteArray &first) const
{
    // Does nothing without riff() or when the size field lies outside this buffer; the value is
    // capped at 0xffffffff.
    if (m_riffAt < 0 || m_riffAt + 4 > first.size())
        return;
    const QByteArray value = le32(std::min<qint64>(size() - 8, 0xffffffffLL));
    first.replace(m_riffAt, 4, value);
}

QByteArray AviTelemetryWriter::data() const
{
    QByteArray out;
    for (const Piece &p : m_pieces) {
        out += p.bytes;
        // Every hole becomes zero bytes here, so the result is size() bytes long.
        out.append(p.hole, '\0');
    }
    patchRiffSize(out);
    return out;
}

bool AviTelemetryWriter::save(const QString &path) const
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    qint64 at = 0;
    for (qsizetype i = 0; i < m_pieces.size(); ++i) {
        // Only the first piece holds the RIFF size field, and only there is it patched.
        QByteArray bytes = m_pieces[i].bytes;
        if (i == 0)
            patchRiffSize(bytes);
        // Seeking past each hole leaves those bytes unwritten: pieces (20 bytes, hole 100) and
        // (30, 0) go to offsets 0 and 120.
        if (!f.seek(at) || f.write(bytes) != bytes.size())
            return false;
        at += bytes.size() + m_pieces[i].hole;
    }
    // A hole at the very end still counts in the file's size.
    return f.resize(at);
}
