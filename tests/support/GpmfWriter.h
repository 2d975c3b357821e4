#pragma once
// GPMF payloads as action cameras write them: a "DEVC" holding one "STRM"
// per sensor, each with its properties ("SCAL", "ORIN", "TYPE", "GPSF",
// "GPSU") before its data ("GPS5", "GPS9", "ACCL"). Big-endian, every item
// padded to 4 bytes.

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <array>

// One item; `data` is `structSize` x `repeat` bytes, padded here.
QByteArray gpmfItem(const char (&key)[5], char type, int structSize, int repeat, const QByteArray &data);
// A container item (type 0) holding `children`.
QByteArray gpmfNest(const char (&key)[5], const QByteArray &children);

struct GpmfFix {
    double latitude = 0, longitude = 0; // degrees
    double altitude = 0;                // m
    double speed2d = 0, speed3d = 0;    // m/s
};

// A "GPS5" stream: SCAL 1e7, 1e7, 1000, 1000, 100; GPSF `fix`; GPSU `utc`
// (omitted when invalid).
QByteArray gpmfGps5Stream(const QList<GpmfFix> &fixes, int fix, const QDateTime &utc);
// A "GPS9" stream: each fix with its own time and fix type.
struct GpmfFix9 {
    GpmfFix fix;
    QDateTime utc;
    int fixType = 3;
};
QByteArray gpmfGps9Stream(const QList<GpmfFix9> &fixes);
// An "ACCL" stream of int16 values in m/s² x `scale`, in the stored order,
// with "ORIN" when `orientation` is not empty.
QByteArray gpmfAcclStream(const QList<std::array<double, 3>> &stored, const QByteArray &orientation, int scale = 418);
// A payload: one device holding `streams`.
QByteArray gpmfPayload(const QList<QByteArray> &streams);
