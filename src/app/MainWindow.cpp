/*
 * Builds the main window's black content area and its panels. It lays them out again whenever the
 * content area is resized, the window is maximised or restored, or the window first becomes
 * active. Each layout reads every panel's current y-up frame against m_nPlacedHeight and passes
 * these frames, with the screen-mode flags, to the free function ::relayout. It then applies the
 * frames that come back. A resize lays out at once and then (re)starts a single-shot timer that
 * lays out again for the stored m_layoutSize. A zoom starts that timer with the shorter delay and
 * sets m_bZoomPending, so resizes that arrive in the meantime neither restart nor stretch it.
 */
#include "app/MainWindow.h"

#include "Utility/pmDraw.h"
#include "Utility/pmLog.h"
#include "map/GSensorView.h"
#include "map/MapView.h"
#include "panels/CalendarView.h"
#include "panels/FileListView.h"
#include "panels/PanelSizes.h"
#include "panels/PlayControlView.h"
#include "panels/ToolbarView.h"
#include "player/VideoPlayerView.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPalette>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QScreen>
#include <QWindowStateChangeEvent>

using namespace PanelSizes;

namespace {

// The panels' creation frames, y-up in the content area of the smallest
// window: the layout of that size.
constexpr int kCreationHeight = MainWindow::kMinimumHeight;
// In y-up terms the calendar sits directly on top of the file list. Its top edge therefore lands
// at kCreationHeight - kToolbarHeight, shifted by kTitleBar - kTitleBarGiveBack.
constexpr int kCreationFileListHeight = kCreationHeight + MainLayoutSizes::kTitleBar
    - MainLayoutSizes::kTitleBarGiveBack - kToolbarHeight - kCalendarHeight;
// Left edge of the right-hand column of file list and calendar; the play bar and the large video
// stop here.
constexpr int kRightColumnX = kMinWindowWidth - kFileListWidth;

// The toolbar spans the full minimum width, flush with the top of the content area.
constexpr QRect kToolbarFrame(0, kCreationHeight - kToolbarHeight, kMinWindowWidth, kToolbarHeight);
constexpr QRect kPlayBarFrame(0, kBottomStrip, kRightColumnX, kPlayBarHeight);
constexpr QRect kCalendarFrame(kMinWindowWidth - kCalendarWidth, kCreationFileListHeight, kCalendarWidth,
                               kCalendarHeight);
constexpr QRect kFileListFrame(kRightColumnX, 0, kFileListWidth, kCreationFileListHeight);
constexpr QRect kGSensorFrame(kMinWindowWidth - kCalendarWidth - kGSensorWidth, 0, kGSensorWidth, kGSensorHeight);
constexpr QRect kMapFrame(0, 0, kMapWidth, kMapHeight);
// The height runs from the play bar's top to 2 points past the toolbar's lower edge, so the video
// reaches under the toolbar.
constexpr QRect kLargeVideoFrame(0, kBottomStrip + kPlayBarHeight, kRightColumnX,
                                 kCreationHeight + 2 - kToolbarHeight - kBottomStrip - kPlayBarHeight);
// The second video is right-aligned and hangs directly below the toolbar.
constexpr QRect kSmallVideoFrame(kMinWindowWidth - kSecondVideoWidth,
                                 kCreationHeight - kToolbarHeight - kSecondVideoHeight, kSecondVideoWidth,
                                 kSecondVideoHeight);

// The content area takes every new size of the window at once. Without this
// style the main window's layout moves it through a geometry animation of no
// length, created, run and deleted again on every resize.
class UnanimatedContentStyle : public QProxyStyle {
public:
    // Only the animation-duration hint is changed; every other hint is answered by the base style.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_Widget_Animation_Duration)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// setAutoFillBackground is needed for the Window colour of the palette to actually be painted
// behind the widget.
void fillBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QGuiApplication::applicationDisplayName());

    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("contentView"));
    // QWidget::setStyle does not take ownership, so the style is parented to the content widget
    // and is deleted with it.
    auto *contentStyle = new UnanimatedContentStyle;
    contentStyle->setParent(content);
    content->setStyle(contentStyle);
    fillBackground(content, Qt::black);
    // The content minimum is lifted to 0 x 0 in full screen and restored when full screen is left.
    content->setMinimumSize(kMinimumWidth, kMinimumHeight);
    setCentralWidget(content);
    // The window watches its own content widget so that each resize of it becomes a
    // windowWillResize call in eventFilter.
    content->installEventFilter(this);

    createPanels();

    m_relayoutTimer.setSingleShot(true);
    // The zoom flag is cleared before laying out, so resizes after this point schedule relayouts
    // again.
    connect(&m_relayoutTimer, &QTimer::timeout, this, [this] {
        m_bZoomPending = false;
        relayoutContents();
    });

    layout()->activate();
    // The window starts at kMinimumWidth x kMinimumHeight, the size the creation frames describe.
    resize(kMinimumWidth, kMinimumHeight);
}

