#pragma once
// The application controller: one object, made with the main window, that
// holds the state shared by all panels (the recording library, the playlist,
// the players, the telemetry of the recording shown) and turns the panels'
// notifications into work. Each operation is a few lines that delegate to
// the library, the playlist, the telemetry loader, the map controller, the
// player pair, the output commands and the folder monitor.
//
// The operations are spread over files by subject: AppDelegate.cpp (start-up,
// shutdown, power events, the panels' host calls), AppDelegatePlaylist.cpp
// (playlist and selection), AppDelegatePlayback.cpp (playback control and the
// time poll), AppDelegateDual.cpp (two cameras) and AppDelegateMonitor.cpp
// (folder monitoring).

#include "library/RecordingLibrary.h"
#include "map/MapHost.h"
#include "output/OutputHost.h"
#include "panels/CalendarHost.h"
#include "panels/ToolbarHost.h"
#include "playlist/Playlist.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class CalendarView;
class FileListView;
class FolderMonitor;
class ScreenModeCommands;
class SettingsCommands;
class GSensorView;
class GpsData;
class GpsList;
class MainWindow;
class ScanNotice;
class MapController;
class MapView;
class OutputController;
class PlayControlView;
class PlayerPair;
class RecordingDayIndex;
class SleepWatcher;
class QTimer;
class ToolbarView;
class VideoPlayerView;
struct FolderEvent;
struct Notification;

class AppDelegate : public QObject, public CalendarHost, public ToolbarHost, public MapHost, public OutputHost {
    Q_OBJECT
public:
    // `commandLineFolder`, when not empty, is the library folder of this run
    // in place of the saved one; it is never saved.
    AppDelegate(MainWindow *window, const QString &commandLineFolder = QString());
    ~AppDelegate() override;

    // ---- Start-up, shutdown and power events -------------------------------
    void awakeFromNib();
    // Reads the skin id, which every skin image depends on: call it before
    // the window and its panels are built.
    static void applicationWillFinishLaunching();
    void applicationDidFinishLaunching();
    void applicationDidBecomeActive();
    void applicationWillTerminate();
    void windowWillClose();
    void makeSleep();
    void makeWake();
    void initialData();

    // The folder this run starts from: the command line's, else the saved one.
    QString startFolder() const;

    // ---- Library --------------------------------------------------------------
    bool buildVideoLibrary(const QString &folder);
    void onButtonBrowse() override;

    // ---- Playlist and selection ----------------------------------------------
    // Rebuilds the playlist from the library (or takes `prepared`, a list
    // already rebuilt off the GUI thread) and resets the panels to it.
    void rebuildPlaylist(const Playlist *prepared = nullptr);
    void setCurPlaylistIndex(int index, bool autoPlay);
    int getCurPlayIndex() const { return m_nCurPlayIndex; }
    // Plain list operations, part of the controller's interface.
    QString getFilePathInPlaylist(int index) const { return mPlaylist.getFilePathInPlaylist(index); }
    void clearPlayList() { mPlaylist.clearPlayList(); }
    void insertObject(const AMediaFile &media, int inPlaylistAtIndex)
    {
        mPlaylist.insertObject(media, inPlaylistAtIndex);
    }
    void setPlaylist(const QList<AMediaFile> &array) { mPlaylist.setPlaylist(array); }
    void dblClickFile(int index);
    void onButtonNext(bool flag);
    void onButtonPrev();
    void onUpdateTitle(int flag);
    void checkLastVideoDate();
    bool isAllMediaExist() const { return mPlaylist.isAllMediaExist(); }

    // ---- Playback control -----------------------------------------------------
    int getState() override;
    void handleLoadStateChanged();
    void movieDidEnd();
    void onButtonPlay() override;
    void onButtonPause();
    void onPlay();
    void onPause();
    void onStop();
    bool pausePlayback() override;
    void onButtonMute();
    void checkMute();
    void setVolume(int step);
    void onButtonSpeed();
    void setPlaySpeed(float rate);
    void setCurrentMovieTime(double seconds);
    void checkMovieTime();
    void onPlayTimerChange();
    void drawTime();
    void changeSeekTime(double seconds);
    void checkPlayButtonState(bool flag);
    void resetCtrl();
    void onStopMessage();
    void enableMediaButton(bool enable);
    void onButtonPlayFullScreen();
    // The speed of a face index of the speed button.
    static float speedForFace(int faceIndex);

