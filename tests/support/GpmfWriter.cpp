/*
 * Builds GPMF items: a four-character key, a type character, a struct size byte and a big-endian
 * 16-bit repeat count, then the data padded to 4 bytes. Each stream is a "STRM" nest of property
 * items followed by one data item, and gpmfPayload wraps the streams in a "DEVC" after a device
 * id. Values are stored as integers multiplied by the factors written in the stream's "SCAL" item.
 */
#include "GpmfWriter.h"

#include "ByteWriter.h"

#include <cmath>

QByteArray gpmfItem(const char (&key)[5], char type, int structSize, int repeat, const QByteArray &data)
{
    ByteWriter w;
    w.fourcc(key).u8(uint8_t(type)).u8(uint8_t(structSize)).be16(uint16_t(repeat)).bytes(data);
    // 13 data bytes get 3 zeros; 12 get none.
    w.zeros((4 - data.size() % 4) % 4);
    return w.data();
}

QByteArray gpmfNest(const char (&key)[5], const QByteArray &children)
{
    ByteWriter w;
    // The children's byte count goes in the repeat field with struct size 1; the children are
    // already padded.
    w.fourcc(key).u8(0).u8(1).be16(uint16_t(children.size())).bytes(children);
    return w.data();
}

namespace {

QByteArray be32s(const QList<int64_t> &values)
{
    ByteWriter w;
    for (int64_t v : values)
        w.be32(uint32_t(int32_t(v)));
    return w.data();
}

} // namespace

QByteArray gpmfGps5Stream(const QList<GpmfFix> &fixes, int fix, const QDateTime &utc)
{
    QByteArray stream = gpmfItem("STNM", 'c', 1, 8, "GPS test");
    stream += gpmfItem("GPSF", 'L', 4, 1, ByteWriter().be32(uint32_t(fix)).data());
    if (utc.isValid())
        stream += gpmfItem("GPSU", 'U', 16, 1, utc.toUTC().toString(QStringLiteral("yyMMddhhmmss.zzz")).toLatin1());
    stream += gpmfItem("SCAL", 'l', 4, 5, be32s({ 10000000, 10000000, 1000, 1000, 100 }));
    QByteArray data;
    for (const GpmfFix &f : fixes)
        data +=
            be32s({ std::llround(f.latitude * 1e7), std::llround(f.longitude * 1e7), std::llround(f.altitude * 1000),
                    std::llround(f.speed2d * 1000), std::llround(f.speed3d * 100) });
    stream += gpmfItem("GPS5", 'l', 20, int(fixes.size()), data);
    return gpmfNest("STRM", stream);
}

QByteArray gpmfGps9Stream(const QList<GpmfFix9> &fixes)
{
    // lat, lon, alt, 2D, 3D speed (l), days (l), seconds in ms (l), DOP (S), fix (S)
    QByteArray stream = gpmfItem("TYPE", 'c', 1, 9, "lllllllSS");
    stream += gpmfItem("SCAL", 'l', 4, 9, be32s({ 10000000, 10000000, 1000, 1000, 100, 1, 1000, 100, 1 }));
    QByteArray data;
    // Days are counted from 2000-01-01 and time as milliseconds since midnight UTC, which SCAL
    // 1000 turns back into seconds.
    const QDate epoch(2000, 1, 1);
    for (const GpmfFix9 &f : fixes) {
        const QDateTime utc = f.utc.toUTC();
        data +=
            be32s({ std::llround(f.fix.latitude * 1e7), std::llround(f.fix.longitude * 1e7),
                    std::llround(f.fix.altitude * 1000), std::llround(f.fix.speed2d * 1000),
                    std::llround(f.fix.speed3d * 100), epoch.daysTo(utc.date()), utc.time().msecsSinceStartOfDay() });
        // DOP 150, read as 1.5 through SCAL 100, then the fix type: 7 x 4 + 2 x 2 = 32 bytes per
        // fix.
        data += ByteWriter().be16(150).be16(uint16_t(f.fixType)).data();
    }
    // Type '?' leaves the layout to the "TYPE" item written first.
    stream += gpmfItem("GPS9", '?', 32, int(fixes.size()), data);
    return gpmfNest("STRM", stream);
}

QByteArray gpmfAcclStream(const QList<std::array<double, 3>> &stored, const QByteArray &orientation, int scale)
{
    QByteArray stream;
    if (!orientation.isEmpty())
        stream += gpmfItem("ORIN", 'c', 1, int(orientation.size()), orientation);
    stream += gpmfItem("SCAL", 's', 2, 1, ByteWriter().be16(uint16_t(scale)).data());
    ByteWriter data;
    for (const auto &v : stored)
        for (double a : v)
            data.be16(uint16_t(int16_t(std::lround(a * scale))));
    stream += gpmfItem("ACCL", 's', 6, int(stored.size()), data.data());
    return gpmfNest("STRM", stream);
}

QByteArray gpmfPayload(const QList<QByteArray> &streams)
{
    // Device id 1 comes before the streams.
    QByteArray children = gpmfItem("DVID", 'L', 4, 1, ByteWriter().be32(1).data());
    for (const QByteArray &s : streams)
        children += s;
    return gpmfNest("DEVC", children);
}
