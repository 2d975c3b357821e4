// Playback control: the play control bar's buttons and sliders, the start of
// a loaded recording, the 0.5 s time poll, the end of a video, and the
// telemetry of the recording shown.
#include "app/AppDelegate.h"

#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmLog.h"
#include "Utility/pmSettings.h"
#include "WaitingWindow/WaitingWindow.h"
#include "app/MainWindow.h"
#include "app/ScreenModeCommands.h"
#include "map/GSensorView.h"
#include "map/MapController.h"
#include "map/MapView.h"
#include "panels/FileListView.h"
#include "panels/PlayControlView.h"
#include "panels/ToolbarView.h"
#include "player/PlayerPair.h"
#include "player/VideoPlayerView.h"
#include "telemetry/GpsData.h"
#include "telemetry/GpsList.h"
#include "telemetry/TelemetryLoader.h"

#include <QtGlobal>

#include <cmath>
#include <utility>

// Also caches the pair's state in m_nPlayState, so every caller of getState refreshes it.
int AppDelegate::getState()
{
    m_nPlayState = m_players->getState();
    return m_nPlayState;
}

// ---- Loading and starting ---------------------------------------------------

void AppDelegate::handleLoadStateChanged()
{
    // A ready notice without a front recording has nothing to start.
    if (m_currectasset.isEmpty())
        return;
    // Only the first ready notice after a load sets m_bVideoLoading does the work; a repeat finds
    // the flag cleared and is ignored.
    if (!m_bVideoLoading) {
        pmWriteLog(QStringLiteral("AppDelegate::handleLoadStateChanged - twice open video OK, then pass it."));
        return;
    }
    m_bVideoLoading = false;
    pmWriteLog(QStringLiteral("AppDelegate::handleLoadStateChanged - open video OK!"));
    // The duration is read before onOpenGPSFile, which sizes the time slider and loads the
    // telemetry from it.
    mSelectedMovieDuration = m_players->getDuration();
    onOpenGPSFile();
    // Read and cleared in one step, so a pause asked for during this load never carries over to
    // the next one.
    if (std::exchange(m_bPauseWhenReady, false)) {
        // Paused while it opened: it stays paused at its start.
        m_players->onPause();
        m_players->seekToTime(0);
        checkPlayButtonState(true);
    } else {
        onButtonPlay();
    }
    // The length is known now.
    drawTime();
    pmEndWait();
}

void AppDelegate::movieLoadStateChanged(const Notification &notification)
{
    const QObject *view = notification.object.value<QObject *>();
    if (m_players->isFront(view)) {
        handleLoadStateChanged();
        m_players->relayoutFront();
        // The rear file of a pair is opened only here, after the front one is ready.
        xLoadPendingRear();
    } else if (m_players->isRear(view)) {
        m_players->relayoutRear();
        // The rear picture is moved to the front's time, and paused unless the front plays.
        xAlignRear();
    }
    // Any other view is one released before its notice came: nothing to do.
}

void AppDelegate::onFrontLoadFailed(const QString &path)
{
    pmWriteLog(QStringLiteral("AppDelegate - cannot play video : %1").arg(path));
    // Clears the load flags, so a later ready notice or pause does not act on this failed load.
    m_bVideoLoading = false;
    m_bPauseWhenReady = false;
    mSelectedMovieDuration = 0;
    checkPlayButtonState(true);
    playbarView->enableTimeSlider(false);
    // The map shows what it shows for a recording without telemetry.
    clearRecordingData();
    xEnableMapAfterLoad(false);
    pmEndWait();
}

void AppDelegate::onVideoEnd(const Notification &)
{
    movieDidEnd();
}

void AppDelegate::movieDidEnd()
{
    pmWriteLog(QStringLiteral("AppDelegate::movieDidEnd"));
    // With a count of 3, index 0 or 1 moves on and index 2 stops; an empty list always stops.
    if (m_nCurPlayIndex + 1 < mPlaylist.count())
        onButtonNext(false);
    else
        onStop();
}

// ---- Buttons ------------------------------------------------------------------

void AppDelegate::onPlayBarButtonClicked(const Notification &notification)
{
    // The notification's object holds the button id; any id not listed is ignored.
    switch (notification.object.toInt()) {
    case Notify::PlayBarPlay:
        onButtonPlay();
        break;
    case Notify::PlayBarPause:
        onButtonPause();
        break;
    case Notify::PlayBarNext:
        onButtonNext(true);
        break;
    case Notify::PlayBarPrev:
        onButtonPrev();
        break;
    case Notify::PlayBarMute:
        onButtonMute();
        break;
    case Notify::PlayBarSpeed:
        onButtonSpeed();
        break;
    case Notify::PlayBarFullScreen:
        onButtonPlayFullScreen();
        break;
    default:
        break;
    }
}

