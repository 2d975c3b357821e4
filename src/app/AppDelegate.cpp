/*
 * Wires the main window's panels, the two players, the map controller and the output, settings and
 * screen-mode helpers together, and handles the application's lifecycle. The constructor builds
 * the helpers, installs the menu and keyboard actions and becomes host of the calendar, toolbar
 * and map panels. awakeFromNib then hooks application activation and quitting. On launch the state
 * is reset, notification observers are registered, and the start folder is scanned under the
 * waiting window. The result then goes to the library, folder monitor, calendar and playlist.
 * Panel requests arrive as host calls and are forwarded to the helper that handles them.
 */
#include "app/AppDelegate.h"

#include "Utility/AppSettings.h"
#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmLog.h"
#include "Utility/pmSettings.h"
#include "WaitingWindow/WaitingWindow.h"
#include "app/KeyboardActions.h"
#include "app/MainLayout.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/ScanNotice.h"
#include "app/ScreenModeCommands.h"
#include "app/SettingsCommands.h"
#include "library/RecordingDayIndex.h"
#include "map/GSensorView.h"
#include "map/MapController.h"
#include "map/MapView.h"
#include "map/pmInternet.h"
#include "monitor/FolderMonitor.h"
#include "monitor/SleepWatcher.h"
#include "output/OutputController.h"
#include "panels/CalendarView.h"
#include "panels/FileListView.h"
#include "panels/PlayControlView.h"
#include "panels/ToolbarView.h"
#include "player/PlayerPair.h"
#include "player/VideoPlayerView.h"
#include "telemetry/GpsData.h"
#include "telemetry/GpsList.h"
#include "telemetry/TelemetryLoader.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QTimer>

AppDelegate::AppDelegate(MainWindow *window, const QString &commandLineFolder)
    : m_window(window)
    , toolbarView(window->toolbarView())
    , playbarView(window->playbarView())
    , calendarView(window->calendarView())
    , fileListView(window->fileListView())
    , gsensorView(window->gsensorView())
    , mapView(window->mapView())
    , m_strCommandLineFolder(commandLineFolder.isEmpty() ? QString() : QDir::cleanPath(commandLineFolder))
    , m_poGpsList(std::make_unique<GpsList>())
    , m_poGpsTempData(std::make_unique<GpsData>())
{
    m_players = new PlayerPair(window->playerView(), window->playerView2(), this);
    connect(m_players, &PlayerPair::frontFailed, this, &AppDelegate::onFrontLoadFailed);
    connect(m_players, &PlayerPair::rearFailed, this, &AppDelegate::onRearLoadFailed);
    // The map controller reads the play position through these two lambdas: the selected movie's
    // current time and the time slider's position.
    m_mapController = std::make_unique<MapController>(
        mapView, gsensorView, [this] { return mSelectedMovieCurrentTime; },
        [this] { return double(playbarView->timeSliderPos()); });
    // The list stays owned by this object; the controller only receives its address.
    m_mapController->setGpsList(m_poGpsList.get());
    m_output = new OutputController(*this, this);
    m_dayIndex = new RecordingDayIndex(&mVideoLib, this);

    // Screen-mode commands query the player state and mute flag, unmute the players and recentre
    // the map through these callbacks.
    m_screenCommands = std::make_unique<ScreenModeCommands>(
        window,
        ScreenModeCommands::Playback { [this] { return getState(); }, [this] { return m_bMute; },
                                       [this] { m_players->setMuted(false); },
                                       [this] { m_mapController->onCenterMap(); } });
    m_settingsCommands = std::make_unique<SettingsCommands>(window, [this] { rebuildSensorGraph(); });
    // Menu actions in order: browse, close the main window (which quits), skin, language,
    // full-screen playback, about.
    window->setMenuBar(new MainMenu({ [this] { onButtonBrowse(); }, [this] { m_window->close(); },
                                      [this](int id) { skinMenuItemClicked(id); },
                                      [this](int position) { languageMenuItemClicked(position); },
                                      [this] { onButtonPlayFullScreen(); }, [this] { onMenuAbout(); } },
                                    window));
    new KeyboardActions(window, [this] { m_screenCommands->leaveFullScreen(); });

    calendarView->setHost(this);
    toolbarView->setHost(this);
    mapView->setHost(this);
    awakeFromNib();
}

AppDelegate::~AppDelegate()
{
    // Drops the notification observers and detaches this object as host of the panels before it
    // goes away.
    NotificationCenter::defaultCenter().removeObserver(this);
    m_window->removeEventFilter(this);
    calendarView->setHost(nullptr);
    toolbarView->setHost(nullptr);
    mapView->setHost(nullptr);
}

