// Full screen on the real main window, offscreen on a 1920 x 1080 screen
// (and an 800 x 600 one beside it): round trips from a normal and a
// maximised window in both modes, the panels and the menu bar of each mode,
// the faces of the two buttons, the saved frame kept by a second entry, the
// collapsed calendar, leaving through the window manager, the map's delayed
// re-centring and its mute rule.
#include "CommandsWindow.h"
#include "MainWindowTestKit.h"

#include "Utility/pmText.h"
#include "controls/MultiButtons.h"
#include "map/GSensorView.h"
#include "map/MapView.h"
#include "panels/CalendarView.h"
#include "panels/FileListView.h"
#include "panels/PanelSizes.h"
#include "panels/PlayControlView.h"
#include "panels/ToolbarView.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

constexpr int kTimeout = 10000;
const QRect kLargeScreen(0, 0, 1920, 1080);
const QRect kSmallScreen(1920, 0, 800, 600);

} // namespace

class TestFullScreen : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CommandsWindow> m_w;

    CommandsWindow &shown() { return CommandsWindow::showNew(m_w); }

    // The window covers `screen` in `mode`, with that mode's panels only.
    static void verifyFullScreen(CommandsWindow &w, int mode, const QRect &screen)
    {
        MainWindow &win = w.window;
        QCOMPARE(win.screenMode(), mode);
        QTRY_COMPARE_WITH_TIMEOUT(win.geometry(), screen, kTimeout);
        QVERIFY(win.windowState() & Qt::WindowFullScreen);
        QTRY_VERIFY_WITH_TIMEOUT(!win.isRelayoutPending(), kTimeout);
        QCOMPARE(win.layoutSize(), screen.size());
        QVERIFY(!w.menu->isVisible());
        for (QWidget *panel : { static_cast<QWidget *>(win.toolbarView()), static_cast<QWidget *>(win.calendarView()),
                                static_cast<QWidget *>(win.fileListView()), static_cast<QWidget *>(win.gsensorView()) })
            QVERIFY2(!panel->isVisible(), qPrintable(panel->objectName()));
        QCOMPARE(win.mapView()->isVisible(), mode == kScreenMapFull);
        QCOMPARE(win.playbarView()->isVisible(), mode == kScreenVideoFull);
        if (mode == kScreenVideoFull) {
            QCOMPARE(
                win.playbarView()->geometry(),
                QRect(0, screen.height() - PanelSizes::kPlayBarHeight, screen.width(), PanelSizes::kPlayBarHeight));
            QCOMPARE(win.playerView()->geometry(),
                     QRect(0, 0, screen.width(), screen.height() - PanelSizes::kPlayBarHeight));
        } else {
            QCOMPARE(win.mapView()->geometry(), QRect(QPoint(0, 0), screen.size()));
        }
        verifyFaces(w);
    }

    static void verifyNormal(CommandsWindow &w)
    {
        MainWindow &win = w.window;
        QCOMPARE(win.screenMode(), int(kScreenNormal));
        QVERIFY(w.menu->isVisible());
        for (QWidget *panel : win.contentView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (panel != win.playerView2())
                QVERIFY2(panel->isVisible(), qPrintable(panel->objectName()));
        }
        QCOMPARE(win.windowTitle(), pmLoadString(QStringLiteral("IDR_MAINFRAME")));
        verifyFaces(w);
    }

    // The play bar's full-screen face and the map's full-map button follow
    // the mode, whatever changed it.
    static void verifyFaces(CommandsWindow &w)
    {
        const int mode = w.window.screenMode();
        QCOMPARE(w.window.playbarView()->poFullScreenBtn()->getCurButtonIndex(), mode == kScreenNormal ? 0 : 1);
        QCOMPARE(w.window.mapView()->fullMapButton()->getCurButtonIndex(), mode == kScreenMapFull ? 1 : 0);
        QCOMPARE(w.window.mapView()->isFullMap(), mode == kScreenMapFull);
    }