void AppDelegate::onButtonPlay()
{
    pmWriteLog(QStringLiteral("AppDelegate - onButtonPlay()"));
    const int selected = fileListView->getCurSel();
    // Without a player, a valid selection is opened as a double click would open it, and is
    // started from there.
    if (getState() == VideoPlayerView::StateNoPlayer && mPlaylist.count() > 0 && selected >= 0
        && selected < mPlaylist.count()) {
        dblClickFile(selected);
        return;
    }
    // false makes the bar show the playing state (checkPlayButtonState inverts its flag).
    checkPlayButtonState(false);
    onPlay();
}

void AppDelegate::onPlay()
{
    // An explicit play cancels a pause that was waiting for the load to finish.
    m_bPauseWhenReady = false;
    if (getState() == VideoPlayerView::StatePlaying)
        return;
    m_players->onPlay(m_fPlaySpeed);
}

void AppDelegate::onButtonPause()
{
    pmWriteLog(QStringLiteral("AppDelegate - onButtonPause()"));
    onPause();
}

void AppDelegate::onPause()
{
    // A pause during a load is remembered; handleLoadStateChanged then leaves the recording paused
    // at its start.
    if (m_bVideoLoading)
        m_bPauseWhenReady = true;
    const int state = getState();
    if (state == VideoPlayerView::StatePlaying || state == VideoPlayerView::StatePaused)
        m_players->onPause();
    // Only the pause of a playing recording refreshes the picture, time, slider and map.
    if (state == VideoPlayerView::StatePlaying)
        xShowPausedFrame();
}

void AppDelegate::xShowPausedFrame()
{
    // The rear picture goes to the front's moment, and the time, the slider,
    // the map and the G-sensor marker to the picture shown (what a snapshot
    // or a print takes).
    xAlignRear();
    drawTime();
    playbarView->setTimePosition(sliderValueFor(mSelectedMovieCurrentTime, mSelectedMovieDuration));
    m_mapController->mapGoTo();
}

// Returns true only when it paused a playing or loading recording. The play bar is set to the
// not-playing state in every case.
bool AppDelegate::pausePlayback()
{
    bool paused = false;
    if (getState() == VideoPlayerView::StatePlaying || m_bVideoLoading) {
        onButtonPause();
        paused = true;
    }
    playbarView->showPlayState(false);
    return paused;
}

void AppDelegate::onStop()
{
    // The player is paused, not released, so the recording stays loaded.
    m_players->onPause();
    mSelectedMovieCurrentTime = 0;
    onStopMessage();
}

void AppDelegate::onStopMessage()
{
    playbarView->resetPlayButton();
    playbarView->setTimePosition(0);
    drawTime();
    m_mapController->mapGoTo();
}

// The flag is inverted: true shows the not-playing state.
void AppDelegate::checkPlayButtonState(bool flag)
{
    playbarView->showPlayState(!flag);
}

void AppDelegate::resetCtrl()
{
    playbarView->setTimePosition(0);
    playbarView->setEventMark(-1);
    playbarView->resetPlayButton();
}

void AppDelegate::enableMediaButton(bool enable)
{
    playbarView->enableMediaButtons(enable);
    toolbarView->enableBackup(enable);
    // The output buttons also need a player, so they stay off while nothing is loaded.
    toolbarView->enableOutputButtons(enable && getState() != VideoPlayerView::StateNoPlayer);
}

void AppDelegate::onButtonPlayFullScreen()
{
    m_screenCommands->onButtonPlayFullScreen();
}

// ---- Sound and speed ----------------------------------------------------------

void AppDelegate::onButtonMute()
{
    m_bMute = !m_bMute;
    checkMute();
}

void AppDelegate::checkMute()
{
    m_players->setMuted(m_bMute);
}

void AppDelegate::setVolume(int step)
{
    // The step is clamped to 0..10 and scaled to 0.0..1.0: 8 gives 0.8, 12 gives 1.0, and -3 gives
    // 0.0.
    m_nVolume = qBound(0, step, 10);
    m_players->setVolume(m_nVolume / 10.0);
}

float AppDelegate::speedForFace(int faceIndex)
{
    // Faces 1 to 4 pick 1.5, 2, 0.25 and 0.5; face 0 and any other value play at normal speed.
    switch (faceIndex) {
    case 1:
        return 1.5f;
    case 2:
        return 2.0f;
    case 3:
        return 0.25f;
    case 4:
        return 0.5f;
    default:
        return 1.0f;
    }
}

