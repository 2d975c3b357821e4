// One playback poll tick of the whole program, headless: the real main
// window and panels, the controller, the web map on line and shown (tiles at
// a closed local port), a paused 1920x1080 clip with a one-hour NMEA log
// beside it.
//
// poll_tick_vs_gsensor_compose: one onPlayTimerChange with the paints it
// causes, the time, the slider, the G-sensor marker and the map position
// changing at every tick, against one composition of the G-sensor panel's
// picture (createGensorBitmap). Before each tick, outside the measured time,
// the paused clip moves to another second and its new picture is painted,
// as playback would have done between two ticks; the composition is timed
// in the same state (gsensor_compose). Decoding and painting a 1080p picture
// leaves the processor's caches cold, which costs a first composition
// several times what one costs straight after another: that back-to-back
// figure (gsensor_compose_back_to_back) is printed too, with the tick's
// ratio to it.
//
// Also printed: the tick's own time and its parts, each measured alone with
// its paint in the same state: the time text (drawTime), the time slider,
// the map position (SetPosition: the information bar and the map's script)
// and the G-sensor recomposition (drawIndicator). Alone, each part pays the
// cold start that the tick pays once, so their times add up to more than
// the tick's: the shares are of their sum.
#include "BenchHeadless.h"
#include "BenchRatio.h"
#include "BenchReporter.h"
#include "NmeaWriter.h"
#include "WaitUntil.h"

#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "app/AppDelegate.h"
#include "app/MainWindow.h"
#include "controls/Slider.h"
#include "map/GSensorView.h"
#include "map/MapFormat.h"
#include "map/MapView.h"
#include "panels/PlayControlView.h"
#include "player/VideoPlayerView.h"
#include "telemetry/GpsList.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>

namespace {

const QString kClip = QStringLiteral(VELOMO_BENCH_VIDEO_DIR "/h264_1080p.mp4");
constexpr int kHourSeconds = 3600;
constexpr int kWaitMs = 60000;

// Counts the paints of the widgets it is installed on.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The paints a tick asked for, done now: every widget repaints its dirty
// region before this returns.
void flushPaints()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// A card with one event recording (the 1080p clip) and its one-hour log.
bool makeCard(const QString &folder)
{
    const QString video = folder + QStringLiteral("/EVEN0001.MP4");
    return QFile::copy(kClip, video)
        && NmeaWriter().drive(kHourSeconds, 48.137, 11.575, 1200).save(folder + QStringLiteral("/EVEN0001.nmea"));
}

struct Program {
    MainWindow *window = nullptr;
    AppDelegate *delegate = nullptr;
    PaintCounter videoPaints;
    int second = 0;

    // Moves the paused clip to its next second and lets its new picture
    // and everything else pending be handled.
    bool stepClip()
    {
        second = (second + 1) % 4;
        const int before = videoPaints.paints;
        delegate->setCurrentMovieTime(second);
        const bool painted = waitUntil([&] { return videoPaints.paints > before; }, 5000);
        QCoreApplication::processEvents();
        return painted;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    prepareHeadlessWebBench(home, BenchMap::Online);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir card;
    if (!card.isValid() || !makeCard(card.path())) {
        std::fprintf(stderr, "cannot make the card in %s\n", qPrintable(card.path()));
        return 1;
    }

    int mapReady = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, Notify::MapViewReadyNotification,
                                                    [&](const Notification &) { ++mapReady; });

    Program p;
    AppDelegate::applicationWillFinishLaunching();
    MainWindow window;
    window.resize(1280, 800);
    AppDelegate delegate(&window, card.path());
    p.window = &window;
    p.delegate = &delegate;
    window.show();
    // The map shown (not the dashboard): a tick then also moves the web map.
    window.mapView()->SetMapMode(0);
    delegate.applicationDidFinishLaunching();
    if (!waitUntil([&] { return mapReady > 0 && !window.isRelayoutPending(); }, kWaitMs)
        || delegate.playlist().size() != 1) {
        std::fprintf(stderr,
                     "the card or the map page did not load (map ready %d, relayout pending %d, %d recordings)\n",
                     mapReady, int(window.isRelayoutPending()), int(delegate.playlist().size()));
        return 1;
    }
    window.relayoutContents();

    delegate.dblClickFile(0);
    if (!waitUntil([&] { return !delegate.isVideoLoading() && delegate.getState() == 2; }, kWaitMs)) {
        std::fprintf(stderr, "the clip did not start\n");
        return 1;
    }
    delegate.onButtonPause();
    VideoPlayerView *video = delegate.videoPlayView();
    video->installEventFilter(&p.videoPaints);
    if (!waitUntil([&] { return delegate.getState() == 3; }, kWaitMs) || !p.stepClip()) {
        std::fprintf(stderr, "the clip did not pause or seek\n");
        return 1;
    }
    const GpsList *list = delegate.gpsList();
    if (!list || list->GetDataCount() < kHourSeconds) {
        std::fprintf(stderr, "the one-hour log was not loaded\n");
        return 1;
    }

    GSensorView *gsensor = window.gsensorView();
    MapView *map = window.mapView();
    PlayControlView *playbar = window.playbarView();
    Slider *slider = playbar->poTimeSlider();