    // ---- Telemetry of the recording shown ------------------------------------
    void onOpenGPSFile();
    // Rebuilds the G-sensor graph of the loaded telemetry (with the event
    // second), hands it to the G-sensor panel with the motor type and redraws
    // the marker at the time slider's position; nothing without G-sensor data.
    void rebuildSensorGraph();
    // Drops the telemetry of the recording shown and puts the panels that
    // show it in their state without a recording: the time slider at 0
    // without an event mark, no G-sensor graph, no track or position on the
    // map, no snapshot and no print.
    void clearRecordingData();

    // ---- Two cameras ----------------------------------------------------------
    int checkDualCameraFileType(int index) const { return mPlaylist.checkDualCameraFileType(index); }
    int getAnotherCameraFile(int index) const { return mPlaylist.getAnotherCameraFile(index); }
    bool checkDualCameraFolder();
    void enable2VideoWindow(bool flag);
    bool isDualCameraMode() const { return m_b2VideoWindowEnable; }
    bool has2Videos() override;
    void setCurPlaylistIndex2(int index, bool autoPlay);
    void dualSelectFile(int index);
    bool dualNextFile(bool forward, bool wrap);
    void switchVideoWindow(bool flag);
    void onButtonWindowSwitch() override;
    int getSwitchButtonPosition() override;

    // ---- Folder monitoring ----------------------------------------------------
    // Watches the library folder and the folders below it the scan visited.
    void startMonitorFolder(const QString &folder, const QStringList &subFolders = {});
    void stopMonitorFolder();
    void pathWatcher(FolderMonitor *watcher, const FolderEvent &event);
    void onMonitorFolder();
    // Removes the recordings whose files are gone from the library, so that
    // the calendar marks only days that still hold one.
    void dropVanishedRecordings();
    // Where the folder watch reads the mounted volumes from (the system's
    // mount table unless set), also for a watch made later.
    void setMountList(std::function<QStringList()> mountList);
    // Runs first in the folder check's file work, on the thread that does
    // it (tests hold the work there).
    void setFolderCheckProbe(std::function<void()> probe) { m_folderCheckProbe = std::move(probe); }

    // ---- Notification handlers -----------------------------------------------
    void onPlayBarButtonClicked(const Notification &notification);
    void onSliderChanged(const Notification &notification);
    void onDblClickFile(const Notification &notification);
    void onCheckBoxNotification(const Notification &notification);
    void onMapViewReady(const Notification &notification);
    void onCalendarSelChanged(const Notification &notification);
    void onVideoEnd(const Notification &notification);
    void onVideoFileRemoved(const Notification &notification);
    void movieLoadStateChanged(const Notification &notification);

    // ---- Host calls of the panels ---------------------------------------------
    bool isMediaExistByDate(int year, int month, int day) override;
    void showCalendar(bool show) override;
    void onButtonPrint() override;
    void onButtonBackup() override;
    void onButtonCapture() override;
    void languageMenuItemClicked(int tag) override;
    void aboutMenuItemClicked() override;
    void onButtonMapFullScreen() override;
    void unitMenuItemClicked(int unit) override;
    void skinMenuItemClicked(int tag);
    void onMenuAbout();
    // Part of the controller's interface; the screen-mode commands call the
    // window's own.
    void showFullScreen(bool flag);
    QWidget *outputParentWindow() override;
    QImage getCurrentImage() override;
    QImage getCurrentImage2() override;
    std::optional<GpsData> getCurGpsData() override;
    QImage getGSensorBitmap() override;
    int getSpeedUnit() override;
    QStringList playlistPaths() override;
    QString libraryFolder() override { return mCurFolder; }

