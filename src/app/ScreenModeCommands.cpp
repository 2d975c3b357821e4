#include "app/ScreenModeCommands.h"

#include "app/MainWindow.h"

#include <QTimer>

namespace {
constexpr int kPlaying = 2;
constexpr int kPaused = 3;
}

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
    const int state = m_playback.state ? m_playback.state() : 0;
    if (m_window->screenMode() != kScreenNormal) {
        m_window->setScreenMode(kScreenNormal);
        m_window->showFullScreen(false);
        if (state == kPaused)
            centerMapLater();
        return;
    }
    m_window->setScreenMode(kScreenMapFull);
    m_window->showFullScreen(true);
    if (state == kPaused)
        centerMapLater();
    else if (state == kPlaying && !(m_playback.muted && m_playback.muted()) && m_playback.unmuteFront)
        m_playback.unmuteFront();
}

void ScreenModeCommands::leaveFullScreen()
{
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
