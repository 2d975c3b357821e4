/*
 * Builds CAMM record bodies: a zero 16-bit field and a 16-bit type, then float or double fields in
 * little-endian order, written through ByteWriter from their IEEE bit patterns. Acceleration and
 * gyro records are 16 bytes, the minimal GPS record 28 and the full one 60.
 */
#include "CammWriter.h"

#include "ByteWriter.h"

#include <cstring>

namespace {

ByteWriter &f32(ByteWriter &w, float v)
{
    uint32_t bits;
    // memcpy takes the float's bit pattern without breaking aliasing rules.
    std::memcpy(&bits, &v, 4);
    return w.le32(bits);
}

ByteWriter &f64(ByteWriter &w, double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    // Low 32 bits first gives the eight little-endian bytes of the double.
    return w.le32(uint32_t(bits)).le32(uint32_t(bits >> 32));
}

QByteArray threeFloats(uint16_t type, float x, float y, float z)
{
    ByteWriter w;
    // Zero, then the record type; the three floats follow.
    w.le16(0).le16(type);
    f32(w, x);
    f32(w, y);
    f32(w, z);
    return w.data();
}

} // namespace

QByteArray cammAcceleration(float x, float y, float z)
{
    return threeFloats(3, x, y, z);
}

QByteArray cammGyro(float x, float y, float z)
{
    return threeFloats(2, x, y, z);
}

QByteArray cammGpsMinimal(double latitude, double longitude, double altitude)
{
    ByteWriter w;
    w.le16(0).le16(5);
    f64(w, latitude);
    f64(w, longitude);
    f64(w, altitude);
    return w.data();
}

QByteArray cammGpsFull(double gpsSeconds, int fixType, double latitude, double longitude, float altitude, float east,
                       float north)
{
    ByteWriter w;
    w.le16(0).le16(6);
    f64(w, gpsSeconds);
    w.le32(uint32_t(fixType));
    f64(w, latitude);
    f64(w, longitude);
    f32(w, altitude);
    // Accuracies and vertical speed are fixed; only the passed fields vary.
    f32(w, 3); // horizontal accuracy
    f32(w, 5); // vertical accuracy
    f32(w, east);
    f32(w, north);
    f32(w, 0);    // velocity up
    f32(w, 0.5f); // speed accuracy
    return w.data();
}
