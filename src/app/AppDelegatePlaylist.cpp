// The playlist and the current selection: rebuilding the list the file list
// panel shows, loading one recording into the front player, next, previous
// and double click.
#include "app/AppDelegate.h"

#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmLog.h"
#include "app/MainWindow.h"
#include "library/pmFile.h"
#include "panels/CalendarView.h"
#include "panels/FileListView.h"
#include "panels/PlayControlView.h"
#include "player/PlayerPair.h"
#include "player/VideoPlayerView.h"

#include <QTimer>

// Reads the filter from the panels: the calendar's selected day, the all-files flag and the file
// list's four kind check boxes. The day is whatever QDate the calendar's three numbers make, so a
// day the calendar cannot report comes out as an invalid date.
PlaylistFilter AppDelegate::currentFilter() const
{
    PlaylistFilter filter;
    qint16 year = 0, month = 0, day = 0;
    calendarView->GetSelectDay(year, month, day);
    filter.selectedDay = QDate(year, month, day);
    filter.bAllFile = m_bAllFile;
    filter.bShowNormal = fileListView->isShowNormalFile();
    filter.bShowEvent = fileListView->isShowEventFile();
    filter.bShowParking = fileListView->isShowParkingFile();
    filter.bShowAdventure = fileListView->isShowAdventureFile();
    return filter;
}

// Empties the playlist and unloads the players, then fills it again. A list the caller prepared is
// taken as it is, without the current filter; otherwise the library is sorted by file date and
// filtered by currentFilter(). The file list panel is rebuilt from the result and the play
// controls are reset, with the time slider disabled.
void AppDelegate::rebuildPlaylist(const Playlist *prepared)
{
    const QList<AMediaFile> sorted = mVideoLib.sortByFileDate();
    mPlaylist.clearPlayList();
    pmWriteLog(QStringLiteral("AppDelegate::rebuildPlaylist - Start - Ready to call setCurPlaylistIndex:-1"));
    // Index -1 releases the front player without opening anything, so no recording of the old list
    // stays loaded.
    setCurPlaylistIndex(-1, false);
    if (isDualCameraMode())
        setCurPlaylistIndex2(-1, false);
    pmWriteLog(QStringLiteral("AppDelegate::rebuildPlaylist - Ready to check if a video exist"));
    if (prepared)
        mPlaylist.setPlaylist(prepared->playlist());
    else
        mPlaylist.rebuildPlaylist(sorted, currentFilter());
    fileListView->buildFileList(mPlaylist.playlist());
    checkDualCameraFolder();

    clearRecordingData();
    resetCtrl();
    drawTime();
    // The media buttons are enabled only while the new list has at least one entry.
    enableMediaButton(mPlaylist.count() > 0);
    playbarView->enableTimeSlider(false);
    pmWriteLog(QStringLiteral("AppDelegate::rebuildPlaylist - video count = %1").arg(mPlaylist.count()));
}

// Releases the current recording and resets its time, duration and loading flags, then opens the
// entry at `index` in a new front player at the current speed. With 3 entries, indexes 0 to 2 load
// a file; -1 or 3 only clear. The index is stored before the file is checked, so it holds even
// when the file is missing.
void AppDelegate::setCurPlaylistIndex(int index, bool autoPlay)
{
    Q_UNUSED(autoPlay); // a loaded recording always starts by itself
    const int count = mPlaylist.count();
    mSelectedMovieCurrentTime = 0;
    // The new recording's length is known once it is ready.
    mSelectedMovieDuration = 0;
    // The loaded asset is cleared together with the front player it belongs to.
    if (m_players->videoPlayView()) {
        m_players->releaseFront();
        m_currectasset.clear();
    }
    m_bVideoLoading = false;
    m_bPauseWhenReady = false;
    // Nothing of the recording shown before stays on the panels.
    clearRecordingData();

    pmWriteLog(QStringLiteral("setCurPlaylistIndex() - index = %1").arg(index));
    m_nCurPlayIndex = index;
    if (index >= 0 && index < count) {
        const QString path = mPlaylist.getFilePathInPlaylist(index);
        // For a file missing on disk nothing is opened, and the return also skips the timer and
        // volume steps below.
        if (!pmFileExists(path)) {
            // The folder check rebuilds the playlist without it.
            NotificationCenter::defaultCenter().post(Notify::VideoFileIsRemoved);
            return;
        }
        pmWriteLog(QStringLiteral("AppDelegate - ready to open video : %1").arg(path));
        m_bVideoLoading = true;
        m_currectasset = mPlaylist.playlist().at(index).URL();
        m_players->createFront(m_currectasset, m_fPlaySpeed);
        mSelectedMovieIsPlaying = true;
    }
    // The 500 ms time check runs only while a recording is loaded.
    if (m_currectasset.isEmpty())
        dropPlayTimer();
    else
        createPlayTimer();
    // The once-per-load work (duration, telemetry, play) waits for the
    // front view's ready notice: the duration is known only then.
    setVolume(m_nVolume);
    checkMute();
    drawTime();
    pmWriteLog(QStringLiteral("Set movie to movie view !"));
    pmWriteLog(QStringLiteral("setCurPlaylistIndex() - end !"));
}

