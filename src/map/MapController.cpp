/*
 * Drives the map and G-sensor panels from the recording's samples. On each call, mapGoTo looks up
 * the sample at the playback time. It passes that sample's position to the map, and its G values,
 * rounded to thousandths, to the G-sensor marker. onMapViewReady sends the track once the page has
 * loaded and then moves to the current sample; without ready GPS data it clears the position and
 * the track instead. xCreateSensorGraphic draws the three axis traces of the whole list into the
 * image kept in m_oSensorBitmap. The list comes from setGpsList and stays owned by the caller.
 */
#include "map/MapController.h"

#include "Utility/pmDraw.h"
#include "Utility/pmLog.h"
#include "map/GSensorView.h"
#include "map/MapFormat.h"
#include "map/MapView.h"
#include "telemetry/GpsList.h"
#include "telemetry/TelemetryLoader.h"

#include <QPainter>
#include <QPolygonF>

MapController::MapController(MapView *map, GSensorView *gsensor, std::function<double()> currentTime,
                             std::function<double()> sliderThumbX)
    : m_map(map)
    , m_gsensor(gsensor)
    , m_currentTime(std::move(currentTime))
    , m_sliderThumbX(std::move(sliderThumbX))
{
}

void MapController::mapGoTo()
{
    // Zeroed first so that, without a sample, the marker shows 0 on all three axes.
    m_nSensorX = m_nSensorY = m_nSensorZ = 0;
    const GpsData *sample = TelemetryLoader::getCurGpsData(m_poGpsList, m_currentTime());
    if (sample) {
        float latitude = sample->fLatitude;
        float longitude = sample->fLongitude;
        float speed = sample->fSpeed;
        float direction = sample->fDirection;
        double altitude = sample->dAltitude;
        if (latitude == 0 && longitude == 0) {
            // The placeholder sample's values: no position, speed 0, no
            // direction, and no altitude only when the sample has none.
            speed = 0;
            direction = -1;
            altitude = altitude >= 65535 ? 65535 : 0;
        }
        m_nSensorX = pmGToThousandths(sample->fGSensorX);
        m_nSensorY = pmGToThousandths(sample->fGSensorY);
        m_nSensorZ = pmGToThousandths(sample->fGSensorZ);
        m_map->SetPosition(latitude, longitude, speed, float(altitude), direction);
    } else {
        m_map->SetPosition(0, 0, 0, 0, -1);
    }
    // SetPosition has redrawn the part of the panel that shows the values.
    m_gsensor->drawIndicator(m_sliderThumbX(), m_nSensorX, m_nSensorY, m_nSensorZ);
}

void MapController::onMapViewReady()
{
    pmWriteLog(QStringLiteral("AppDelegate - onMapViewReady()"));
    // The page is requested again only while IsOnLine is false; LoadMap repeats the internet check
    // before loading.
    if (!m_map->IsOnLine())
        m_map->LoadMap();
    // DrawPath comes before mapGoTo, so the track reaches the page before the map is centred on
    // the current sample.
    if (m_poGpsList && m_poGpsList->IsGPSReady()) {
        m_map->DrawPath(m_poGpsList);
        mapGoTo();
    } else {
        m_map->SetPosition(0, 0, 0, 0, -1);
        m_map->DrawPath(nullptr);
    }
}

void MapController::onCenterMap()
{
    m_map->CenterLastLocation();
}

QImage MapController::getGSensorBitmap() const
{
    return m_gsensor->getGensorBitmap();
}

float MapController::xCreateSensorGraphic(int eventSecond)
{
    // Cleared first: the returns for no list, no samples or no G-sensor data leave sensorBitmap()
    // null.
    m_oSensorBitmap = QImage();
    const GpsList *list = m_poGpsList;
    if (!list || list->GetDataCount() == 0 || !list->IsGSensorReady())
        return 0;
    using namespace SensorGraph;
    QImage graph(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    graph.fill(Qt::transparent);
    QPainter painter(&graph);
    painter.drawImage(QPoint(0, 0), pmLoadAppImage(QStringLiteral("GSensorGraphic.png")));
    const int count = list->GetDataCount();
    // With a single sample no line can be drawn, so the graph is only its background image and the
    // full scale is 2 G.
    if (count < 2) {
        painter.end();
        m_oSensorBitmap = graph;
        return 2.0f;
    }
    // Example: min -0.5 G, max 1.2 G and 119 samples give fullScale 1.2, k = 2/1.2 ≈ 1.667 and
    // step 238/119 = 2 pixels per sample.
    const SensorGraphScale scale = pmSensorGraphScale(list->GetMinGValue(), list->GetMaxGValue(), count);
    // Graph y counts pixel rows upwards from the lower edge: row y is image
    // row (kHeight - 1 - y), whose centre is half a pixel further down.
    const auto toImage = [](float x, float yUp) { return QPointF(x, float(kHeight - 1) - yUp + 0.5f); };
    const QColor colors[] = { m_gsensor->getXAxisColor(), m_gsensor->getYAxisColor(), m_gsensor->getZAxisColor() };
    painter.setRenderHint(QPainter::Antialiasing);
    for (int a = 0; a < 3; ++a) {
        QPolygonF line;
        line.reserve(count + 1);
        for (int i = 0; i < count; ++i) {
            const GpsData *s = list->GetGpsData(i);
            const float g = a == 0 ? s->fGSensorX : a == 1 ? s->fGSensorY : s->fGSensorZ;
            // With k ≈ 1.667, g = 1.2 gives y = 1.2 × 15 × 1.667 + 31 = 61, image y 62 - 61 + 0.5
            // = 1.5 near the top; g = -1.2 gives image y 61.5 near the bottom.
            line.append(toImage(scale.step * float(i), pmSensorGraphY(g, scale.k)));
        }
        // Each trace ends on the centre line at the right edge, one point past the last sample.
        line.append(toImage(float(kWidth), float(kCentreY)));
        painter.setPen(QPen(colors[a], 1));
        painter.drawPolyline(line);
    }
    // The event mark is a red, non-antialiased column at trunc(step × eventSecond); step 2 and
    // second 30 put it at x = 60.
    if (eventSecond != -1) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor(Qt::red), 1));
        const int x = pmEventMarkX(scale.step, eventSecond);
        painter.drawLine(x, 0, x, kHeight - 1);
    }
    painter.end();
    m_oSensorBitmap = graph;
    return scale.fullScale;
}
