#pragma once
// The telemetry of one recording: sample i belongs to second i of the video.
// The list owns its samples; a pointer taken from it stays valid until the
// sample is deleted or the list is cleared.

#include "telemetry/GpsData.h"

#include <memory>
#include <vector>

class GpsList {
public:
    // The longest video the telemetry is fitted to: one day. Stretching and
    // the embedded-data fillers never go past it, whatever a header claims.
    static constexpr int kMaxSeconds = 86400;

    // Extrema and flags: set by the producers (NMEA parser, AVI readers).
    float fMaxGValue = 0; // never below 0
    float fMinGValue = 0; // never above 0
    int nMaxGIndex = -1;  // -1 while no G data
    int nMinGIndex = -1;
    bool bGps = false;    // GPS data was read
    bool bSenser = false; // G-sensor data was read

    int GetDataCount() const { return int(gpslist.size()); }

    // Inserts at `index` when 0 <= index < count, else appends. Returns the
    // new count, or -1 (and changes nothing) when `sample` is null.
    int InsertData(std::unique_ptr<GpsData> sample, int index);
    int InsertData(float latitude, float longitude, float speed, float direction, int index);
    // Removes that very sample; false when it is not in the list.
    // `freeData` has no effect: the list always owns its samples.
    bool DeleteData(const GpsData *sample, bool freeData);

    // A negative index means the last sample; past the end gives null.
    GpsData *GetGpsData(int index) const;
    GpsData *GetLastData() const;

    // Removes every sample and resets the extrema, indices and flags.
    void ClearAllData();

    // Appends samples up to `seconds` (a list holding G-sensor data only; the
    // list is never shortened). Each new sample keeps the last sample's
    // position with speed -1 and G values 0. Leaves extrema and flags alone.
    // `seconds` is bounded to 0..kMaxSeconds.
    void SyncVideoDuration(int seconds);

    // The extrema rule every producer applies after storing the G values of
    // the sample at `index`: all three axes feed one maximum and one minimum;
    // an index moves only when its extreme grows, or when the list holds
    // exactly one sample.
    void UpdateGExtrema(int index, float gx, float gy, float gz);

    bool IsGPSReady() const { return bGps; }
    bool IsGSensorReady() const { return bSenser; }
    float GetMaxGValue() const { return fMaxGValue; }
    float GetMinGValue() const { return fMinGValue; }
    int GetMaxGIndex() const { return nMaxGIndex; }
    int GetMinGIndex() const { return nMinGIndex; }

private:
    std::vector<std::unique_ptr<GpsData>> gpslist;
};