// Makes the polling timer once; a second call while it exists does nothing. The timer fires
// checkMovieTime every 500 ms and belongs to the delegate as its parent.
void AppDelegate::createPlayTimer()
{
    if (mCheckMovieTimeTimer)
        return;
    mCheckMovieTimeTimer = new QTimer(this);
    mCheckMovieTimeTimer->setInterval(500);
    connect(mCheckMovieTimeTimer, &QTimer::timeout, this, &AppDelegate::checkMovieTime);
    mCheckMovieTimeTimer->start();
}

// Deleting a null pointer does nothing, so this may run without a timer; resetting the pointer
// lets createPlayTimer make a new one.
void AppDelegate::dropPlayTimer()
{
    delete mCheckMovieTimeTimer;
    mCheckMovieTimeTimer = nullptr;
}

// Loads the double-clicked row, through the dual-camera path when both cameras are in use, and
// then marks it in the list.
void AppDelegate::dblClickFile(int index)
{
    if (isDualCameraMode())
        dualSelectFile(index);
    else
        setCurPlaylistIndex(index, true);
    // A vanished file rebuilt the list meanwhile: the row means nothing now.
    if (m_nCurPlayIndex != index && !(isDualCameraMode() && m_nCurPlayIndex2 == index))
        return;
    // An empty asset means nothing was opened, so no play mark is drawn.
    if (m_currectasset.isEmpty())
        return;
    fileListView->showPlayMark(index);
    if (getState() == VideoPlayerView::StatePlaying)
        playbarView->showPlayState(true);
}

// Moves to the entry after the current one; with none loaded, the list's selection is the starting
// point. A negative result from nextPlaylistIndex means there is no next entry, and then nothing
// changes. In dual-camera mode, the index only tests that a next entry exists, and `flag` is
// passed on to dualNextFile.
void AppDelegate::onButtonNext(bool flag)
{
    const int count = mPlaylist.count();
    int cur = m_nCurPlayIndex;
    if (cur < 0)
        cur = fileListView->getCurSel();
    const int next = Playlist::nextPlaylistIndex(cur, count);
    if (next < 0)
        return;
    resetCtrl();
    mSelectedMovieCurrentTime = 0;
    if (isDualCameraMode())
        dualNextFile(true, flag);
    else
        setCurPlaylistIndex(next, true);
    onUpdateTitle(0);
}

// The previous-entry counterpart of onButtonNext; in dual-camera mode it always passes true as
// dualNextFile's second argument.
void AppDelegate::onButtonPrev()
{
    const int count = mPlaylist.count();
    int cur = m_nCurPlayIndex;
    if (cur < 0)
        cur = fileListView->getCurSel();
    const int prev = Playlist::prevPlaylistIndex(cur, count);
    if (prev < 0)
        return;
    resetCtrl();
    if (isDualCameraMode())
        dualNextFile(false, true);
    else
        setCurPlaylistIndex(prev, true);
    onUpdateTitle(0);
}

// Selects the current row and sets the play button from the player's state. Playing and paused
// always select with true; any other state does so only when `flag` is 1. When nothing is loaded
// (index -1), nothing changes.
void AppDelegate::onUpdateTitle(int flag)
{
    if (m_nCurPlayIndex == -1)
        return;
    switch (getState()) {
    case VideoPlayerView::StatePlaying:
        fileListView->setCurSel(m_nCurPlayIndex, true);
        playbarView->showPlayState(true);
        break;
    case VideoPlayerView::StatePaused:
        fileListView->setCurSel(m_nCurPlayIndex, true);
        drawTime();
        playbarView->showPlayState(false);
        break;
    default:
        fileListView->setCurSel(m_nCurPlayIndex, flag == 1);
        playbarView->showPlayState(false);
        break;
    }
}

void AppDelegate::checkLastVideoDate()
{
    // Recordings dated outside the calendar's years stay reachable through
    // all days; the day shown is the newest the calendar can select.
    const QDate day = Playlist::lastVideoDate(mVideoLib.sortByFileDate(), CalendarView::acceptsDay);
    // An invalid date, as when no recording qualifies, leaves the calendar as it is.
    if (day.isValid())
        calendarView->SetActivateDay(day.year(), day.month(), day.day());
}

// ---- Notification handlers of the playlist --------------------------------

void AppDelegate::onDblClickFile(const Notification &notification)
{
    // The notification's object carries the row index; QVariant::toInt gives 0 for a value that is
    // not a number.
    dblClickFile(notification.object.toInt());
}

void AppDelegate::onCheckBoxNotification(const Notification &)
{
    // Any change of a kind check box filters the list again from the start, which also unloads the
    // current recording.
    rebuildPlaylist();
}

void AppDelegate::onCalendarSelChanged(const Notification &)
{
    // A new calendar day rebuilds the list in the same way.
    rebuildPlaylist();
}
