// The waiting window: one at a time, its log lines, its placement, and
// pmRunWithWait keeping the GUI thread to the indicator's repaints.
#include "Utility/pmLog.h"
#include "WaitingWindow/SpinningIndicator.h"
#include "WaitingWindow/WaitingWindow.h"
#include "WaitingWindow/WaitingWindowController.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

// Returns the waiting windows that are currently visible; hidden ones are left out, so the count
// shows what is on screen.
QList<WaitingWindowView *> shownWaitingWindows()
{
    QList<WaitingWindowView *> shown;
    for (QWindow *w : QGuiApplication::topLevelWindows())
        if (auto *view = qobject_cast<WaitingWindowView *>(w); view && view->isVisible())
            shown << view;
    return shown;
}

// Notes that a posted QEvent::User was delivered; the flag is atomic because the job run by
// pmRunWithWait reads it from another thread.
class Receiver : public QObject {
public:
    std::atomic<bool> received { false };

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User) {
            received = true;
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

class TestWaitingWindow : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString logPath;

    // Reads the redirected log and drops the first two space-separated fields, date and time, from
    // each line along with their two spaces: "D T pmStartWait()" gives "pmStartWait()". Lines with
    // fewer than three fields, such as the empty one after the final newline, are skipped, and a
    // missing file gives an empty list.
    QStringList logMessages()
    {
        QFile f(logPath);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList messages;
        for (const QByteArray &line : f.readAll().split('\n')) {
            // "YYYY-MM-DD hh:mm:ss.m message"
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() >= 3)
                messages << QString::fromUtf8(line.mid(parts[0].size() + parts[1].size() + 2));
        }
        return messages;
    }

private Q_SLOTS:
    void init()
    {
        // Each test starts from an empty log so its message list can be compared exactly.
        logPath = dir.filePath("log.txt");
        QFile::remove(logPath);
        pmRedirectLog(logPath);
    }

    void cleanup()
    {
        // Ends any wait a failed test left open; this runs after the test's own log checks.
        pmEndWait();
        pmRedirectLog(QString());
    }

    void oneWindowAtATime()
    {
        pmStartWait();
        pmStartWait();
        // Two starts still give one visible window, though each call is logged.
        QCOMPARE(shownWaitingWindows().size(), 1);
        QVERIFY(pmIsWaitShown());
        pmEndWait();
        QVERIFY(!pmIsWaitShown());
        QCOMPARE(shownWaitingWindows().size(), 0);
        QCOMPARE(logMessages(), QStringList({ "pmStartWait()", "pmStartWait()", "pmEndWait()" }));
    }

    void endWithoutWindowOnlyLogs()
    {
        pmEndWait();
        QCOMPARE(shownWaitingWindows().size(), 0);
        // Ending with no window shown writes nothing but the log line.
        QCOMPARE(logMessages(), QStringList({ "pmEndWait()" }));
    }

    void aNewWindowForEveryShowing()
    {
        pmStartWait();
        WaitingWindowView *first = shownWaitingWindows().value(0);
        QVERIFY(first);
        pmEndWait();
        pmStartWait();
        // After an end and a new start exactly one window is visible, so the earlier one no longer
        // counts as shown.
        QCOMPARE(shownWaitingWindows().size(), 1);
        pmEndWait();
    }

    void centredOrigin_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("origin");
        // Each axis is (screen - window) / 2 in integer division: (1440 - 200) / 2 = 620 and (900
        // - 100) / 2 = 400; (1001 - 96) / 2 = 452.5 truncates to 452, and (701 - 96) / 2 to 302.
        QTest::newRow("200x100 on 1440x900") << QSize(1440, 900) << QSize(200, 100) << QPoint(620, 400);
        QTest::newRow("odd sizes truncate") << QSize(1001, 701) << QSize(96, 96) << QPoint(452, 302);
    }
    void centredOrigin()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, window);
        QFETCH(QPoint, origin);
        QCOMPARE(pmCenteredOrigin(screen, window), origin);
    }

    void windowIsCentredTransparentAndOnTop()
    {
        pmStartWait();
        WaitingWindowView *view = shownWaitingWindows().value(0);
        QVERIFY(view);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The primary screen's top-left is added because pmCenteredOrigin gives an offset within
        // the screen, not a global position.
        QCOMPARE(view->position(), screen.topLeft() + pmCenteredOrigin(screen.size(), view->size()));
        QVERIFY(view->flags() & Qt::WindowStaysOnTopHint);
        // An 8-bit alpha buffer is what lets the window's background be transparent.
        QCOMPARE(view->requestedFormat().alphaBufferSize(), 8);
        SpinningIndicator *indicator = pmCurrentWaitingWindow()->turboFan();
        QVERIFY(indicator->isAnimating());
        QCOMPARE(indicator->color(), QColor(Qt::white));
        // The indicator keeps turning while the event loop runs.
        const int painted = indicator->paintCount();
        QTRY_VERIFY(indicator->paintCount() > painted + 2);
        pmEndWait();
    }

    void runWithWaitKeepsTheGuiThreadToTheIndicator()
    {
        Receiver receiver;
        std::atomic<bool> timerFired { false };
        // Queued before the run; neither may be handled while pmRunWithWait is working, only after
        // it returns.
        QTimer::singleShot(0, qApp, [&] { timerFired = true; });
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));

        std::atomic<bool> eventsSeenDuringWork { false };
        std::atomic<bool> workRan { false };
        const QThread *guiThread = QThread::currentThread();
        std::atomic<bool> ranOnWorker { false };
        std::atomic<int> framesDuringWork { 0 };
        pmRunWithWait([&] {
            ranOnWorker = QThread::currentThread() != guiThread;
            pmWriteLog("work started");
            // The controller exists for the whole run; its frame counter is
            // atomic. The job under test lasts until five frames were drawn
            // (a GUI thread that drew none would leave it at the deadline).
            const int before = pmCurrentWaitingWindow()->turboFan()->paintCount();
            // The 30-second deadline bounds the loop, so a GUI thread that draws nothing makes the
            // frame check fail instead of hanging the test.
            const QDeadlineTimer deadline(30000);
            while (framesDuringWork < 5 && !deadline.hasExpired()) {
                std::this_thread::yield();
                framesDuringWork = pmCurrentWaitingWindow()->turboFan()->paintCount() - before;
            }
            // Sampled after the frames were drawn, when the GUI thread had been processing events
            // for some time.
            eventsSeenDuringWork = timerFired || receiver.received;
            workRan = true;
        });

        QVERIFY(workRan);
        QVERIFY(ranOnWorker);
        QVERIFY2(framesDuringWork >= 5, qPrintable(QString::number(framesDuringWork)));
        QVERIFY(!eventsSeenDuringWork);
        QVERIFY(!pmIsWaitShown());
        // Nothing was lost: both are handled once the event loop runs again.
        QVERIFY(!timerFired && !receiver.received);
        // QTRY_VERIFY runs the event loop, which now delivers the timer and the posted event.
        QTRY_VERIFY(timerFired && receiver.received);
        // The job's own line falls between the start and end of the wait.
        QCOMPARE(logMessages(), QStringList({ "pmStartWait()", "work started", "pmEndWait()" }));
    }

    void runWithWaitReturnsAtOnceForQuickWork()
    {
        int calls = 0;
        // Even a job that ends at once runs exactly one time, and no waiting window is left
        // afterwards.
        pmRunWithWait([&] { ++calls; });
        QCOMPARE(calls, 1);
        QVERIFY(!pmIsWaitShown());
    }
};

QTEST_MAIN(TestWaitingWindow)
#include "tst_waitingwindow.moc"