// ---- Start-up -------------------------------------------------------------

void AppDelegate::awakeFromNib()
{
    m_window->centralWidget()->setMinimumSize(MainWindow::kMinimumWidth, MainWindow::kMinimumHeight);
    m_window->centerOnScreen();
    // The filter lets eventFilter see the main window's close event.
    m_window->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            applicationDidBecomeActive();
    });
    connect(qApp, &QCoreApplication::aboutToQuit, this, &AppDelegate::applicationWillTerminate);
}

void AppDelegate::applicationWillFinishLaunching()
{
    // Every skin image is looked up through the current skin id: read it
    // before any panel loads its images.
    AppSettings::getSkinId();
}

void AppDelegate::applicationDidFinishLaunching()
{
    // The log was cleared when the process started (main), before anything
    // could write to it.
    pmWriteLog(QStringLiteral("-- Start Video Player! - AppDelegate."));
    pmWriteLog(QStringLiteral("Version : %1").arg(pmGetAppVersion()));
    pmWriteLog(pmIsInternetConnected()
                   ? QStringLiteral("applicationDidFinishLaunching - pmIsInternetConnected() - TRUE")
                   : QStringLiteral("applicationDidFinishLaunching - pmIsInternetConnected() - FALSE"));
    // initialData also calls startFolder, so the state and the scan use the same folder; the scan
    // runs only after observers are registered.
    initialData();
    buildVideoLibrary(startFolder());
}

QString AppDelegate::startFolder() const
{
    // A command-line folder takes precedence over the saved one; the saved one itself falls back
    // to the movies folder.
    return m_strCommandLineFolder.isEmpty() ? pmGetCurrentFolder() : m_strCommandLineFolder;
}

void AppDelegate::applicationDidBecomeActive()
{
    pmWriteLog(QStringLiteral("Application DidBecomeActive !"));
    pmWriteLog(QStringLiteral("AppDelegate::applicationDidBecomeActive, bFirstTimeActive = %1, isDualCameraMode = %2")
                   .arg(int(m_bFirstTimeActive))
                   .arg(int(isDualCameraMode())));
    // The window lays itself out at its first activation (or shortly after
    // being shown when the platform reports none).
    m_bFirstTimeActive = false;
}

void AppDelegate::initialData()
{
    // Resets playback to nothing selected: playlist indexes -1, stopped, unmuted, normal speed,
    // with the volume read from settings.
    m_bAllFile = false;
    m_nCurPlayIndex = -1;
    m_nCurPlayIndex2 = -1;
    m_nPlayState = 0;
    m_bMute = false;
    m_nVolume = pmGetVolumeSetting();
    m_fPlaySpeed = 1.0f;
    mCurFolder = startFolder();
    mSelectedMovieCurrentTime = 0;
    mSelectedMovieDuration = 0;
    m_nEventTime = -1;
    m_nMotorType = 0;
    // The screen mode, the pending layout size and the frame kept for
    // leaving full screen are the window's.
    m_bCheckFolder = false;
    m_bVideoLoading = false;
    m_b2VideoWindowEnable = false;
    m_bSwitchVideo = false;
    m_poGpsTempData->ResetData();
    m_poGpsList->ClearAllData();
    // registerObservers clears earlier registrations and watchSleep creates its watcher once, so
    // repeating initialData does not duplicate handlers.
    registerObservers();
    watchSleep();
    m_players->releaseFront();
    m_players->releaseRear();
}

void AppDelegate::registerObservers()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // Clearing first keeps each notification bound to a single handler even if this runs again.
    center.removeObserver(this);
    // Wraps a member handler into a callback capturing this object and the member pointer.
    const auto add = [&](const QString &name, void (AppDelegate::*handler)(const Notification &)) {
        center.addObserver(this, name, [this, handler](const Notification &n) { (this->*handler)(n); });
    };
    add(Notify::PlayBarButtonClickedNotification, &AppDelegate::onPlayBarButtonClicked);
    add(Notify::DoSliderChangedNotification, &AppDelegate::onSliderChanged);
    add(Notify::FileListViewDoubleClickNotification, &AppDelegate::onDblClickFile);
    add(Notify::FileListViewCheckBoxNotification, &AppDelegate::onCheckBoxNotification);
    add(Notify::MapViewReadyNotification, &AppDelegate::onMapViewReady);
    add(Notify::CalendarSelChangedNotification, &AppDelegate::onCalendarSelChanged);
    add(Notify::VideoEndNotification, &AppDelegate::onVideoEnd);
    add(Notify::VideoFileIsRemoved, &AppDelegate::onVideoFileRemoved);
    add(Notify::AVPlayerReadyToPlayNotification, &AppDelegate::movieLoadStateChanged);
}

