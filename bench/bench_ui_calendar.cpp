// A month change of the calendar panel with its repaint, on the library of
// bench_calendar (20,000 recordings over 24 months): the 42 marks from the
// day index and a full synchronous drawing of the panel (with its buttons
// and combo boxes) into an image. Reported as a figure, next to the drawing
// alone.

#include "CalendarLibrary.h"
#include "library/RecordingDayIndex.h"
#include "panels/CalendarHost.h"
#include "panels/CalendarView.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

class IndexHost : public CalendarHost {
public:
    explicit IndexHost(RecordingDayIndex &index)
        : m_index(index)
    {
    }
    bool isMediaExistByDate(int year, int month, int day) override
    {
        return m_index.isMediaExistByDate(year, month, day);
    }
    void showCalendar(bool) override { }

private:
    RecordingDayIndex &m_index;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RecordingLibrary library;
    library.setVideoLib(pmBenchCalendarRecordings());
    RecordingDayIndex index(&library);
    IndexHost host(index);
    CalendarView view(QRect(0, 0, 291, 240), &host, nullptr, QDate(2024, 6, 15));
    view.VideoLibIsReady();
    QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);

    bool forward = true;
    benchmark::RegisterBenchmark(
        "month_change_with_repaint",
        [&](benchmark::State &state) {
        for (auto _ : state) {
            forward ? view.nextButtonPressed() : view.prevButtonPressed();
            forward = !forward;
            view.render(&canvas);
        }
        })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.3)
        ->Repetitions(3);
    benchmark::RegisterBenchmark(
        "drawing_alone",
        [&](benchmark::State &state) {
        for (auto _ : state)
            view.render(&canvas);
        })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.3)
        ->Repetitions(3);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
