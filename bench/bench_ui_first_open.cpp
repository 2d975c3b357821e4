// The first recording a run opens against the later ones.
//
// first_open_vs_later_open: the time from loadURL to the ready notice (the
// first picture decoded and its size known) of the first recording a fresh
// process opens, against the same for later recordings; medians over several
// fresh processes (this program started again with --child). Each process
// starts as the application does: the media back end is started in the
// background at launch, a window is shown, and the first recording opens
// when a user's first double click would come. --child --cold leaves the
// background start out, for comparison.
#include "BenchRatio.h"

#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "player/MediaWarmUp.h"
#include "player/VideoPlayerView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString kVideo = QStringLiteral(VELOMO_BENCH_VIDEO_DIR "/h264_1080p.mp4");
constexpr int kTimeoutMs = 30000;
// A user's pace: the time from the window showing to the first double
// click, and between two recordings opened. An idle machine opens a little
// slower than a busy one, so every open follows the same pause.
constexpr int kClickGapMs = 1500;
constexpr int kLaterOpens = 5;
constexpr int kRuns = 5;

// Milliseconds from loadURL to the ready notice of a new view in `area`
// (as the controller makes one for every recording); -1 on a time-out.
double openOnce(QWidget *area)
{
    QObject observer;
    auto view = std::make_unique<VideoPlayerView>(area->rect(), area);
    view->show();
    QEventLoop loop;
    QElapsedTimer clock;
    double readyMs = -1;
    NotificationCenter::defaultCenter().addObserver(&observer, Notify::AVPlayerReadyToPlayNotification,
                                                    [&](const Notification &n) {
        if (n.object.value<QObject *>() != view.get())
            return;
        readyMs = double(clock.nsecsElapsed()) / 1e6;
        loop.quit();
    });
    QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
    clock.start();
    view->loadURL(QUrl::fromLocalFile(kVideo), false);
    loop.exec();
    NotificationCenter::defaultCenter().removeObserver(&observer);
    view.reset();
    // Released engines tear down outside the measured time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return readyMs;
}

void idle()
{
    QEventLoop loop;
    QTimer::singleShot(kClickGapMs, &loop, &QEventLoop::quit);
    loop.exec();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One fresh process: "first <ms> later <ms>" on stdout.
int runChild(bool warmUp)
{
    if (warmUp)
        pmStartMediaWarmUp();
    QWidget window;
    window.resize(960, 540);
    window.show();
    idle();
    const double first = openOnce(&window);
    std::vector<double> later;
    for (int i = 0; i < kLaterOpens; ++i) {
        idle();
        later.push_back(openOnce(&window));
    }
    if (first < 0 || *std::min_element(later.begin(), later.end()) < 0)
        return 1;
    std::printf("first %.1f later %.1f\n", first, median(later));
    return 0;
}

// Runs `runs` fresh processes; their medians of the first and later opens.
bool measure(const QStringList &arguments, int runs, double &first, double &later)
{
    std::vector<double> firsts, laters;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), arguments);
        if (!child.waitForFinished(kTimeoutMs * 3) || child.exitCode() != 0)
            return false;
        const QStringList words = QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char(' '));
        const int at = int(words.indexOf(QStringLiteral("first")));
        if (at < 0 || at + 3 >= words.size())
            return false;
        firsts.push_back(words.at(at + 1).toDouble());
        laters.push_back(words.at(at + 3).toDouble());
    }
    first = median(firsts);
    later = median(laters);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.contains(QStringLiteral("--child")))
        return runChild(!arguments.contains(QStringLiteral("--cold")));

    double coldFirst = 0, coldLater = 0, first = 0, later = 0;
    if (!measure({ QStringLiteral("--child"), QStringLiteral("--cold") }, kRuns, coldFirst, coldLater)
        || !measure({ QStringLiteral("--child") }, kRuns, first, later)) {
        std::printf("a recording did not open within %d ms\n", kTimeoutMs);
        return 1;
    }
    std::printf("without the background start: first open %.0f ms, later opens %.0f ms (medians of %d runs)\n",
                coldFirst, coldLater, kRuns);
    std::printf("with it: first open %.0f ms, later opens %.0f ms\n", first, later);
    reportRatio("first_open_vs_later_open", first / later, "<=", 1.5);
    return 0;
}
