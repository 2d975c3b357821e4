// Two cameras: the front/rear pairs of the playlist, the second video area
// and stepping through the playlist by pairs.
#include "app/AppDelegate.h"

#include "Utility/pmLog.h"
#include "app/MainLayout.h"
#include "app/MainWindow.h"
#include "library/pmCameraFile.h"
#include "library/pmFile.h"
#include "panels/FileListView.h"
#include "panels/ToolbarView.h"
#include "player/PlayerPair.h"
#include "player/VideoPlayerView.h"

bool AppDelegate::checkDualCameraFolder()
{
    pmWriteLog(QStringLiteral("AppDelegate::checkDualCameraFolder"));
    // Decided by the whole library, so that the layout does not change
    // with the day or the categories shown.
    const bool dual = m_bLibraryHasPairs;
    enable2VideoWindow(dual);
    return dual;
}

void AppDelegate::enable2VideoWindow(bool flag)
{
    pmWriteLog(QStringLiteral("AppDelegate::enable2VideoWindow = %1").arg(int(flag)));
    if (m_bSwitchVideo)
        switchVideoWindow(false);
    const bool changed = flag != m_b2VideoWindowEnable;
    m_b2VideoWindowEnable = flag;
    m_players->setDualMode(flag);
    m_window->setDualCameraMode(flag);
    toolbarView->showWindowSwitch(flag);
    const QSize size = m_window->layoutSize();
    if (changed && size.width() != 0 && size.height() != 0)
        m_window->relayout(size.width(), size.height());
}

bool AppDelegate::has2Videos()
{
    return m_players->has2Videos();
}

void AppDelegate::setCurPlaylistIndex2(int index, bool autoPlay)
{
    Q_UNUSED(autoPlay); // a loaded recording always starts by itself
    m_nPendingRearIndex = -1;
    m_players->releaseRear();
    m_currectasset2.clear();
    m_nCurPlayIndex2 = index;
    const QString path = mPlaylist.getFilePathInPlaylist(index);
    if (path.isEmpty() || !pmFileExists(path))
        return;
    pmWriteLog(QStringLiteral("AppDelegate - ready to open video 2 : %1").arg(path));
    m_currectasset2 = mPlaylist.playlist().at(index).URL();
    // Muted, and its end never moves on to the next recording: the front
    // video drives the pair.
    m_players->createRear(m_currectasset2, m_fPlaySpeed);
    toolbarView->enableWindowSwitch(true);
}

void AppDelegate::onRearLoadFailed(const QString &path)
{
    // The front video plays on alone, in the large area.
    pmWriteLog(QStringLiteral("AppDelegate - cannot play video 2 : %1").arg(path));
    const int failed = m_nCurPlayIndex2;
    m_players->releaseRear();
    m_currectasset2.clear();
    m_nCurPlayIndex2 = -1;
    switchVideoWindow(false);
    toolbarView->enableWindowSwitch(false);
    if (failed >= 0 && fileListView->getPlayMark() == failed)
        fileListView->showPlayMark(m_nCurPlayIndex);
}

void AppDelegate::dualSelectFile(int index)
{
    const int partner = getAnotherCameraFile(index);
    if (partner < 0) {
        switchVideoWindow(false);
        if (m_players->videoPlayView2() || m_nPendingRearIndex >= 0)
            setCurPlaylistIndex2(-1, false);
        setCurPlaylistIndex(index, true);
        return;
    }
    int front = index;
    int rear = partner;
    if (checkDualCameraFileType(index) == CameraRear) {
        // The selected file is always the one in the large area.
        if (!m_bSwitchVideo)
            switchVideoWindow(true);
        fileListView->setCurSel(partner, true);
        front = partner;
        rear = index;
    } else if (m_bSwitchVideo) {
        switchVideoWindow(false);
    }
    setCurPlaylistIndex(front, true);
    // A front file that vanished rebuilt the playlist: the rear index means
    // nothing in the new one.
    if (m_nCurPlayIndex != front || m_currectasset.isEmpty())
        return;
    setCurPlaylistIndex2(-1, false);
    m_nCurPlayIndex2 = rear;
    m_nPendingRearIndex = rear;
}

void AppDelegate::xLoadPendingRear()
{
    const int rear = m_nPendingRearIndex;
    if (rear >= 0)
        setCurPlaylistIndex2(rear, true);
}

void AppDelegate::xAlignRear()
{
    VideoPlayerView *front = m_players->videoPlayView();
    VideoPlayerView *rear = m_players->videoPlayView2();
    if (!front || !rear)
        return;
    rear->seekToTime(front->getitemTime());
    if (front->getState() != VideoPlayerView::StatePlaying)
        rear->onPause();
}

bool AppDelegate::dualNextFile(bool forward, bool wrap)
{
    int c = m_nCurPlayIndex;
    if (c < 0)
        c = fileListView->getCurSel();
    // The pair's partner counts even when its file did not load, so that a
    // step never lands back in the current pair.
    const int partner = c >= 0 ? getAnotherCameraFile(c) : -1;
    int e = mPlaylist.dualNextFile(forward, wrap, c, partner);
    // The only pair of the list: a button press plays it again from its
    // start, with the file shown large kept large.
    if (e < 0 && wrap && c >= 0 && c < mPlaylist.count())
        e = m_bSwitchVideo && partner >= 0 ? partner : c;
    if (e < 0) {
        onStop();
        return false;
    }
    dualSelectFile(e);
    return true;
}

void AppDelegate::switchVideoWindow(bool flag)
{
    m_bSwitchVideo = flag;
    m_window->setSwitchVideo(flag);
    m_players->switchVideoWindow(flag);
    playerView()->setVisible(screenMode() != kScreenMapFull);
    playerView2()->setVisible(m_b2VideoWindowEnable);
}

void AppDelegate::onButtonWindowSwitch()
{
    qInfo("AppDelegate - onButtonWindowSwitch()");
    if (mPlaylist.count() > 0 && has2Videos())
        switchVideoWindow(!m_bSwitchVideo);
}

int AppDelegate::getSwitchButtonPosition()
{
    if (!fileListView)
        return ToolbarView::kSwitchButtonDefaultX;
    return fileListView->geometry().left() - 22;
}
