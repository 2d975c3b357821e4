// MainWindow's full-screen switch: the panels each screen mode hides, the
// normal window saved on entry and given back exactly on leaving.
#include "app/MainWindow.h"

#include "Utility/pmText.h"
#include "map/GSensorView.h"
#include "map/MapView.h"
#include "panels/CalendarView.h"
#include "panels/FileListView.h"
#include "panels/PlayControlView.h"
#include "panels/ToolbarView.h"

#include <QGuiApplication>
#include <QScreen>

void MainWindow::showFullScreen(bool flag)
{
    m_bSwitchingScreen = true;
    if (flag)
        enterFullScreen();
    else
        leaveFullScreen();
    m_bSwitchingScreen = false;
    showScreenModeFaces();
}

void MainWindow::enterFullScreen()
{
    for (QWidget *panel : { static_cast<QWidget *>(m_toolbarView), static_cast<QWidget *>(m_calendarView),
                            static_cast<QWidget *>(m_fileListView), static_cast<QWidget *>(m_gsensorView) })
        panel->hide();
    m_mapView->setVisible(m_nScreenMode != kScreenVideoFull);
    m_playbarView->setVisible(m_nScreenMode != kScreenMapFull);

    // A second entry keeps the normal window saved by the first.
    if (!m_bNormalSaved) {
        m_rectNormalScreen = geometry();
        m_styleMask = windowState();
        m_normalLayoutSize = m_layoutSize;
        m_bNormalSaved = true;
    }

    if (QWidget *menu = menuWidget())
        menu->hide();
    // Full screen covers the window's own screen exactly, also a screen
    // smaller than the normal window's minimum.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    centralWidget()->setMinimumSize(0, 0);
    // The frame covers the screen first, so that without a window manager
    // that honours the full-screen state the window still does; setting it
    // afterwards would drop the state again.
    if (screen)
        setGeometry(screen->geometry());
    QWidget::showFullScreen();
    update();

    windowShouldZoom(screen ? screen->size() : m_layoutSize);
}

void MainWindow::leaveFullScreen()
{
    for (QWidget *panel : { static_cast<QWidget *>(m_toolbarView), static_cast<QWidget *>(m_calendarView),
                            static_cast<QWidget *>(m_fileListView), static_cast<QWidget *>(m_gsensorView),
                            static_cast<QWidget *>(m_mapView), static_cast<QWidget *>(m_playbarView) })
        panel->show();
    // The front video's area may have been hidden behind the full map.
    _playerView->show();

    if (QWidget *menu = menuWidget())
        menu->show();
    centralWidget()->setMinimumSize(kMinimumWidth, kMinimumHeight);
    setWindowTitle(pmLoadString(QStringLiteral("IDR_MAINFRAME")));
    if (!m_bNormalSaved) {
        // Not in full screen: only the window state is normal again.
        if (windowState() & Qt::WindowFullScreen)
            setWindowState(windowState() & ~Qt::WindowFullScreen);
        windowShouldZoom(m_layoutSize);
        return;
    }
    m_bNormalSaved = false;
    setWindowState(m_styleMask);
    // A maximised window takes its size from the screen; any other gets its
    // frame back.
    if (!(m_styleMask & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        setGeometry(m_rectNormalScreen);
    update();
    windowShouldZoom(m_normalLayoutSize);
}

void MainWindow::showScreenModeFaces()
{
    m_playbarView->showFullScreen(m_nScreenMode != kScreenNormal);
    m_mapView->setFullMap(m_nScreenMode == kScreenMapFull);
}
