// The main window, headless.
//
// relayout_vs_repaint: a resize of the window to a new size with the layout
// applied at once, the posted events flushed and one paint of the whole
// window, against one paint of the window at its size.
#include "BenchRatio.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QSize>

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

class CapturingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            seconds[run.run_name.function_name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    MainWindow window;
    window.resize(1280, 800);
    window.show();
    QCoreApplication::processEvents();

    benchmark::RegisterBenchmark("repaint", [&](benchmark::State &state) {
        window.resize(1280, 800);
        QCoreApplication::processEvents();
        for (auto _ : state)
            window.repaint();
    })->Unit(benchmark::kMicrosecond)->UseRealTime();

    benchmark::RegisterBenchmark("resize_relayout_repaint", [&](benchmark::State &state) {
        // Between two sizes, so every resize is to a new one.
        const QSize sizes[2] = { QSize(1280, 800), QSize(1296, 812) };
        int next = 0;
        for (auto _ : state) {
            window.resize(sizes[next]);
            QCoreApplication::sendPostedEvents();
            if (window.contentView()->size() != sizes[next])
                state.SkipWithError("the window did not take the new size");
            next ^= 1;
            window.repaint();
        }
    })->Unit(benchmark::kMicrosecond)->UseRealTime();

    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double repaint = reporter.seconds["repaint"];
    const double resize = reporter.seconds["resize_relayout_repaint"];
    if (repaint > 0 && resize > 0)
        reportRatio("relayout_vs_repaint", resize / repaint, "<=", 1.5);
    return 0;
}
