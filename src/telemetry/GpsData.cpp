/*
 * Resets, copies and fills one telemetry sample; raw counts set both the raw and the G fields,
 * while G values set only the G fields.
 */
#include "telemetry/GpsData.h"

void GpsData::ResetData()
{
    *this = GpsData();
}

bool GpsData::Copy(const GpsData *other)
{
    if (!other)
        return false;
    *this = *other;
    return true;
}

void GpsData::setSensorValue(int16_t x, int16_t y, int16_t z)
{
    nSensorX = x;
    nSensorY = y;
    nSensorZ = z;
    // The product is formed in double and then narrowed; for example, 100 counts give 1.6 G.
    fGSensorX = float(x * kGPerCount);
    fGSensorY = float(y * kGPerCount);
    fGSensorZ = float(z * kGPerCount);
}

void GpsData::setSensorValue(float gx, float gy, float gz)
{
    fGSensorX = gx;
    fGSensorY = gy;
    fGSensorZ = gz;
}
