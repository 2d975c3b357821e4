// The map page and the G-sensor panel, headless.
//
// draw_path_vs_array: the panel's DrawPath of a one-hour track (3,600
// samples) until the page holds the line, against one evaluation that passes
// the same points as one array to the same page functions.
// indicator_vs_trace: a playback tick of the G-sensor panel (drawIndicator,
// the trace graph already built) against building the trace graph of the
// one-hour list (xCreateSensorGraphic).

#include "BenchRatio.h"

#include "BenchHeadless.h"
#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "map/GSensorView.h"
#include "map/MapController.h"
#include "map/MapFormat.h"
#include "map/MapHost.h"
#include "map/MapUrls.h"
#include "map/MapView.h"
#include "panels/PanelSizes.h"
#include "telemetry/GpsList.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// One sample per second for an hour; it is also the line length the page must report before a
// drawing run counts as done.
constexpr int kSamples = 3600;

// Both host callbacks do nothing, so the map view can be built without a window around it.
class NoHost : public MapHost {
public:
    void onButtonMapFullScreen() override { }
    void unitMenuItemClicked(int) override { }
};

// Keeps only the "median" aggregate of each benchmark, in seconds, under its function name, for
// the ratios printed at the end of main.
class CapturingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The median of the repetitions: the machine may be busy.
        for (const Run &run : runs)
            if (run.aggregate_name == "median")
                seconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};

// A drive of one hour: a point every second along a wavy line, with G values.
void fillHour(GpsList &list)
{
    // Latitude climbs 0.00012 per sample (48.0 to about 48.43 over the hour) while longitude
    // swings 0.002 either side of 2.0, one cycle about every 377 samples.
    for (int i = 0; i < kSamples; ++i) {
        const float t = float(i);
        list.InsertData(48.0f + t * 0.00012f, 2.0f + 0.002f * std::sin(t / 60.0f), 50, 90, -1);
        // Reads back index i right after the insert, so each sample is filled in as it is added.
        GpsData *s = list.GetGpsData(i);
        const float gx = 0.3f * std::sin(t / 7.0f), gy = 0.2f * std::cos(t / 11.0f), gz = 1.0f + 0.1f * std::sin(t);
        s->setSensorValue(gx, gy, gz);
        list.UpdateGExtrema(i, gx, gy, gz);
    }
    list.bGps = true;
    list.bSenser = true;
}

// Blocks in a nested event loop until the page's callback hands back the result; there is no
// time-out here.
QVariant evaluate(QWebEnginePage *page, const QString &script)
{
    QEventLoop loop;
    QVariant result;
    page->runJavaScript(script, [&](const QVariant &v) {
        result = v;
        loop.quit();
    });
    loop.exec();
    return result;
}

// Polls every 10 ms whether `ready` has risen above `before`, and gives up after 60 s; the result
// says which of the two ended the wait.
bool waitForReady(int &ready, int before)
{
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (ready > before)
            loop.quit();
    });
    limit.start(60000);
    poll.start(10);
    loop.exec();
    return ready > before;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    prepareHeadlessWebBench(home, BenchMap::Online);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    GpsList list;
    fillHour(list);

    NoHost host;
    // Counts ready notices; the observer is added before the view exists, so the first notice
    // cannot be missed.
    int ready = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, Notify::MapViewReadyNotification,
                                                    [&](const Notification &) { ++ready; });
    MapView view(QRect(0, 0, 640, 400), &host);
    view.show();
    view.SetMapMode(0);
    // Waits for the first ready notice of the page.
    if (!waitForReady(ready, 0)) {
        std::fprintf(stderr, "the map page did not load\n");
        return 1;
    }
    QWebEnginePage *page = view.webView()->page();
    // Read after every draw; a full line gives kSamples.
    const QString holdsLine = QStringLiteral("velomoTrack().length");
    view.DrawPath(&list); // the page's code warmed up before either is timed
    // Waiting for this answer keeps the warm-up drawing out of the first timed run.
    evaluate(page, holdsLine);

    // An immediately called function over a literal array of [latitude, longitude] pairs; with two
    // points it ends "})([[a,b],[c,d]])".
    QString arrayScript = QStringLiteral("(function (p) { for (var i = 0; i < p.length; ++i) "
                                         "addPathPoint(p[i][0], p[i][1]); drawPath(); })([");
    for (int i = 0; i < kSamples; ++i) {
        const GpsData *s = list.GetGpsData(i);
        arrayScript +=
            QStringLiteral("[%1,%2],").arg(MapScript::number(s->fLatitude), MapScript::number(s->fLongitude));
    }
    // Each pair was followed by a comma; this drops the last one.
    arrayScript.chop(1);
    arrayScript += QStringLiteral("])");

    // Times `draw`, each run checked by the page holding the whole line.
    const auto registerLineBench = [&](const char *name, std::function<void()> draw) {
        // `draw` is copied into the benchmark, because this registering lambda returns long before
        // the benchmark runs.
        benchmark::RegisterBenchmark(
            name,
            [&, draw](benchmark::State &state) {
            for (auto _ : state) {
                draw();
                // The check sits inside the timed loop, so both benchmarks pay the same round
                // trip, and for one_array it is also the wait for the script to finish.
                if (evaluate(page, holdsLine).toInt() != kSamples)
                    state.SkipWithError("the page does not hold the line");
            }
            })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    };
    // Without a callback, runJavaScript returns at once; the check after it waits for the work.
    registerLineBench("one_array", [&] { page->runJavaScript(arrayScript); });
    registerLineBench("draw_path", [&] { view.DrawPath(&list); });

    GSensorView gsensor(QRect(0, 0, PanelSizes::kGSensorWidth, PanelSizes::kGSensorHeight));
    double thumb = 0;
    MapController controller(
        &view, &gsensor, [] { return 0.0; }, [&] { return thumb; });
    controller.setGpsList(&list);
    benchmark::RegisterBenchmark(
        "trace_graph",
        [&](benchmark::State &state) {
        // DoNotOptimize keeps the result, so the graph building is not dropped.
        for (auto _ : state)
            benchmark::DoNotOptimize(controller.xCreateSensorGraphic(1234));
        })
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    // The graph built once here stays in the panel, so indicator_tick times drawIndicator alone on
    // a ready trace.
    gsensor.setGensorGraphic(controller.sensorBitmap(), 1, controller.xCreateSensorGraphic(1234));
    benchmark::RegisterBenchmark(
        "indicator_tick",
        [&](benchmark::State &state) {
        int i = 0;
        for (auto _ : state) {
            const GpsData *s = list.GetGpsData(i);
            gsensor.drawIndicator(double(i % 238), pmGToThousandths(s->fGSensorX), pmGToThousandths(s->fGSensorY),
                                  pmGToThousandths(s->fGSensorZ));
            // Steps through every sample in turn and starts again after the last.
            i = (i + 1) % kSamples;
        }
        })
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);

    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto &s = reporter.seconds;
    // A ratio is printed only when both medians were captured; a benchmark filter that skips one
    // leaves it out.
    if (s.count("draw_path") && s.count("one_array"))
        reportRatio("draw_path_vs_array", s.at("draw_path") / s.at("one_array"), "<=", 2);
    if (s.count("indicator_tick") && s.count("trace_graph"))
        reportRatio("indicator_vs_trace", s.at("indicator_tick") / s.at("trace_graph"), "<=", 0.1);
    return 0;
}