// ---- Shutdown and power events ---------------------------------------------

void AppDelegate::watchSleep()
{
    if (m_sleepWatcher)
        return;
    m_sleepWatcher = new SleepWatcher(this);
    connect(m_sleepWatcher, &SleepWatcher::aboutToSleep, this, [this] {
        makeSleep();
        // The inhibitor is released only after makeSleep has paused playback.
        m_sleepWatcher->releaseInhibitor();
    });
    connect(m_sleepWatcher, &SleepWatcher::wokeUp, this, &AppDelegate::makeWake);
}

bool AppDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // Reacts only to the close event of the main window.
    if (watched == m_window && event->type() == QEvent::Close) {
        // Nothing can bring a windowless process back on this platform, and
        // a paused player keeps the card busy: closing the window quits.
        windowWillClose();
        // Queued, so quitting happens after the close event has been delivered.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    // The event is not consumed, so the window still closes.
    return QObject::eventFilter(watched, event);
}

void AppDelegate::windowWillClose()
{
    pmWriteLog(QStringLiteral("Window will be closed!!"));
    pausePlayback();
}

void AppDelegate::applicationWillTerminate()
{
    pmWriteLog(QStringLiteral("Application will be closed!"));
    // Index -1 selects no file, before the folder monitor and output are shut down.
    setCurPlaylistIndex(-1, false);
    stopMonitorFolder();
    m_output->shutdown();
}

void AppDelegate::makeSleep()
{
    pmWriteLog(QStringLiteral("AppDelegate::makeSleep - MAC will make sleep!"));
    // Pauses whenever any player exists or a video is still loading.
    if (getState() != VideoPlayerView::StateNoPlayer || m_bVideoLoading) {
        pausePlayback();
        pmWriteLog(QStringLiteral("AppDelegate::makeSleep - paused playback before sleep!"));
    }
}

void AppDelegate::makeWake()
{
    pmWriteLog(QStringLiteral("AppDelegate::makeWake - MAC will wake up!"));
}

// ---- Library --------------------------------------------------------------

bool AppDelegate::buildVideoLibrary(const QString &folder)
{
    pmWriteLog(QStringLiteral("AppDelegate::buildVideoLibrary - Start! - %1").arg(folder));
    // The scan runs off the GUI thread into a library of its own; the
    // controller's library changes on the GUI thread, in one step.
    QList<AMediaFile> found;
    bool pairs = false;
    QStringList folders;
    SkippedRecordings skipped;
    // Everything is captured by reference; the worker fills only these locals from its own
    // RecordingLibrary and Playlist, as pmRunWithWait requires.
    pmRunWithWait([&folder, &found, &pairs, &folders, &skipped] {
        RecordingLibrary scan;
        scan.searchFolder(folder);
        found = scan.videoLib();
        folders = scan.visitedFolders();
        skipped = scan.skippedRecordings();
        Playlist whole;
        whole.setPlaylist(scan.sortByFileDate());
        // Whether the scanned files form dual-camera pairs, worked out on the worker from the scan
        // sorted by file date.
        pairs = whole.checkDualCameraFolder();
    });
    // Applied on the GUI thread after pmRunWithWait has returned, in one step.
    mVideoLib.setVideoLib(found);
    m_bLibraryHasPairs = pairs;
    // Given both the scanned folder and the folders the scan visited.
    startMonitorFolder(folder, folders);
    pmWriteLog(QStringLiteral("AppDelegate::buildVideoLibrary - found video count = %1, bOK = %2")
                   .arg(mVideoLib.videoLib().size())
                   .arg(1));
    calendarView->VideoLibIsReady();
    checkLastVideoDate();
    rebuildPlaylist();
    if (!m_scanNotice)
        m_scanNotice = new ScanNotice(m_window->contentView());
    // An empty text when no recording was skipped.
    m_scanNotice->showNotice(skipped.total() > 0 ? pmSkippedRecordingsText(skipped) : QString());
    pmWriteLog(QStringLiteral("AppDelegate::buildVideoLibrary - End !"));
    return true;
}