void MainWindow::createPanels()
{
    QWidget *content = centralWidget();
    // The first layoutInput reads the creation frames back against this height.
    m_nPlacedHeight = kCreationHeight;
    // Returns the panel so a plain QWidget container can be created, placed and stored in one
    // line.
    const auto place = [](QWidget *panel, const char *name, const QRect &yUp) {
        panel->setObjectName(QLatin1String(name));
        panel->setGeometry(pmFlipRect(yUp, kCreationHeight));
        return panel;
    };
    // Stacked bottom to top: the toolbar and the right-hand column lie over
    // the two points the video and the second video give back.
    _playerView = place(new QWidget(content), "playerView", kLargeVideoFrame);
    _playerView2 = place(new QWidget(content), "playerView2", kSmallVideoFrame);
    // The second video stays hidden until a layout returns a value in showPlayerView2.
    _playerView2->hide();
    // These views also receive their flipped frame in their constructors; place then names them
    // and sets the same geometry.
    m_mapView = new MapView(pmFlipRect(kMapFrame, kCreationHeight), nullptr, content);
    place(m_mapView, "mapView", kMapFrame);
    m_gsensorView = new GSensorView(pmFlipRect(kGSensorFrame, kCreationHeight), content);
    place(m_gsensorView, "gsensorView", kGSensorFrame);
    m_playbarView = new PlayControlView(pmFlipRect(kPlayBarFrame, kCreationHeight), content);
    place(m_playbarView, "playbarView", kPlayBarFrame);
    m_fileListView = new FileListView(pmFlipRect(kFileListFrame, kCreationHeight), content);
    place(m_fileListView, "fileListView", kFileListFrame);
    m_calendarView = new CalendarView(pmFlipRect(kCalendarFrame, kCreationHeight), nullptr, content);
    place(m_calendarView, "calendarView", kCalendarFrame);
    m_toolbarView = new ToolbarView(pmFlipRect(kToolbarFrame, kCreationHeight), nullptr, content);
    place(m_toolbarView, "toolbarView", kToolbarFrame);
}

void MainWindow::centerOnScreen()
{
    // Falls back to the primary screen when the window has none yet; with no screen at all the
    // window stays where it is.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    QRect frame = frameGeometry();
    // For example, an available area (0,0,1920,1040) has centre (959,519), so a 1000 x 720 frame
    // moves to a top-left of (460,160).
    frame.moveCenter(available.center());
    if (frame.width() > available.width())
        frame.moveLeft(available.left());
    if (frame.height() > available.height())
        frame.moveTop(available.top());
    move(frame.topLeft());
}

void MainWindow::windowWillResize(QSize proposedLayoutSize)
{
    relayout(proposedLayoutSize.width(), proposedLayoutSize.height());
    m_layoutSize = proposedLayoutSize;
    // While a zoom is pending, a resize neither restarts the timer nor stretches its delay; the
    // zoom's relayout picks up the size stored just above.
    if (!m_bZoomPending)
        startRelayoutTimer(kResizeRelayoutDelay);
}

void MainWindow::windowShouldZoom(QSize newLayoutSize)
{
    m_layoutSize = newLayoutSize;
    m_bZoomPending = true;
    // QTimer::start restarts a running timer, so a zoom replaces any pending resize relayout with
    // the shorter delay.
    startRelayoutTimer(kZoomRelayoutDelay);
}

void MainWindow::relayoutContents()
{
    // A zero width or height is replaced through effectiveLayoutSize, and the replacement is kept
    // for later layouts.
    if (m_layoutSize.width() == 0 || m_layoutSize.height() == 0) {
        pmWriteLog(QStringLiteral("AppDelegate::relayoutContents () frame size is 0"));
        m_layoutSize = effectiveLayoutSize(m_layoutSize);
    }
    relayout(m_layoutSize.width(), m_layoutSize.height());
    pmWriteLog(QString::asprintf("AppDelegate::relayoutContents () %fx%f OK!", double(m_layoutSize.width()),
                                 double(m_layoutSize.height())));
}

QRect MainWindow::yUpFrame(const QWidget *panel) const
{
    // The frame must be read against the same height it was placed for; otherwise every y-up frame
    // would shift by the difference.
    return pmFlipRect(panel->geometry(), m_nPlacedHeight);
}

// width and height are the layout size, while contentHeight is the content widget's actual height.
// The old frames go in so ::relayout can work from where the panels stand now.
MainLayoutInput MainWindow::layoutInput(int width, int height) const
{
    MainLayoutInput in;
    in.width = width;
    in.height = height;
    in.contentHeight = centralWidget()->height();
    in.screenMode = m_nScreenMode;
    in.dualCamera = m_bDualCamera;
    in.switchVideo = m_bSwitchVideo;
    in.placedHeight = m_nPlacedHeight;
    in.toolbar = yUpFrame(m_toolbarView);
    in.playBar = yUpFrame(m_playbarView);
    in.calendar = yUpFrame(m_calendarView);
    in.fileList = yUpFrame(m_fileListView);
    in.gsensor = yUpFrame(m_gsensorView);
    in.map = yUpFrame(m_mapView);
    return in;
}

