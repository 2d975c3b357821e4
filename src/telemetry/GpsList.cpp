/*
 * Keeps a recording's samples as owned pointers indexed by video second. Producers insert samples
 * and then call UpdateGExtrema for the sample whose G values they stored. SyncVideoDuration pads a
 * G-sensor-only list out to the video's length, and ClearAllData returns everything to its
 * starting state.
 */
#include "telemetry/GpsList.h"

#include <algorithm>

int GpsList::InsertData(std::unique_ptr<GpsData> sample, int index)
{
    if (!sample)
        return -1;
    // An index equal to the count, or any negative index, falls through to push_back, so -1 always
    // appends.
    if (index >= 0 && index < GetDataCount())
        gpslist.insert(gpslist.begin() + index, std::move(sample));
    else
        gpslist.push_back(std::move(sample));
    return GetDataCount();
}

int GpsList::InsertData(float latitude, float longitude, float speed, float direction, int index)
{
    auto sample = std::make_unique<GpsData>();
    sample->fLatitude = latitude;
    sample->fLongitude = longitude;
    sample->fSpeed = speed;
    sample->fDirection = direction;
    return InsertData(std::move(sample), index);
}

bool GpsList::DeleteData(const GpsData *sample, bool /*freeData*/)
{
    const auto it = std::find_if(gpslist.begin(), gpslist.end(), [sample](const auto &p) { return p.get() == sample; });
    if (!sample || it == gpslist.end())
        return false;
    gpslist.erase(it);
    return true;
}

GpsData *GpsList::GetGpsData(int index) const
{
    if (gpslist.empty())
        return nullptr;
    if (index < 0)
        return gpslist.back().get();
    if (index >= GetDataCount())
        return nullptr;
    return gpslist[size_t(index)].get();
}

GpsData *GpsList::GetLastData() const
{
    return gpslist.empty() ? nullptr : gpslist.back().get();
}

void GpsList::ClearAllData()
{
    gpslist.clear();
    fMaxGValue = 0;
    fMinGValue = 0;
    nMaxGIndex = -1;
    nMinGIndex = -1;
    bGps = false;
    bSenser = false;
}

void GpsList::SyncVideoDuration(int seconds)
{
    seconds = std::clamp(seconds, 0, kMaxSeconds);
    const int count = GetDataCount();
    // Nothing is added when the list already covers the duration or no G-sensor data was read; for
    // example, 3 samples and 10 seconds append 7.
    if (count >= seconds || !bSenser)
        return;
    const GpsData *last = GetLastData();
    const float latitude = last ? last->fLatitude : 0;
    const float longitude = last ? last->fLongitude : 0;
    gpslist.reserve(size_t(seconds));
    for (int i = count; i < seconds; ++i) {
        auto sample = std::make_unique<GpsData>();
        // On an empty list the fillers keep latitude 0, longitude 0 and speed 0, which marks them
        // as having no position.
        if (last) {
            sample->fLatitude = latitude;
            sample->fLongitude = longitude;
            sample->fSpeed = -1;
        }
        sample->setSensorValue(0.0f, 0.0f, 0.0f);
        gpslist.push_back(std::move(sample));
    }
}

void GpsList::UpdateGExtrema(int index, float gx, float gy, float gz)
{
    const float newMax = std::max({ fMaxGValue, gx, gy, gz });
    const float newMin = std::min({ fMinGValue, gx, gy, gz });
    // The extrema start at 0 and may already exceed the first sample's values, so the lone sample
    // takes both indices anyway: values 0.2, -0.1 and 0.5 give max 0.5 and min -0.1, both at index
    // 0.
    const bool single = GetDataCount() == 1;
    if (newMax > fMaxGValue || single)
        nMaxGIndex = index;
    if (newMin < fMinGValue || single)
        nMinGIndex = index;
    fMaxGValue = newMax;
    fMinGValue = newMin;
}