void AppDelegate::onButtonBrowse()
{
    pmWriteLog(QStringLiteral("AppDelegate - onButtonBrowse()"));
    // The dialog starts in the saved folder, not in mCurFolder, which may be a command-line
    // folder.
    auto *dialog = new QFileDialog(m_window, QString(), pmGetCurrentFolder());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    // Window-modal and opened with open(), so this returns at once and the scan runs from
    // fileSelected.
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setObjectName(QStringLiteral("browseFolderDialog"));
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) {
        if (path.isEmpty())
            return;
        mCurFolder = QDir::cleanPath(path);
        buildVideoLibrary(mCurFolder);
        // Saved only after the scan; pmSaveCurrentFolder stores it only when the folder exists.
        pmSaveCurrentFolder(mCurFolder);
    });
    dialog->open();
}

// ---- Host calls of the panels ---------------------------------------------

bool AppDelegate::isMediaExistByDate(int year, int month, int day)
{
    return m_dayIndex->isMediaExistByDate(year, month, day);
}

void AppDelegate::showCalendar(bool show)
{
    // show false means all files are listed rather than those of the selected day.
    m_bAllFile = !show;
    // All days: the calendar folds up to its strip with the mode button and
    // the file list takes the freed height; the calendar unfolds again over
    // the file list.
    if (calendarView->isShrunk() == show) {
        const CalendarFoldFrames frames = foldCalendar(calendarView->geometry(), fileListView->geometry(), !show);
        calendarView->setGeometry(frames.calendar);
        fileListView->setGeometry(frames.fileList);
        calendarView->shrinkCalendarView(!show);
        fileListView->relayoutContents(frames.fileList.width(), frames.fileList.height());
    }
    // Rebuilt even when the layout did not change.
    rebuildPlaylist();
}

void AppDelegate::onButtonPrint()
{
    // This and the following menu and panel commands are forwarded unchanged to the helper that
    // handles them.
    m_output->onButtonPrint();
}

void AppDelegate::onButtonBackup()
{
    m_output->onButtonBackup();
}

void AppDelegate::onButtonCapture()
{
    m_output->onButtonCapture();
}

void AppDelegate::languageMenuItemClicked(int tag)
{
    m_settingsCommands->languageMenuItemClicked(tag);
}

void AppDelegate::aboutMenuItemClicked()
{
    m_settingsCommands->aboutMenuItemClicked();
}

void AppDelegate::onButtonMapFullScreen()
{
    m_screenCommands->onButtonMapFullScreen();
}

void AppDelegate::unitMenuItemClicked(int unit)
{
    m_settingsCommands->unitMenuItemClicked(unit);
}

void AppDelegate::skinMenuItemClicked(int tag)
{
    m_settingsCommands->skinMenuItemClicked(tag);
}

void AppDelegate::onMenuAbout()
{
    m_settingsCommands->onMenuAbout();
}

void AppDelegate::showFullScreen(bool flag)
{
    m_window->showFullScreen(flag);
}

QWidget *AppDelegate::outputParentWindow()
{
    return m_window;
}

QImage AppDelegate::getCurrentImage()
{
    return m_players->getCurrentImage();
}

QImage AppDelegate::getCurrentImage2()
{
    return m_players->getCurrentImage2();
}

std::optional<GpsData> AppDelegate::getCurGpsData()
{
    // Returns a copy of the sample matching the current movie time, or nullopt when none matches.
    if (const GpsData *sample = TelemetryLoader::getCurGpsData(m_poGpsList.get(), mSelectedMovieCurrentTime))
        return *sample;
    return std::nullopt;
}

QImage AppDelegate::getGSensorBitmap()
{
    return m_mapController->getGSensorBitmap();
}

int AppDelegate::getSpeedUnit()
{
    // The unit the map panel currently holds, not read from settings here.
    return mapView->getSpeedUnit();
}

QStringList AppDelegate::playlistPaths()
{
    QStringList paths;
    // One path per playlist entry, in playlist order.
    for (int i = 0; i < mPlaylist.count(); ++i)
        paths << mPlaylist.getFilePathInPlaylist(i);
    return paths;
}

// ---- Accessors --------------------------------------------------------------

QWidget *AppDelegate::playerView() const
{
    return m_players->playerView();
}

QWidget *AppDelegate::playerView2() const
{
    return m_players->playerView2();
}

VideoPlayerView *AppDelegate::videoPlayView() const
{
    return m_players->videoPlayView();
}

VideoPlayerView *AppDelegate::videoPlayView2() const
{
    return m_players->videoPlayView2();
}

int AppDelegate::screenMode() const
{
    return m_window->screenMode();
}

bool AppDelegate::isPlayTimerActive() const
{
    // False when the timer has never been created.
    return mCheckMovieTimeTimer && mCheckMovieTimeTimer->isActive();
}
