// The main window, headless.
//
// relayout_vs_repaint: a resize of the window to a new size with the layout
// applied at once and the posted events flushed, which paints the whole
// window once at its new size (the resize posts the window's own repaint),
// against one paint of the window at its size.
// relayout (shown, no ratio): the layout alone, every frame for a new size.
#include "BenchHeadless.h"
#include "BenchRatio.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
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

// Counts the paints of a widget and the area they covered.
class PaintWatcher : public QObject {
public:
    explicit PaintWatcher(QWidget *widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }
    ~PaintWatcher() override { m_widget->removeEventFilter(this); }

    void reset()
    {
        paints = 0;
        painted = QRegion();
    }
    // Painted exactly once, all of it.
    bool paintedOnceInFull() const { return paints == 1 && painted == QRegion(m_widget->rect()); }

    int paints = 0;
    QRegion painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent *>(event)->region();
        }
        return false;
    }

private:
    QWidget *m_widget;
};

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    prepareHeadlessWebBench(home, BenchMap::Offline);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    MainWindow window;
    window.resize(1280, 800);
    window.show();
    QCoreApplication::processEvents();
    window.relayoutContents();

    // Between two sizes, so every resize is to a new one. The baseline paint
    // is a render of the whole window into a picture of its size.
    const QSize sizes[2] = { QSize(1280, 800), QSize(1296, 812) };
    QImage picture(sizes[0], QImage::Format_ARGB32_Premultiplied);

    benchmark::RegisterBenchmark(
        "repaint",
        [&](benchmark::State &state) {
        window.resize(sizes[0]);
        QCoreApplication::processEvents();
        for (auto _ : state)
            window.render(&picture);
        })
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();

    benchmark::RegisterBenchmark(
        "resize_relayout_repaint",
        [&](benchmark::State &state) {
        PaintWatcher content(window.contentView());
        // Each run starts where the last one left the window.
        int next = window.contentView()->size() == sizes[1] ? 0 : 1;
        for (auto _ : state) {
            content.reset();
            window.resize(sizes[next]);
            // The posted events include the window's repaint for its new
            // size: this is the one paint, into the window's own backing
            // store as on screen. A render on top would paint it twice.
            QCoreApplication::sendPostedEvents();
            if (window.contentView()->size() != sizes[next])
                state.SkipWithError("the window did not take the new size");
            if (!content.paintedOnceInFull())
                state.SkipWithError("the window was not painted once, in full, at its new size");
            next ^= 1;
        }
        })
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();

    benchmark::RegisterBenchmark(
        "relayout",
        [&](benchmark::State &state) {
        int next = 1;
        for (auto _ : state) {
            window.relayout(sizes[next].width(), sizes[next].height() + 22);
            next ^= 1;
        }
        })
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();

    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double repaint = reporter.seconds["repaint"];
    const double resize = reporter.seconds["resize_relayout_repaint"];
    if (repaint > 0 && resize > 0)
        reportRatio("relayout_vs_repaint", resize / repaint, "<=", 1.5);
    return 0;
}