    // ---- Accessors ----------------------------------------------------------
    MainWindow *window() const { return m_window; }
    const QList<AMediaFile> &videoLib() const { return mVideoLib.videoLib(); }
    const QList<AMediaFile> &playlist() const { return mPlaylist.playlist(); }
    double selectedMovieDuration() const { return mSelectedMovieDuration; }
    // Part of the controller's interface.
    void setSelectedMovieDuration(double seconds) { mSelectedMovieDuration = seconds; }
    double selectedMovieCurrentTime() const { return mSelectedMovieCurrentTime; }
    QWidget *playerView() const;
    QWidget *playerView2() const;
    VideoPlayerView *videoPlayView() const;
    VideoPlayerView *videoPlayView2() const;
    // Part of the controller's interface.
    QUrl currectasset() const { return m_currectasset; }
    QUrl currectasset2() const { return m_currectasset2; }
    FolderMonitor *folderMonitor() const { return _events; }
    SleepWatcher *sleepWatcher() const { return m_sleepWatcher; }
    const GpsList *gpsList() const { return m_poGpsList.get(); }
    int curPlayIndex2() const { return m_nCurPlayIndex2; }
    bool isVideoLoading() const { return m_bVideoLoading; }
    float playSpeed() const { return m_fPlaySpeed; }
    int volume() const { return m_nVolume; }
    int eventTime() const { return m_nEventTime; }
    bool isAllFile() const { return m_bAllFile; }
    bool isSwitchVideo() const { return m_bSwitchVideo; }
    int screenMode() const;
    bool isPlayTimerActive() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void registerObservers();
    // Pause before the system sleeps; nothing on waking.
    void watchSleep();
    void createPlayTimer();
    void dropPlayTimer();
    // The time slider's value for the playback poll: t clamped to 0..d.
    static int sliderValueFor(double t, double d);
    void drawIndicatorAtSlider();
    // The front (rear) view could not open its recording.
    void onFrontLoadFailed(const QString &path);
    void onRearLoadFailed(const QString &path);
    PlaylistFilter currentFilter() const;
    // onOpenGPSFile's map steps for both branches.
    void xEnableMapAfterLoad(bool ok);
    // The rear file of a pair opens once the front one is ready (opening a
    // file holds the GUI thread, which the other player's picture set-up
    // waits for), and then starts where the front one is.
    void xLoadPendingRear();
    void xAlignRear();
    // After a pause of a playing recording.
    void xShowPausedFrame();

    // Panels (owned by the window).
    MainWindow *m_window = nullptr;
    ScanNotice *m_scanNotice = nullptr; // owned by the window's content view
    ToolbarView *toolbarView = nullptr;
    PlayControlView *playbarView = nullptr;
    CalendarView *calendarView = nullptr;
    FileListView *fileListView = nullptr;
    GSensorView *gsensorView = nullptr;
    MapView *mapView = nullptr;

    QString m_strCommandLineFolder;

    RecordingLibrary mVideoLib;
    QString mCurFolder;
    Playlist mPlaylist;
    int m_nCurPlayIndex = -1;
    int m_nCurPlayIndex2 = -1;
    int m_nPendingRearIndex = -1;
    bool m_bAllFile = false;
    int m_nPlayState = 0;
    bool m_bMute = false;
    float m_fPlaySpeed = 1.0f;
    int m_nVolume = 8;
    double mSelectedMovieDuration = 0;
    double mSelectedMovieCurrentTime = 0;
    // Part of the controller's interface: whether the recording shown plays.
    bool mSelectedMovieIsPlaying = false;
    QTimer *mCheckMovieTimeTimer = nullptr;
    bool m_bVideoLoading = false;
    // A pause asked for while the recording opens, honoured once it is ready.
    bool m_bPauseWhenReady = false;
    QUrl m_currectasset;
    QUrl m_currectasset2;
    PlayerPair *m_players = nullptr;
    bool m_b2VideoWindowEnable = false;
    // The library holds at least one front/rear pair: the two-camera mode
    // follows the folder, not the day or the categories shown.
    bool m_bLibraryHasPairs = false;
    bool m_bSwitchVideo = false;
    std::unique_ptr<GpsList> m_poGpsList;
    std::unique_ptr<GpsData> m_poGpsTempData;
    int m_nEventTime = -1;
    qint16 m_nMotorType = 0;
    bool m_bCheckFolder = false;
    FolderMonitor *_events = nullptr;
    SleepWatcher *m_sleepWatcher = nullptr;
    std::function<QStringList()> m_mountList;
    std::function<void()> m_folderCheckProbe;

    std::unique_ptr<MapController> m_mapController;
    RecordingDayIndex *m_dayIndex = nullptr;
    OutputController *m_output = nullptr;
    // Full screen, and the language, skin, unit and about commands.
    std::unique_ptr<ScreenModeCommands> m_screenCommands;
    std::unique_ptr<SettingsCommands> m_settingsCommands;

    // The first activation lays the window out.
    bool m_bFirstTimeActive = true;
};
