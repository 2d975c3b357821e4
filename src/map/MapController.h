#pragma once
// The controller's side of the map and G-sensor panels: it moves them to the
// current sample on every playback tick (mapGoTo), sends the track when the
// map page becomes ready (onMapViewReady), re-centres the map (onCenterMap)
// and draws the trace graph of a recording (xCreateSensorGraphic).
// AppDelegate owns one and delegates to it.

#include <QImage>

#include <functional>

class GSensorView;
class GpsList;
class MapView;

class MapController {
public:
    // `currentTime` gives the playback time in seconds, `sliderThumbX` the
    // time slider thumb's x (where the G-sensor marker goes).
    MapController(MapView *map, GSensorView *gsensor, std::function<double()> currentTime,
                  std::function<double()> sliderThumbX);

    // The samples of the recording shown (owned by the caller), or none.
    void setGpsList(const GpsList *list) { m_poGpsList = list; }

    void mapGoTo();
    void onMapViewReady();
    void onCenterMap();

    // Builds the trace graph of the list; -1 for no event mark. Returns the
    // full scale in G (0 and no graph without G-sensor data).
    float xCreateSensorGraphic(int eventSecond);
    // The graph last built; null when none.
    const QImage &sensorBitmap() const { return m_oSensorBitmap; }
    QImage getGSensorBitmap() const;

    int sensorX() const { return m_nSensorX; }
    int sensorY() const { return m_nSensorY; }
    int sensorZ() const { return m_nSensorZ; }

private:
    MapView *m_map;
    GSensorView *m_gsensor;
    std::function<double()> m_currentTime;
    std::function<double()> m_sliderThumbX;
    const GpsList *m_poGpsList = nullptr;
    QImage m_oSensorBitmap;
    int m_nSensorX = 0;
    int m_nSensorY = 0;
    int m_nSensorZ = 0;
};
