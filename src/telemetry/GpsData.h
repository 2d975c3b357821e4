#pragma once
// One telemetry sample: what the camera logged for one second of a recording.
// A missing value is marked in the value itself: direction -1, speed -1
// (position carried over from another fix), altitude 65535 (unknown), and a
// latitude or longitude of 0 (no position).

#include <cstdint>

class GpsData {
public:
    // G per raw G-sensor count.
    static constexpr double kGPerCount = 0.016;

    float fLatitude = 0;                               // degrees, north positive
    float fLongitude = 0;                              // degrees, east positive
    float fSpeed = 0;                                  // km/h
    float fDirection = -1;                             // degrees, course over ground
    int16_t nSensorX = 0, nSensorY = 0, nSensorZ = 0;  // raw counts
    float fGSensorX = 0, fGSensorY = 0, fGSensorZ = 0; // G
    double dAltitude = 0;                              // metres

    // Direction -1, everything else 0.
    void ResetData();
    // Copies every field of `other`; false when there is none.
    bool Copy(const GpsData *other);

    // Raw counts: stored as given, G values = raw x 0.016 (product in double).
    void setSensorValue(int16_t x, int16_t y, int16_t z);
    // G values: stored as given; the raw counts are left as they are.
    void setSensorValue(float gx, float gy, float gz);

    int16_t GetSensorX() const { return nSensorX; }
    int16_t GetSensorY() const { return nSensorY; }
    int16_t GetSensorZ() const { return nSensorZ; }
    float GetGValueX() const { return fGSensorX; }
    float GetGValueY() const { return fGSensorY; }
    float GetGValueZ() const { return fGSensorZ; }
};