void AppDelegate::onButtonSpeed()
{
    setPlaySpeed(speedForFace(playbarView->speedFace()));
}

void AppDelegate::setPlaySpeed(float rate)
{
    m_fPlaySpeed = rate;
    // During a load, the rate is stored on the views at once.
    if (m_bVideoLoading) {
        pmWriteLog(QStringLiteral("AppDelegate - setPlaySpeed() - Video is loading, then pass it."));
        // The view takes its stored rate once its picture is ready.
        m_players->setRate(rate);
        return;
    }
    // When paused or without a player, only m_fPlaySpeed changes; onPlay applies it at the next
    // start.
    if (getState() == VideoPlayerView::StatePlaying)
        m_players->setRate(rate);
}

// ---- Time -----------------------------------------------------------------------

void AppDelegate::onSliderChanged(const Notification &notification)
{
    // The slider's value travels as the object and its kind in userInfo. Any other kind is
    // ignored.
    const int value = notification.object.toInt();
    const QString type = notification.userInfo.value(Notify::kSliderType).toString();
    if (type == Notify::kSliderTypeVolume) {
        // The volume is saved before it is applied, so the setting follows every move of the
        // slider.
        pmSaveVolumeSetting(value);
        setVolume(value);
    } else if (type == Notify::kSliderTypeTime) {
        setCurrentMovieTime(value);
        drawIndicatorAtSlider();
        drawTime();
        m_mapController->mapGoTo();
    }
}

void AppDelegate::setCurrentMovieTime(double seconds)
{
    // A playing recording is held at rate 0 during the seek and restarted at the chosen speed
    // afterwards. A paused one stays paused.
    const bool playing = getState() == VideoPlayerView::StatePlaying;
    if (playing) {
        mSelectedMovieIsPlaying = false;
        m_players->setRate(0);
    }
    // Seeks go to whole seconds: 12.7 becomes 12.
    const double t = std::trunc(seconds);
    m_players->seekToTime(t);
    mSelectedMovieCurrentTime = t;
    if (playing) {
        m_players->setRate(m_fPlaySpeed);
        mSelectedMovieIsPlaying = true;
    }
}

void AppDelegate::checkMovieTime()
{
    if (getState() == VideoPlayerView::StatePlaying)
        onPlayTimerChange();
}

// Truncates to whole seconds: t 35.6 with d 30.2 gives 30, t -1 gives 0, and t 12.9 gives 12.
int AppDelegate::sliderValueFor(double t, double d)
{
    if (t > d)
        return int(d);
    if (t < 0)
        return 0;
    return int(t);
}

void AppDelegate::onPlayTimerChange()
{
    // The slider shows the previous tick's time, the text the current one.
    const double t = mSelectedMovieCurrentTime;
    const double d = mSelectedMovieDuration;
    // changeSeekTime refreshes mSelectedMovieCurrentTime through drawTime, after t was already
    // read for the slider.
    changeSeekTime(t);
    const int value = sliderValueFor(t, d);
    // The slider is set only when its value changes, so an unchanged second does not emit a new
    // position.
    if (playbarView->timePosition() != value)
        playbarView->setTimePosition(value);
    // mapGoTo moves the map and draws the G-sensor marker at the slider with
    // this second's values: one composition of the G-sensor picture a tick.
    m_mapController->mapGoTo();
}

void AppDelegate::drawTime()
{
    // Reads 0 when there is no front view; the text shows whole seconds only.
    mSelectedMovieCurrentTime = m_players->videoPlayView() ? m_players->getCurrentTime() : 0.0;
    playbarView->SetPlayTime(int(mSelectedMovieCurrentTime), int(mSelectedMovieDuration), true);
}

// The argument is ignored; the time is always read from the player again.
void AppDelegate::changeSeekTime(double)
{
    drawTime();
}

void AppDelegate::drawIndicatorAtSlider()
{
    // The marker goes to the slider's position with the sensor values the map controller holds.
    gsensorView->drawIndicator(playbarView->timeSliderPos(), m_mapController->sensorX(), m_mapController->sensorY(),
                               m_mapController->sensorZ());
}

// ---- Telemetry ----------------------------------------------------------------------

