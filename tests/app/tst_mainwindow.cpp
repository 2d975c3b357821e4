// The real main window, offscreen on a 1920 x 1080 screen: creation frames,
// the minimum size, a resize burst with its one delayed relayout, maximise
// and restore, the camera flags, a collapsed calendar across a resize, the
// fallback size and the delayed relayouts of a window already gone.
#include "MainWindowTestKit.h"

#include "Utility/pmDraw.h"
#include "app/MainWindow.h"
#include "map/GSensorView.h"
#include "map/MapView.h"
#include "panels/CalendarView.h"
#include "panels/FileListView.h"
#include "panels/PanelSizes.h"
#include "panels/PlayControlView.h"
#include "panels/ToolbarView.h"
#include "player/VideoPlayerView.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

constexpr int kTimeout = 10000;

QString okLine(int width, int height)
{
    return QString::asprintf("AppDelegate::relayoutContents () %fx%f OK!", double(width), double(height));
}

// A panel's frame y-up in the content area.
QRect yUp(const MainWindow &window, const QWidget *panel)
{
    return pmFlipRect(panel->geometry(), window.contentView()->height());
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
public:
    explicit TestMainWindow(QTemporaryDir &dir)
        : m_dir(dir)
    {
    }

private:
    QTemporaryDir &m_dir;
    std::unique_ptr<LayoutLog> m_log;
    std::unique_ptr<MainWindow> m_window;

    // A shown window whose first layout is done, with the log cleared.
    MainWindow &shownWindow()
    {
        m_window = std::make_unique<MainWindow>();
        m_window->show();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!m_log->lines().isEmpty() && !m_window->isRelayoutPending(), kTimeout); }();
        m_log->clear();
        return *m_window;
    }

    // The arrangement's edges hold for the window's current content size.
    void verifyArrangement(const MainWindow &w)
    {
        const QSize content = w.contentView()->size();
        const QRect toolbar = yUp(w, w.toolbarView());
        QCOMPARE(toolbar,
                 QRect(0, content.height() - PanelSizes::kToolbarHeight, content.width(), PanelSizes::kToolbarHeight));
        const QRect fileList = yUp(w, w.fileListView());
        QCOMPARE(fileList.x() + fileList.width(), content.width());
        QCOMPARE(fileList.y(), 0);
        const QRect calendar = yUp(w, w.calendarView());
        QCOMPARE(calendar.y(), fileList.y() + fileList.height());
        QCOMPARE(yUp(w, w.mapView()).y(), 0);
        QCOMPARE(yUp(w, w.gsensorView()).x() + yUp(w, w.gsensorView()).width(), fileList.x());
        const QRect video = yUp(w, w.playerView());
        QCOMPARE(video.width(), content.width() - PanelSizes::kFileListWidth);
        QCOMPARE(video.y() + video.height(), toolbar.y() + 2);
    }

