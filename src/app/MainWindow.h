#pragma once
// The application's one main window: the toolbar on top, the video with the
// play control bar under it, the map and the G-sensor graph along the
// bottom, the calendar and the file list on the right, and the second video
// above them with two cameras. Lays its panels out for any size from the
// minimum up (MainLayout) and keeps the panels' own sizes.

#include "app/MainLayout.h"

#include <QMainWindow>
#include <QSize>
#include <QTimer>

class CalendarView;
class FileListView;
class GSensorView;
class MapView;
class PlayControlView;
class ToolbarView;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Minimum size of the content area.
    static constexpr int kMinimumWidth = 980;
    static constexpr int kMinimumHeight = 660;
    // Delays of the relayouts after a resize and after a zoom, in ms.
    static constexpr int kResizeRelayoutDelay = 500;
    static constexpr int kZoomRelayoutDelay = 100;

    explicit MainWindow(QWidget *parent = nullptr);

    // Places the window in the middle of its screen's available area, or at
    // its top-left corner on a screen smaller than the window.
    void centerOnScreen();

    QWidget *contentView() const { return centralWidget(); }
    ToolbarView *toolbarView() const { return m_toolbarView; }
    PlayControlView *playbarView() const { return m_playbarView; }
    CalendarView *calendarView() const { return m_calendarView; }
    FileListView *fileListView() const { return m_fileListView; }
    GSensorView *gsensorView() const { return m_gsensorView; }
    MapView *mapView() const { return m_mapView; }
    // The containers of the front and the rear video; each holds the
    // VideoPlayerView put into it (and shown) as a direct child, which the
    // layout keeps filling its container.
    QWidget *playerView() const { return _playerView; }
    QWidget *playerView2() const { return _playerView2; }

    // The flags the layout follows. Setting one does not lay out: the
    // caller asks for relayoutContents() when it is done.
    int screenMode() const { return m_nScreenMode; }
    void setScreenMode(int mode) { m_nScreenMode = mode; }
    bool isDualCameraMode() const { return m_bDualCamera; }
    void setDualCameraMode(bool dual) { m_bDualCamera = dual; }
    bool isSwitchVideo() const { return m_bSwitchVideo; }
    void setSwitchVideo(bool switched) { m_bSwitchVideo = switched; }

    // The size the next layout uses (content width, content height + 22 in
    // the normal mode; the screen's size in full screen). 0 x 0 until the
    // window first lays itself out.
    QSize layoutSize() const { return m_layoutSize; }
    void setLayoutSize(QSize size) { m_layoutSize = size; }

    // A new size of the content area: lays out at once for it, stores it
    // and (re)starts the one delayed relayoutContents() (0.5 s).
    void windowWillResize(QSize proposedLayoutSize);
    // Maximise or restore: stores the size, relayoutContents() in 0.1 s.
    void windowShouldZoom(QSize newLayoutSize);
    // Lays out for the stored layout size (977 x 664 when none is known).
    void relayoutContents();
    // Sets every panel's frame for the current screen mode and lays the
    // panels' contents out.
    void relayout(int width, int height);

    // True while a delayed relayoutContents() is pending.
    bool isRelayoutPending() const { return m_relayoutTimer.isActive(); }

    // Enters (true) or leaves (false) full screen for the screen mode set
    // before the call: hides or shows the panels and the menu bar, saves or
    // restores the window's geometry and state, and relayouts 0.1 s later.
    // Leaving the full-screen state by any other way (the window manager)
    // takes the leave path too, back to mode 0. Afterwards the play bar's
    // full-screen face and the map's full-map button show the mode.
    void showFullScreen(bool flag);
    // Geometry and window state saved by the last entry into full screen.
    QRect normalScreenRect() const { return m_rectNormalScreen; }
    Qt::WindowStates normalScreenState() const { return m_styleMask; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void enterFullScreen();
    void leaveFullScreen();
    void showScreenModeFaces();
    void createPanels();
    void firstLayout();
    void startRelayoutTimer(int delayMs);
    MainLayoutInput layoutInput(int width, int height) const;
    QRect yUpFrame(const QWidget *panel) const;
    void applyFrame(QWidget *panel, const MainLayoutFrames &frames, const QRect &yUp);
    void layOutPlayerView(QWidget *container);
    void layOutPanelContents(const MainLayoutFrames &frames);

    ToolbarView *m_toolbarView = nullptr;
    PlayControlView *m_playbarView = nullptr;
    CalendarView *m_calendarView = nullptr;
    FileListView *m_fileListView = nullptr;
    GSensorView *m_gsensorView = nullptr;
    MapView *m_mapView = nullptr;
    QWidget *_playerView = nullptr;
    QWidget *_playerView2 = nullptr;

    int m_nScreenMode = kScreenNormal;
    bool m_bDualCamera = false;
    bool m_bSwitchVideo = false;

    QSize m_layoutSize { 0, 0 };
    // Height of the content area the panels were last placed in: their
    // y-up frames are read against it.
    int m_nPlacedHeight = 0;

    // The one delayed relayoutContents(); a zoom's shorter delay is not
    // stretched by the resizes that follow it.
    QTimer m_relayoutTimer;
    bool m_bZoomPending = false;
    bool m_bFirstLayoutDone = false;
    bool m_bShownOnce = false;

    // Full screen: the window's frame and state before it, the layout size
    // that went with them, and whether they hold a saved normal window.
    QRect m_rectNormalScreen;
    Qt::WindowStates m_styleMask;
    QSize m_normalLayoutSize;
    bool m_bNormalSaved = false;
    // Set while showFullScreen itself changes the window state.
    bool m_bSwitchingScreen = false;
};
