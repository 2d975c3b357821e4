/*
 * Switches the main window between the normal mode and the two full-screen modes. Each handler
 * sets the mode on the window before calling showFullScreen, which reads that mode to decide what
 * to hide. Playback facts come through the optional Playback callbacks, and an unset callback
 * counts as no player, not muted, or a skipped step.
 */
#include "app/ScreenModeCommands.h"

#include "app/MainWindow.h"
#include "player/VideoPlayerView.h"

#include <QTimer>

ScreenModeCommands::ScreenModeCommands(MainWindow *window, Playback playback)
    : m_window(window)
    , m_playback(std::move(playback))
{
}

void ScreenModeCommands::onButtonPlayFullScreen()
{
    if (m_window->screenMode() == kScreenNormal) {
        m_window->setScreenMode(kScreenVideoFull);
        m_window->showFullScreen(true);
    } else {
        m_window->setScreenMode(kScreenNormal);
        m_window->showFullScreen(false);
    }
}

void ScreenModeCommands::onButtonMapFullScreen()
{
    // The state is read before the switch. With no state callback it counts as no player, so
    // neither re-centring nor unmuting happens.
    const int state = m_playback.state ? m_playback.state() : int(VideoPlayerView::StateNoPlayer);
    if (m_window->screenMode() != kScreenNormal) {
        m_window->setScreenMode(kScreenNormal);
        m_window->showFullScreen(false);
        if (state == VideoPlayerView::StatePaused)
            centerMapLater();
        return;
    }
    m_window->setScreenMode(kScreenMapFull);
    m_window->showFullScreen(true);
    if (state == VideoPlayerView::StatePaused)
        centerMapLater();
    else if (state == VideoPlayerView::StatePlaying && !(m_playback.muted && m_playback.muted())
             && m_playback.unmuteFront)
        m_playback.unmuteFront();
}

void ScreenModeCommands::leaveFullScreen()
{
    // Leaving goes through the same toggle handlers, so the map button's paused re-centring also
    // applies on the way out.
    switch (m_window->screenMode()) {
    case kScreenVideoFull:
        onButtonPlayFullScreen();
        break;
    case kScreenMapFull:
        onButtonMapFullScreen();
        break;
    default:
        break;
    }
}

void ScreenModeCommands::centerMapLater()
{
    if (!m_playback.centerMap)
        return;
    // Belongs to the window: never fires into a window already gone.
    QTimer::singleShot(kCenterMapDelay, m_window, m_playback.centerMap);
}
