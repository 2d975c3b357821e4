// Playback start-up and steady playback of the 1920x1080 H.264 test video.
//
// first_frame_vs_ffmpeg: the median time from loadURL to the first painted
// picture, against the median time ffmpeg needs to decode the first frame of
// the same file (a whole ffmpeg process, as a user would run it), both
// measured here. The first load of the process (player backend start-up) is
// left out and printed on its own line.
// two_views_1080p_speed: media seconds played per wall second by two views
// playing the file at once (1 = full speed), with the CPU share they use.
#include "BenchRatio.h"

#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "player/VideoPlayerView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace {

const QString kVideo = QStringLiteral(VELOMO_BENCH_VIDEO_DIR "/h264_1080p.mp4");
constexpr int kTimeoutMs = 30000;

// A view that reports its first paint that shows a picture, and counts them.
class TimedView : public VideoPlayerView {
public:
    using VideoPlayerView::VideoPlayerView;
    std::function<void()> onPicturePainted;
    int picturesPainted = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        VideoPlayerView::paintEvent(event);
        if (pictureFrame().isEmpty())
            return;
        ++picturesPainted;
        if (onPicturePainted)
            std::exchange(onPicturePainted, nullptr)();
    }
};

// Runs the event loop until `done` is called or the time-out passes.
void runUntil(const std::function<void(const std::function<void()> &)> &start)
{
    QEventLoop loop;
    QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
    start([&loop] { loop.quit(); });
    loop.exec();
}

// Lets released engines tear down outside the measured time.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

struct StartTimes {
    double readyMs = 0;
    double paintedMs = 0;
};

StartTimes loadOnce()
{
    StartTimes t;
    QObject observer;
    auto view = std::make_unique<TimedView>(QRect(0, 0, 960, 540));
    view->show();
    QElapsedTimer clock;
    runUntil([&](const std::function<void()> &done) {
        NotificationCenter::defaultCenter().addObserver(&observer, Notify::AVPlayerReadyToPlayNotification,
                                                        [&](const Notification &n) {
            if (n.object.value<QObject *>() != view.get())
                return;
            t.readyMs = double(clock.nsecsElapsed()) / 1e6;
            view->relayout(view->rect());
        });
        view->onPicturePainted = [&, done] {
            t.paintedMs = double(clock.nsecsElapsed()) / 1e6;
            done();
        };
        clock.start();
        view->loadURL(QUrl::fromLocalFile(kVideo), false);
    });
    view.reset();
    settle();
    return t;
}

double ffmpegFirstFrameMs()
{
    QProcess ffmpeg;
    QElapsedTimer clock;
    clock.start();
    ffmpeg.start(
        QStringLiteral("ffmpeg"),
        { "-nostdin", "-hide_banner", "-loglevel", "error", "-i", kVideo, "-frames:v", "1", "-f", "null", "-" });
    ffmpeg.waitForFinished(kTimeoutMs);
    return double(clock.nsecsElapsed()) / 1e6;
}

std::vector<double> g_ready, g_painted, g_ffmpeg;

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_PlayerFirstPaintedFrame(benchmark::State &state)
{
    for (auto _ : state) {
        const StartTimes t = loadOnce();
        g_ready.push_back(t.readyMs);
        g_painted.push_back(t.paintedMs);
        state.SetIterationTime(t.paintedMs / 1000.0);
    }
}
BENCHMARK(BM_PlayerFirstPaintedFrame)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_FfmpegFirstFrame(benchmark::State &state)
{
    for (auto _ : state) {
        const double ms = ffmpegFirstFrameMs();
        g_ffmpeg.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(BM_FfmpegFirstFrame)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

double cpuSeconds()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct PlaybackLoad {
    double speed = 0;      // media seconds per wall second, slowest view
    double paintedFps = 0; // pictures painted per second, slowest view
    double cpuPercent = 0; // of one core
};

// Plays `count` views of the file from its start for about three seconds.
PlaybackLoad playTogether(int count)
{
    QObject observer;
    std::vector<std::unique_ptr<TimedView>> views;
    int ready = 0;
    NotificationCenter::defaultCenter().addObserver(&observer, Notify::AVPlayerReadyToPlayNotification,
                                                    [&](const Notification &n) {
        auto *view = qobject_cast<VideoPlayerView *>(n.object.value<QObject *>());
        view->onPause();
        view->relayout(view->rect());
        ++ready;
    });
    for (int i = 0; i < count; ++i) {
        views.push_back(std::make_unique<TimedView>(QRect(0, 0, 960, 540)));
        views.back()->show();
        views.back()->loadURL(QUrl::fromLocalFile(kVideo), false);
    }
    QTimer poll;
    runUntil([&](const std::function<void()> &done) {
        QObject::connect(&poll, &QTimer::timeout, [&, done] {
            if (ready == count)
                done();
        });
        poll.start(5);
    });
    poll.stop();
    for (auto &view : views)
        view->seekToTime(0);
    settle();

    const double cpu0 = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    for (auto &view : views) {
        view->picturesPainted = 0;
        view->onPlay();
    }
    runUntil([&](const std::function<void()> &done) { QTimer::singleShot(3000, done); });
    PlaybackLoad load;
    const double wall = double(clock.nsecsElapsed()) / 1e9;
    load.cpuPercent = 100.0 * (cpuSeconds() - cpu0) / wall;
    load.speed = load.paintedFps = 1e9;
    for (auto &view : views) {
        load.speed = std::min(load.speed, view->getitemTime() / wall);
        load.paintedFps = std::min(load.paintedFps, view->picturesPainted / wall);
    }
    views.clear();
    settle();
    return load;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const StartTimes cold = loadOnce();
    benchmark::RunSpecifiedBenchmarks();
    const PlaybackLoad one = playTogether(1);
    const PlaybackLoad two = playTogether(2);
    benchmark::Shutdown();

    std::printf("first load of the process: ready %.0f ms, first painted frame %.0f ms\n", cold.readyMs,
                cold.paintedMs);
    std::printf("warm medians: ready %.1f ms, first painted frame %.1f ms, ffmpeg first frame %.1f ms\n",
                median(g_ready), median(g_painted), median(g_ffmpeg));
    std::printf("1080p 30 fps at 1x: one view %.0f%% CPU (speed %.2f, %.1f pictures/s), "
                "two views %.0f%% CPU (speed %.2f, %.1f pictures/s each)\n",
                one.cpuPercent, one.speed, one.paintedFps, two.cpuPercent, two.speed, two.paintedFps);
    if (!g_painted.empty() && !g_ffmpeg.empty())
        reportRatio("first_frame_vs_ffmpeg", median(g_painted) / median(g_ffmpeg), "<=", 3);
    reportRatio("two_views_1080p_speed", two.speed, ">=", 0.95);
    return 0;
}
