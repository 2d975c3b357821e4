// velomo-tool's GPX output for a card of 200 recordings with 3-minute logs
// (180 samples each): formatting every track into memory is timed against
// the telemetry loads alone of the same recordings (header duration,
// container check, log search and parse). The whole export to a folder,
// which the file system's syncs dominate, is reported as well. Times are
// process CPU time, the fastest of five repetitions.

#include "BenchRatio.h"
#include "BenchReporter.h"
#include "BenchWorkDir.h"
#include "Mp4Writer.h"
#include "NmeaWriter.h"
#include "Utility/pmLog.h"
#include "export/TelemetryExport.h"
#include "export/TelemetryFormat.h"
#include "export/TelemetryReport.h"
#include "library/RecordingLibrary.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kRecordings = 200;
constexpr int kSeconds = 180;

// Writes the card once; a card left by an earlier run is reused.
void buildCard(const QString &root)
{
    const QString marker = root + "/.complete";
    if (QFile::exists(marker))
        return;
    for (int i = 0; i < kRecordings; ++i) {
        const QString folder = QStringLiteral("%1/DCIM/%2MEDIA").arg(root).arg(100 + i / 50);
        QDir().mkpath(folder);
        const QString stem = QStringLiteral("%1/FILE%2").arg(folder).arg(i, 4, 10, QLatin1Char('0'));
        Mp4Layout layout;
        layout.timeScale = 1000;
        layout.duration = kSeconds * 1000;
        layout.mediaBytes = 64 * 1024 * 1024;
        writeSparseMp4(stem + ".MP4", layout);
        NmeaWriter().drive(kSeconds, 45 + i * 0.01, 5 + i * 0.01, i % 3 == 0 ? 60 : -1).save(stem + ".NMEA");
    }
    QFile::copy(root + "/DCIM/100MEDIA/FILE0000.NMEA", marker);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    pmRedirectLog(QString());
    const BenchWorkDir work;
    const QString root = work.filePath("tool-card");
    buildCard(root);
    RecordingLibrary library;
    library.searchFolder(root);
    QStringList paths;
    for (const AMediaFile &recording : library.videoLib())
        paths << recording.path();

    std::vector<std::unique_ptr<TelemetryReport>> reports;
    for (const QString &path : paths) {
        auto report = std::make_unique<TelemetryReport>();
        QString error;
        QStringList warnings;
        if (!pmLoadTelemetryReport(path, std::nullopt, *report, error, warnings))
            std::fprintf(stderr, "%s\n", qPrintable(error));
        reports.push_back(std::move(report));
    }

    benchmark::RegisterBenchmark(
        "telemetry_loads",
        [&](benchmark::State &state) {
        for (auto _ : state) {
            for (const QString &path : paths) {
                TelemetryReport report;
                QString error;
                QStringList warnings;
                benchmark::DoNotOptimize(pmLoadTelemetryReport(path, std::nullopt, report, error, warnings));
            }
        }
        })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5)
        ->Repetitions(5);
    qsizetype gpxBytes = 0;
    benchmark::RegisterBenchmark(
        "gpx_format",
        [&](benchmark::State &state) {
        for (auto _ : state) {
            gpxBytes = 0;
            for (const auto &report : reports)
                gpxBytes += pmTelemetryGpx(*report).size();
            benchmark::DoNotOptimize(gpxBytes);
        }
        })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5)
        ->Repetitions(5);

    BestCpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The whole export as the command runs it: scan, loads, formatting and
    // one atomic (synced) write per file, in wall-clock time.
    const QString out = work.filePath("tool-export");
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    QElapsedTimer timer;
    timer.start();
    RecordingLibrary exportLibrary;
    exportLibrary.searchFolder(root);
    const ExportSummary summary =
        TelemetryExport(TelemetryFormat::Gpx, true).run(exportLibrary.videoLib(), root, out, {});
    const double exportMs = timer.nsecsElapsed() / 1e6;

    const double loads = reporter.seconds["telemetry_loads"];
    const double gpx = reporter.seconds["gpx_format"];
    std::printf("info recordings %d samples_each %d gpx_bytes %lld\n", int(paths.size()), kSeconds,
                static_cast<long long>(gpxBytes));
    std::printf("info telemetry_loads_ms %.2f gpx_format_ms %.2f\n", loads * 1e3, gpx * 1e3);
    std::printf("info export_to_folder_ms %.1f exported %d failed %d\n", exportMs, summary.exported, summary.failed);
    reportRatio("gpx_format_vs_load", gpx / loads, "<=", 1);
    return 0;
}
