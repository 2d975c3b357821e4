#pragma once
// CAMM records (little-endian: u16 reserved, u16 type, body) for the
// samples of a "camm" track.

#include <QByteArray>

// Type 3: acceleration in m/s².
QByteArray cammAcceleration(float x, float y, float z);
// Type 5: position and altitude.
QByteArray cammGpsMinimal(double latitude, double longitude, double altitude);
// Type 6: GPS time (seconds since 1980-01-06), fix type, position,
// altitude and velocities east and north (m/s).
QByteArray cammGpsFull(double gpsSeconds, int fixType, double latitude, double longitude, float altitude, float east,
                       float north);
// Type 2: gyroscope (read by nobody here; skipped by the reader).
QByteArray cammGyro(float x, float y, float z);
