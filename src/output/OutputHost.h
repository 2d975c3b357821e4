#pragma once
// What the snapshot, print and backup commands need from the application
// controller. AppDelegate implements it; tests give fixed data.

#include <QImage>
#include <QStringList>

#include <optional>

class GpsData;
class QWidget;

class OutputHost {
public:
    virtual ~OutputHost() = default;

    // The main window: parent of the dialogs and of the folder chooser sheet.
    virtual QWidget *outputParentWindow() = 0;

    // A VideoPlayerView::PlayState: no player, playing or paused.
    virtual int getState() = 0;
    // Pauses playback if it plays and shows the play face on the play button.
    virtual bool pausePlayback() = 0;
    // Resumes playback.
    virtual void onButtonPlay() = 0;

    // A rear recording plays beside the front one.
    virtual bool has2Videos() = 0;
    // The frame the front (rear) view shows now, at full resolution; a null
    // image when there is none.
    virtual QImage getCurrentImage() = 0;
    virtual QImage getCurrentImage2() = 0;

    // A copy of the telemetry sample of the current playback second, if any.
    virtual std::optional<GpsData> getCurGpsData() = 0;
    // The G-sensor panel's picture, composed now.
    virtual QImage getGSensorBitmap() = 0;
    // The map panel's speed unit: 0 km/h, 1 mph.
    virtual int getSpeedUnit() = 0;

    // The file paths of the playlist, in order (a row number is an index).
    virtual QStringList playlistPaths() = 0;
    // The folder the library was built from.
    virtual QString libraryFolder() = 0;
};