    // A tick must repaint the panels it changed.
    PaintCounter panelPaints;
    for (QWidget *w :
         { static_cast<QWidget *>(gsensor), static_cast<QWidget *>(playbar), static_cast<QWidget *>(slider) })
        w->installEventFilter(&panelPaints);
    p.stepClip();
    delegate.onPlayTimerChange();
    flushPaints();
    if (panelPaints.paints < 2) {
        std::fprintf(stderr, "a tick did not repaint the panels (%d paints)\n", panelPaints.paints);
        return 1;
    }

    const auto sampleValues = [list](int i) {
        const GpsData *s = list->GetGpsData(i % kHourSeconds);
        return std::array<int, 3> { pmGToThousandths(s->fGSensorX), pmGToThousandths(s->fGSensorY),
                                    pmGToThousandths(s->fGSensorZ) };
    };

    // Each timed step runs after the clip moved on, as a tick does.
    const auto afterClipStep = [&p](benchmark::State &state) {
        state.PauseTiming();
        if (!p.stepClip())
            state.SkipWithError("the paused clip did not show its new second");
        state.ResumeTiming();
    };

    benchmark::RegisterBenchmark(
        "gsensor_compose",
        [&](benchmark::State &state) {
        int i = 0;
        for (auto _ : state) {
            afterClipStep(state);
            const auto v = sampleValues(i++);
            gsensor->createGensorBitmap(v[0], v[1], v[2]);
        }
        })
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(60)
        ->Repetitions(5);

    benchmark::RegisterBenchmark(
        "gsensor_compose_back_to_back",
        [&](benchmark::State &state) {
        int i = 0;
        for (auto _ : state) {
            const auto v = sampleValues(i++);
            gsensor->createGensorBitmap(v[0], v[1], v[2]);
        }
        })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.3)
        ->Repetitions(5);

    benchmark::RegisterBenchmark(
        "poll_tick",
        [&](benchmark::State &state) {
        for (auto _ : state) {
            afterClipStep(state);
            delegate.onPlayTimerChange();
            flushPaints();
        }
        })
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(60)
        ->Repetitions(5);

    benchmark::RegisterBenchmark(
        "time_text",
        [&](benchmark::State &state) {
        for (auto _ : state) {
            afterClipStep(state);
            delegate.drawTime();
            flushPaints();
        }
        })
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(60)
        ->Repetitions(5);

    benchmark::RegisterBenchmark(
        "slider",
        [&](benchmark::State &state) {
        int value = 0;
        for (auto _ : state) {
            afterClipStep(state);
            value = (value + 1) % 4;
            slider->setCurrentValue(value);
            slider->update();
            flushPaints();
        }
        })
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(60)
        ->Repetitions(5);

    benchmark::RegisterBenchmark(
        "map_position",
        [&](benchmark::State &state) {
        int i = 0;
        for (auto _ : state) {
            afterClipStep(state);
            const GpsData *s = list->GetGpsData(i++ % 4);
            map->SetPosition(s->fLatitude, s->fLongitude, s->fSpeed, float(s->dAltitude), s->fDirection);
            flushPaints();
        }
        })
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(60)
        ->Repetitions(5);

    benchmark::RegisterBenchmark(
        "gsensor_marker",
        [&](benchmark::State &state) {
        int i = 0;
        for (auto _ : state) {
            afterClipStep(state);
            const auto v = sampleValues(i);
            gsensor->drawIndicator(double(i++ % 4) * slider->width() / 4.0, v[0], v[1], v[2]);
            flushPaints();
        }
        })
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(60)
        ->Repetitions(5);

    BestCpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto &s = reporter.seconds;
    const auto us = [&](const char *name) { return s.count(name) ? s.at(name) * 1e6 : 0.0; };
    const double tick = us("poll_tick");
    const char *parts[] = { "time_text", "slider", "map_position", "gsensor_marker" };
    double partsSum = 0;
    for (const char *part : parts)
        partsSum += us(part);
    const auto share = [&](const char *name) { return partsSum > 0 ? 100.0 * us(name) / partsSum : 0.0; };
    std::printf("\npoll tick %.1f us; its parts alone: time text %.1f us (%.0f%%), slider %.1f us (%.0f%%), "
                "map position %.1f us (%.0f%%), G-sensor recomposition %.1f us (%.0f%%)\n",
                tick, us("time_text"), share("time_text"), us("slider"), share("slider"), us("map_position"),
                share("map_position"), us("gsensor_marker"), share("gsensor_marker"));
    std::printf("one G-sensor composition %.1f us after a new picture of the clip, %.1f us back to back "
                "(tick / back-to-back composition %.1f)\n",
                us("gsensor_compose"), us("gsensor_compose_back_to_back"),
                us("gsensor_compose_back_to_back") > 0 ? tick / us("gsensor_compose_back_to_back") : 0.0);
    if (tick > 0 && us("gsensor_compose") > 0)
        reportRatio("poll_tick_vs_gsensor_compose", tick / us("gsensor_compose"), "<=", 4);
    return 0;
}