private Q_SLOTS:
    void init()
    {
        m_log = std::make_unique<LayoutLog>(m_dir);
        m_log->clear();
    }
    void cleanup()
    {
        m_window.reset();
        m_log.reset();
    }

    void creationFramesAreTheSmallestLayout()
    {
        MainWindow &w = shownWindow();
        QCOMPARE(w.contentView()->size(), QSize(980, 660));
        QCOMPARE(w.layoutSize(), QSize(980, 682));
        const auto frames = [&w] {
            return QList<QRect> { w.toolbarView()->geometry(),  w.playbarView()->geometry(),
                                  w.calendarView()->geometry(), w.fileListView()->geometry(),
                                  w.gsensorView()->geometry(),  w.mapView()->geometry(),
                                  w.playerView()->geometry(),   w.playerView2()->geometry() };
        };
        const QList<QRect> created = frames();
        w.relayoutContents();
        QCOMPARE(frames(), created);
        QCOMPARE(w.toolbarView()->size(), QSize(980, PanelSizes::kToolbarHeight));
        QCOMPARE(w.calendarView()->size(), QSize(PanelSizes::kCalendarWidth, PanelSizes::kCalendarHeight));
        QCOMPARE(w.gsensorView()->size(), QSize(PanelSizes::kGSensorWidth, PanelSizes::kGSensorHeight));
        QCOMPARE(w.mapView()->size(), QSize(PanelSizes::kMapWidth, PanelSizes::kMapHeight));
        QVERIFY(w.playerView()->isVisible());
        QVERIFY(!w.playerView2()->isVisible());
        verifyArrangement(w);
        QCOMPARE(m_log->lines(), QStringList { okLine(980, 682) });
    }

    void resizeBelowMinimum()
    {
        MainWindow &w = shownWindow();
        w.resize(500, 400);
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRelayoutPending(), kTimeout);
        QVERIFY(w.width() >= 980 && w.height() >= 660);
        QCOMPARE(w.contentView()->size(), QSize(980, 660));
        verifyArrangement(w);
    }

    // Each resize lays out at once; the burst ends in one delayed relayout
    // for its last size.
    void resizeBurst()
    {
        MainWindow &w = shownWindow();
        for (const QSize size : { QSize(1000, 700), QSize(1100, 720), QSize(1400, 880), QSize(1600, 900) }) {
            w.resize(size);
            QTRY_COMPARE_WITH_TIMEOUT(w.contentView()->size(), size, kTimeout);
            verifyArrangement(w);
            QCOMPARE(w.layoutSize(), QSize(size.width(), size.height() + 22));
            QVERIFY(w.isRelayoutPending());
        }
        QVERIFY(m_log->lines().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRelayoutPending(), kTimeout);
        QCOMPARE(m_log->lines(), QStringList { okLine(1600, 922) });
    }

    void maximiseAndRestore()
    {
        MainWindow &w = shownWindow();
        const QSize normal = w.contentView()->size();
        w.showMaximized();
        QTRY_VERIFY_WITH_TIMEOUT(w.contentView()->width() > 1800, kTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRelayoutPending(), kTimeout);
        const QSize maximised = w.contentView()->size();
        QCOMPARE(m_log->lines(), QStringList { okLine(maximised.width(), maximised.height() + 22) });
        verifyArrangement(w);

        m_log->clear();
        w.showNormal();
        QTRY_COMPARE_WITH_TIMEOUT(w.contentView()->size(), normal, kTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRelayoutPending(), kTimeout);
        QCOMPARE(m_log->lines(), QStringList { okLine(normal.width(), normal.height() + 22) });
        verifyArrangement(w);
    }

    // With two cameras the second video sits under the toolbar at the right
    // edge and the column below it shrinks; switching exchanges the two
    // containers. The player views fill their containers.
    void cameraFlags()
    {
        MainWindow &w = shownWindow();
        auto *front = new VideoPlayerView(QRect(), w.playerView());
        auto *rear = new VideoPlayerView(QRect(), w.playerView2());
        w.resize(1600, 900);
        QTRY_COMPARE_WITH_TIMEOUT(w.contentView()->size(), QSize(1600, 900), kTimeout);

        w.setDualCameraMode(true);
        w.relayoutContents();
        QVERIFY(w.playerView2()->isVisible());
        const QRect large = w.playerView()->geometry();
        const QRect small = w.playerView2()->geometry();
        QCOMPARE(small, QRect(1600 - 291, PanelSizes::kToolbarHeight, 291, 184));
        QCOMPARE(yUp(w, w.calendarView()).y() + PanelSizes::kCalendarHeight, 900 + 2 - 45 - 184);
        QCOMPARE(front->geometry(), QRect(QPoint(0, 0), large.size()));
        QCOMPARE(rear->geometry(), QRect(QPoint(0, 0), small.size()));

        w.setSwitchVideo(true);
        w.relayoutContents();
        QCOMPARE(w.playerView()->geometry(), small);
        QCOMPARE(w.playerView2()->geometry(), large);
        QCOMPARE(front->size(), small.size());
        QCOMPARE(rear->size(), large.size());

        w.setSwitchVideo(false);
        w.setDualCameraMode(false);
        w.relayoutContents();
        QVERIFY(!w.playerView2()->isVisible());
        verifyArrangement(w);
    }

    // The full-screen modes' frames, for a window whose content covers the
    // screen: the play bar along the bottom under the video, or the map alone.
    void fullScreenModes()
    {
        MainWindow &w = shownWindow();
        w.resize(1920, 1080);
        QTRY_COMPARE_WITH_TIMEOUT(w.contentView()->size(), QSize(1920, 1080), kTimeout);
        w.setDualCameraMode(true);
        w.setScreenMode(kScreenVideoFull);
        w.setLayoutSize(QSize(1920, 1080));
        w.relayoutContents();
        QCOMPARE(w.playbarView()->geometry(), QRect(0, 1080 - 44, 1920, 44));
        QCOMPARE(w.playerView()->geometry(), QRect(0, 0, 1920, 1080 - 44));
        QVERIFY(!w.contentView()->rect().intersects(w.playerView2()->geometry()));

        w.setScreenMode(kScreenMapFull);
        w.relayoutContents();
        QCOMPARE(w.mapView()->geometry(), QRect(0, 0, 1920, 1080));
        QVERIFY(!w.contentView()->rect().intersects(w.playerView()->geometry()));

        // Back to normal: the panels are where they belong again.
        w.setScreenMode(kScreenNormal);
        w.setDualCameraMode(false);
        w.setLayoutSize(QSize(1920, 1102));
        w.relayoutContents();
        verifyArrangement(w);
        QCOMPARE(w.mapView()->height(), 212);
    }

    // The calendar collapsed to its strip (as the all-days mode does) keeps
    // its size through a resize; the file list takes the rest.
    void collapsedCalendarSurvivesResize()
    {
        MainWindow &w = shownWindow();
        CalendarView *calendar = w.calendarView();
        QWidget *fileList = w.fileListView();
        calendar->setGeometry(calendar->geometry().adjusted(0, 0, 0, -209));
        calendar->shrinkCalendarView(true);
        fileList->setGeometry(fileList->geometry().adjusted(0, -209, 0, 0));
        const int collapsed = PanelSizes::kCalendarHeight - 209;

        w.resize(1300, 800);
        QTRY_COMPARE_WITH_TIMEOUT(w.contentView()->size(), QSize(1300, 800), kTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRelayoutPending(), kTimeout);
        QCOMPARE(calendar->height(), collapsed);
        QCOMPARE(yUp(w, fileList).height(), 800 + 2 - 45 - collapsed);
        verifyArrangement(w);
    }

    void fallbackSizeWhenNoneIsKnown()
    {
        MainWindow w; // never shown: no size reported yet
        QCOMPARE(w.layoutSize(), QSize(0, 0));
        w.relayoutContents();
        QCOMPARE(
            m_log->lines(),
            (QStringList { QStringLiteral("AppDelegate::relayoutContents () frame size is 0"), okLine(977, 664) }));
        QCOMPARE(w.layoutSize(), QSize(977, 664));
    }

    void centredOnTheScreen()
    {
        MainWindow &w = shownWindow();
        const QRect available = w.screen()->availableGeometry();
        w.centerOnScreen();
        QTRY_VERIFY_WITH_TIMEOUT((w.frameGeometry().center() - available.center()).manhattanLength() <= 2, kTimeout);

        // Larger than the screen: its top-left corner.
        w.resize(available.width() + 300, available.height() + 200);
        QTRY_VERIFY_WITH_TIMEOUT(w.width() > available.width(), kTimeout);
        w.centerOnScreen();
        QTRY_COMPARE_WITH_TIMEOUT(w.frameGeometry().topLeft(), available.topLeft(), kTimeout);
    }

    // The delayed relayouts belong to the window: none fires after it is gone.
    void noRelayoutAfterTheWindowIsGone()
    {
        auto *w = new MainWindow;
        w->show(); // starts the first-layout wait
        w->resize(1200, 800);
        QTRY_VERIFY_WITH_TIMEOUT(w->isRelayoutPending(), kTimeout);
        delete w;
        m_log->clear();
        QTimer later;
        later.setSingleShot(true);
        QSignalSpy fired(&later, &QTimer::timeout);
        later.start(MainWindow::kResizeRelayoutDelay + 300);
        QVERIFY(fired.wait(kTimeout));
        QVERIFY(m_log->lines().isEmpty());
    }
};

int main(int argc, char *argv[])
{
    return runWindowTest<TestMainWindow>(argc, argv);
}

#include "tst_mainwindow.moc"
