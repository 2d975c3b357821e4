#pragma once
// A controller stand-in for the output tests: fixed frames, sample, G-sensor
// picture and playlist, and a record of pause and play requests.

#include "output/OutputHost.h"
#include "telemetry/GpsData.h"

#include <QColor>
#include <QPainter>
#include <QWidget>

struct FakeOutputHost : OutputHost {
    QWidget *window = nullptr;
    int state = 2;
    int pauses = 0;
    int plays = 0;
    bool twoVideos = false;
    QImage front, rear, gsensor;
    std::optional<GpsData> sample;
    int speedUnit = 0;
    QStringList playlist;
    QString library;

    // A sample at the Eiffel Tower with the given motion and height.
    static GpsData sampleAt(float speed, float direction, double altitude)
    {
        GpsData sample;
        sample.fLatitude = 48.85837f;
        sample.fLongitude = 2.294481f;
        sample.fSpeed = speed;
        sample.fDirection = direction;
        sample.dAltitude = altitude;
        return sample;
    }

    QWidget *outputParentWindow() override { return window; }
    int getState() override { return state; }
    bool pausePlayback() override
    {
        ++pauses;
        if (state != 2)
            return false;
        state = 3;
        return true;
    }
    void onButtonPlay() override
    {
        ++plays;
        state = 2;
    }
    bool has2Videos() override { return twoVideos; }
    QImage getCurrentImage() override { return front; }
    QImage getCurrentImage2() override { return rear; }
    std::optional<GpsData> getCurGpsData() override { return sample; }
    QImage getGSensorBitmap() override { return gsensor; }
    int getSpeedUnit() override { return speedUnit; }
    QStringList playlistPaths() override { return playlist; }
    QString libraryFolder() override { return library; }
};

// The four quadrant colours of quadrantImage, top-left, top-right,
// bottom-left, bottom-right, for the front (0) and rear (1) camera.
inline QColor quadrantColor(int camera, int quadrant)
{
    static const QColor colors[2][4] = { { Qt::red, Qt::green, Qt::blue, Qt::yellow },
                                         { Qt::cyan, Qt::magenta, Qt::white, QColor(255, 128, 0) } };
    return colors[camera][quadrant];
}

inline QImage quadrantImage(int width, int height, int camera)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    const int w = width / 2, h = height / 2;
    p.fillRect(0, 0, w, h, quadrantColor(camera, 0));
    p.fillRect(w, 0, width - w, h, quadrantColor(camera, 1));
    p.fillRect(0, h, w, height - h, quadrantColor(camera, 2));
    p.fillRect(w, h, width - w, height - h, quadrantColor(camera, 3));
    return image;
}

// Colours compare within a tolerance (JPEG, scaling).
inline bool closeColor(QColor a, QColor b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}
