// The calendar's recording marks on a library of 20,000 recordings over 24
// months. Baseline: one pass over the library taking each recording's local
// calendar day. Measured against it: the first month's 42 marks after a
// library change (the day index is rebuilt once), and a later month change's
// 42 marks. All in process CPU time, fastest of five repetitions.

#include "BenchRatio.h"
#include "BenchReporter.h"
#include "CalendarLibrary.h"
#include "library/RecordingDayIndex.h"
#include "panels/pmCalendar.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

// The 42 marks of one month, as the calendar asks for them.
int monthMarks(RecordingDayIndex &index, int year, int month)
{
    MonthGrid grid;
    pmFillMonthGrid(year, month, 1, grid);
    int marked = 0;
    for (int k = 0; k < MonthGrid::kCells; ++k)
        marked += index.isMediaExistByDate(grid.nYear[k], grid.nMonth[k], grid.nDay[k]);
    return marked;
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    const QList<AMediaFile> files = pmBenchCalendarRecordings();
    RecordingLibrary library;
    library.setVideoLib(files);
    RecordingDayIndex index(&library);

    benchmark::RegisterBenchmark(
        "library_pass",
        [&](benchmark::State &state) {
        for (auto _ : state) {
            qint64 days = 0;
            for (const AMediaFile &media : library.videoLib())
                days += pmGetLocalDay(media.fileDate()).toJulianDay();
            benchmark::DoNotOptimize(days);
        }
        })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.3)
        ->Repetitions(5);

    benchmark::RegisterBenchmark(
        "first_month_after_change",
        [&](benchmark::State &state) {
        for (auto _ : state) {
            state.PauseTiming();
            library.setVideoLib(files); // a new library: the index is stale
            state.ResumeTiming();
            benchmark::DoNotOptimize(monthMarks(index, 2024, 5));
        }
        })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.3)
        ->Repetitions(5);

    int month = 0;
    benchmark::RegisterBenchmark(
        "month_change",
        [&](benchmark::State &state) {
        for (auto _ : state) {
            month = (month + 1) % 24;
            benchmark::DoNotOptimize(monthMarks(index, 2023 + month / 12, 1 + month % 12));
        }
        })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.3)
        ->Repetitions(5);

    BestCpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double pass = reporter.seconds["library_pass"];
    const double first = reporter.seconds["first_month_after_change"];
    const double change = reporter.seconds["month_change"];
    std::printf("info recordings %d rebuilds %d\n", int(files.size()), index.rebuildCount());
    std::printf("info library_pass_us %.1f first_month_us %.1f month_change_us %.2f\n", pass * 1e6, first * 1e6,
                change * 1e6);
    reportRatio("calendar_first_query_vs_pass", first / pass, "<=", 1.5);
    reportRatio("calendar_month_vs_pass", change / pass, "<=", 0.05);
    return 0;
}