void MainWindow::applyFrame(QWidget *panel, const MainLayoutFrames &frames, const QRect &yUp)
{
    panel->setGeometry(frames.widgetFrame(yUp));
}

// Only direct VideoPlayerView children are resized to fill the container; a container without one
// is left as it is. This must run after the container's own geometry has been set.
void MainWindow::layOutPlayerView(QWidget *container)
{
    const QRect bounds = container->rect();
    for (VideoPlayerView *view : container->findChildren<VideoPlayerView *>(Qt::FindDirectChildrenOnly)) {
        view->setGeometry(bounds);
        view->relayout(QRectF(bounds));
    }
}

void MainWindow::relayout(int width, int height)
{
    const MainLayoutFrames f = ::relayout(layoutInput(width, height));

    // Every panel follows its edge; each mode lays out the contents of the
    // panels it places.
    applyFrame(m_playbarView, f, f.playBar);
    // When the layout leaves this empty, the second video keeps whatever visibility it had.
    if (f.showPlayerView2)
        _playerView2->setVisible(*f.showPlayerView2);
    applyFrame(m_fileListView, f, f.fileList);
    applyFrame(m_toolbarView, f, f.toolbar);
    applyFrame(m_calendarView, f, f.calendar);
    applyFrame(m_gsensorView, f, f.gsensor);
    applyFrame(m_mapView, f, f.map);
    applyFrame(_playerView, f, f.playerView);
    applyFrame(_playerView2, f, f.playerView2);
    // This call has already read its input. The next layoutInput reads the new geometries back
    // against the content height these frames were made for.
    m_nPlacedHeight = f.contentHeight;
    layOutPanelContents(f);
}

void MainWindow::layOutPanelContents(const MainLayoutFrames &f)
{
    // Video full screen lays out only the play bar, and map full screen only the map. Every other
    // mode lays out the play bar, file list, toolbar, calendar and map. The player containers are
    // laid out in every mode.
    switch (m_nScreenMode) {
    case kScreenVideoFull:
        m_playbarView->relayoutContents(f.playBar.width(), f.playBar.height());
        break;
    case kScreenMapFull:
        m_mapView->relayoutContents(f.map.width(), f.map.height());
        break;
    default:
        m_playbarView->relayoutContents(f.playBar.width(), f.playBar.height());
        m_fileListView->relayoutContents(f.fileList.width(), f.fileList.height());
        m_toolbarView->relayoutContents();
        m_calendarView->relayoutContents();
        m_mapView->relayoutContents(f.map.width(), f.map.height());
        break;
    }
    layOutPlayerView(_playerView);
    layOutPlayerView(_playerView2);
}

void MainWindow::startRelayoutTimer(int delayMs)
{
    m_relayoutTimer.start(delayMs);
}

void MainWindow::firstLayout()
{
    // Runs at most once, whichever comes first: the first activation or the timer started by the
    // first show.
    if (m_bFirstLayoutDone)
        return;
    m_bFirstLayoutDone = true;
    // The stored size is derived from the content area's current size for the current screen mode,
    // and the layout follows after the zoom delay.
    m_layoutSize = layoutSizeForContent(centralWidget()->size(), m_nScreenMode);
    startRelayoutTimer(kZoomRelayoutDelay);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the content widget are acted on; every event, this one included, is then
    // handed to the base class filter.
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        const QSize content = static_cast<QResizeEvent *>(event)->size();
        windowWillResize(layoutSizeForContent(content, m_nScreenMode));
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates before = static_cast<QWindowStateChangeEvent *>(event)->oldState();
        const Qt::WindowStates now = windowState();
        if ((before & Qt::WindowFullScreen) && !(now & Qt::WindowFullScreen) && !m_bSwitchingScreen
            && m_nScreenMode != kScreenNormal) {
            // Full screen left by the window manager: the panels come back.
            m_nScreenMode = kScreenNormal;
            showFullScreen(false);
        }
        // For example, FullScreen|Maximized -> Maximized counts as full screen here and causes no
        // zoom, because the leave path schedules its own layout. A plain Normal -> Maximized
        // change does zoom.
        const bool fullScreen = (before | now) & Qt::WindowFullScreen;
        if (!fullScreen && (before & Qt::WindowMaximized) != (now & Qt::WindowMaximized))
            windowShouldZoom(layoutSizeForContent(centralWidget()->size(), m_nScreenMode));
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        firstLayout();
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::showEvent(QShowEvent *event)
{
    // The base class runs on every show; the first-layout timer is set up only on the first.
    QMainWindow::showEvent(event);
    if (m_bShownOnce)
        return;
    m_bShownOnce = true;
    // The first layout waits for the first activation, which some platforms
    // (offscreen, some window managers) never report.
    QTimer::singleShot(kZoomRelayoutDelay, this, [this] { firstLayout(); });
}