private Q_SLOTS:
    void cleanup() { m_w.reset(); }

    void roundTrip_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<int>("mode");
        QTest::newRow("normal, video") << false << int(kScreenVideoFull);
        QTest::newRow("normal, map") << false << int(kScreenMapFull);
        QTest::newRow("maximised, video") << true << int(kScreenVideoFull);
        QTest::newRow("maximised, map") << true << int(kScreenMapFull);
    }

    // Enter by a mode's button, leave by the same button: the window is
    // back exactly as it was.
    void roundTrip()
    {
        QFETCH(bool, maximised);
        QFETCH(int, mode);
        CommandsWindow &w = shown();
        if (maximised) {
            w.window.showMaximized();
            QTRY_VERIFY_WITH_TIMEOUT(w.window.contentView()->width() > 1800, kTimeout);
        } else {
            w.window.setGeometry(QRect(140, 120, 1200, 760));
            QTRY_COMPARE_WITH_TIMEOUT(w.window.geometry(), QRect(140, 120, 1200, 760), kTimeout);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!w.window.isRelayoutPending(), kTimeout);
        const QRect before = w.window.geometry();
        const Qt::WindowStates stateBefore = w.window.windowState();
        const QSize layoutBefore = w.window.layoutSize();
        const QRect toolbarBefore = w.window.toolbarView()->geometry();

        w.pressFullScreenButton(mode);
        verifyFullScreen(w, mode, kLargeScreen);
        QCOMPARE(w.window.normalScreenRect(), before);
        QCOMPARE(w.window.normalScreenState(), stateBefore);

        w.window.setWindowTitle(QStringLiteral("changed while full screen"));
        w.pressFullScreenButton(mode); // the same button leads out
        QTRY_COMPARE_WITH_TIMEOUT(w.window.geometry(), before, kTimeout);
        QCOMPARE(w.window.windowState(), stateBefore);
        QTRY_VERIFY_WITH_TIMEOUT(!w.window.isRelayoutPending(), kTimeout);
        QCOMPARE(w.window.layoutSize(), layoutBefore);
        QCOMPARE(w.window.toolbarView()->geometry(), toolbarBefore);
        verifyNormal(w);
    }

    // A second entry while full screen keeps the frame saved by the first.
    void secondEntryKeepsTheSavedFrame()
    {
        CommandsWindow &w = shown();
        const QRect before = w.window.geometry();
        w.screen.onButtonPlayFullScreen();
        verifyFullScreen(w, kScreenVideoFull, kLargeScreen);
        w.window.showFullScreen(true);
        QCOMPARE(w.window.normalScreenRect(), before);
        w.screen.onButtonPlayFullScreen();
        QTRY_COMPARE_WITH_TIMEOUT(w.window.geometry(), before, kTimeout);
        verifyNormal(w);
    }

    // The calendar collapsed to its strip keeps its size across a round trip.
    void collapsedCalendarSurvivesARoundTrip()
    {
        CommandsWindow &w = shown();
        CalendarView *calendar = w.window.calendarView();
        QWidget *fileList = w.window.fileListView();
        calendar->setGeometry(calendar->geometry().adjusted(0, 0, 0, -PanelSizes::kCalendarCollapsedFrom));
        calendar->shrinkCalendarView(true);
        fileList->setGeometry(fileList->geometry().adjusted(0, -PanelSizes::kCalendarCollapsedFrom, 0, 0));
        const QRect calendarBefore = calendar->geometry();
        const QRect fileListBefore = fileList->geometry();

        w.screen.onButtonMapFullScreen();
        verifyFullScreen(w, kScreenMapFull, kLargeScreen);
        w.screen.onButtonMapFullScreen();
        QTRY_VERIFY_WITH_TIMEOUT(w.window.geometry().width() < kLargeScreen.width(), kTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!w.window.isRelayoutPending(), kTimeout);
        QCOMPARE(calendar->geometry(), calendarBefore);
        QCOMPARE(fileList->geometry(), fileListBefore);
        QVERIFY(calendar->isVisible());
    }

    // The window manager takes the window out of full screen: the leave path
    // runs, back to mode 0 with every panel and the menu bar.
    void leavingThroughTheWindowManager_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("video") << int(kScreenVideoFull);
        QTest::newRow("map") << int(kScreenMapFull);
    }
    void leavingThroughTheWindowManager()
    {
        QFETCH(int, mode);
        CommandsWindow &w = shown();
        const QRect before = w.window.geometry();
        w.pressFullScreenButton(mode);
        verifyFullScreen(w, mode, kLargeScreen);
        // As the platform reports a change the window manager made.
        w.window.windowHandle()->setWindowStates(Qt::WindowNoState);
        QTRY_COMPARE_WITH_TIMEOUT(w.window.geometry(), before, kTimeout);
        verifyNormal(w);
        // And the button enters again from mode 0.
        w.pressFullScreenButton(mode);
        verifyFullScreen(w, mode, kLargeScreen);
    }

    // On a screen smaller than the window's minimum, full screen is that
    // screen; the minimum is back afterwards.
    void smallScreen()
    {
        m_w = std::make_unique<CommandsWindow>();
        CommandsWindow &w = *m_w;
        const QList<QScreen *> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        w.window.move(kSmallScreen.topLeft());
        QVERIFY(w.showAndSettle());
        QTRY_COMPARE_WITH_TIMEOUT(w.window.screen()->geometry(), kSmallScreen, kTimeout);
        const QRect before = w.window.geometry();
        w.screen.onButtonPlayFullScreen();
        verifyFullScreen(w, kScreenVideoFull, kSmallScreen);
        w.screen.onButtonPlayFullScreen();
        QTRY_COMPARE_WITH_TIMEOUT(w.window.geometry(), before, kTimeout);
        QCOMPARE(w.window.contentView()->minimumSize(), QSize(MainWindow::kMinimumWidth, MainWindow::kMinimumHeight));
    }

    // The map button: re-centre 0.2 s after either switch when paused; the
    // front player unmuted on entry while playing unless the app is muted.
    void mapButtonPlaybackRules_data()
    {
        QTest::addColumn<int>("playState");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<int>("centres");
        QTest::addColumn<int>("unmutes");
        QTest::newRow("no player") << 0 << false << 0 << 0;
        QTest::newRow("paused") << 3 << false << 2 << 0;
        QTest::newRow("playing") << 2 << false << 0 << 1;
        QTest::newRow("playing, muted") << 2 << true << 0 << 0;
    }
    void mapButtonPlaybackRules()
    {
        QFETCH(int, playState);
        QFETCH(bool, muted);
        QFETCH(int, centres);
        QFETCH(int, unmutes);
        CommandsWindow &w = shown();
        w.playState = playState;
        w.muted = muted;
        w.window.mapView()->fullMapButton()->click(); // in
        QCOMPARE(w.window.screenMode(), int(kScreenMapFull));
        QCOMPARE(w.centerMapCalls, 0); // not at once
        QTRY_COMPARE_WITH_TIMEOUT(w.centerMapCalls, centres / 2, kTimeout);
        w.window.mapView()->fullMapButton()->click(); // out
        QCOMPARE(w.window.screenMode(), int(kScreenNormal));
        QTRY_COMPARE_WITH_TIMEOUT(w.centerMapCalls, centres, kTimeout);
        QCOMPARE(w.unmuteCalls, unmutes);
        verifyFaces(w);
    }

    // The re-centring belongs to the window: it never fires into one gone.
    void noCentringAfterTheWindowIsGone()
    {
        int calls = 0;
        auto *window = new MainWindow;
        window->show();
        ScreenModeCommands commands(window, { [] { return 3; }, [] { return false; }, {}, [&calls] { ++calls; } });
        commands.onButtonMapFullScreen();
        delete window;
        QTimer later;
        later.setSingleShot(true);
        QSignalSpy fired(&later, &QTimer::timeout);
        later.start(ScreenModeCommands::kCenterMapDelay + 300);
        QVERIFY(fired.wait(kTimeout));
        QCOMPARE(calls, 0);
    }
};

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    prepareHeadlessWebMap();
    useOffscreenScreens(dir, { kLargeScreen, kSmallScreen });
    QApplication app(argc, argv);
    TestFullScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fullscreen.moc"