void AppDelegate::onOpenGPSFile()
{
    // The telemetry loader writes the "Start !" line of this load.
    const int n = TelemetryLoader::videoSeconds(mSelectedMovieDuration);
    // Under one second the slider is disabled and given a range of 1, so it never gets an empty
    // range.
    const bool timed = mSelectedMovieDuration >= 1;
    playbarView->enableTimeSlider(timed);
    playbarView->setTimeRange(timed ? n : 1);
    playbarView->setTimePosition(0);
    toolbarView->enableOutputButtons(true);

    // The loader fills the delegate's track and temporary data in place.
    TelemetryLoader loader(*m_poGpsList, *m_poGpsTempData);
    const TelemetryLoadResult result =
        loader.load(mPlaylist.getFilePathInPlaylist(m_nCurPlayIndex), mSelectedMovieDuration);
    m_nEventTime = result.eventTime;
    // Without a recording, the map, the G-sensor graph and the event mark keep what they showed.
    if (!result.hasRecording)
        return;
    m_nMotorType = qint16(result.motorType);
    xEnableMapAfterLoad(result.ok);
    if (result.ok) {
        if (m_nEventTime >= 0)
            playbarView->setEventMark(m_nEventTime);
        const float fullScale = m_mapController->xCreateSensorGraphic(m_nEventTime);
        gsensorView->setGensorGraphic(m_mapController->sensorBitmap(), m_nMotorType, fullScale);
        mapView->DrawPath(m_poGpsList.get());
        m_mapController->mapGoTo();
    } else {
        // Failed telemetry drops the event: the graph is drawn without one, and the map gets no
        // position or track.
        m_nEventTime = -1;
        const float fullScale = m_mapController->xCreateSensorGraphic(-1);
        gsensorView->setGensorGraphic(m_mapController->sensorBitmap(), m_nMotorType, fullScale);
        mapView->SetPosition(0, 0, 0, 0, -1);
        mapView->DrawPath(nullptr);
    }
    if (m_nEventTime < 0)
        playbarView->setEventMark(-1);
    // In map full screen, a map that is not online is sent through the full-map button's action
    // again.
    if (screenMode() == kScreenMapFull && mapView->GetMapState() != MapView::MapOnline)
        mapView->OnButtonFullMap();
    pmWriteLog(QStringLiteral("CSIVManagerDlg::OnOpenGpsFile() - End !"));
}

void AppDelegate::xEnableMapAfterLoad(bool ok)
{
    const bool gps = m_poGpsList->IsGPSReady();
    // After good telemetry, the map is loaded when it is offline or its document is not ready.
    // Without GPS it is always shown as having no GPS.
    if (ok) {
        bool online = false;
        if (!mapView->IsOnLine() || !mapView->IsMapDocReady()) {
            mapView->LoadMap();
            online = mapView->IsOnLine();
        } else {
            online = mapView->IsInternetConnected();
        }
        mapView->EnableMap(!gps ? MapView::MapNoGps : online ? MapView::MapOnline : MapView::MapOffline);
        return;
    }
    // After failed telemetry with an online map, the map state follows the internet connection,
    // and then the GPS data.
    if (mapView->IsOnLine()) {
        mapView->EnableMap(mapView->IsInternetConnected() ? (gps ? MapView::MapOnline : MapView::MapNoGps)
                                                          : MapView::MapOffline);
        return;
    }
    mapView->LoadMap();
    // When the map is still offline after loading but GPS data exists, its state is left as it
    // was.
    if (mapView->IsOnLine())
        mapView->EnableMap(gps ? MapView::MapOnline : MapView::MapNoGps);
    else if (!gps)
        mapView->EnableMap(MapView::MapNoGps);
}

void AppDelegate::clearRecordingData()
{
    m_poGpsList->ClearAllData();
    m_poGpsTempData->ResetData();
    m_nEventTime = -1;
    m_nMotorType = 0;
    playbarView->setTimePosition(0);
    playbarView->setEventMark(-1);
    gsensorView->setGensorGraphic(QImage(), 0, 0);
    mapView->SetPosition(0, 0, 0, 65535.0f, -1.0f);
    mapView->DrawPath(nullptr);
    // Output buttons stay off until onOpenGPSFile turns them on for the next recording.
    toolbarView->enableOutputButtons(false);
}

void AppDelegate::rebuildSensorGraph()
{
    // No graph is built without telemetry records or without G-sensor data; the panel keeps what
    // it showed.
    if (m_poGpsList->GetDataCount() == 0 || !m_poGpsList->IsGSensorReady())
        return;
    const float fullScale = m_mapController->xCreateSensorGraphic(m_nEventTime);
    gsensorView->setGensorGraphic(m_mapController->sensorBitmap(), m_nMotorType, fullScale);
    drawIndicatorAtSlider();
}

void AppDelegate::onMapViewReady(const Notification &)
{
    // The notification's contents are ignored; the map controller does the work.
    m_mapController->onMapViewReady();
}
