// Embedded telemetry readers against baselines of the same run:
//  - embedded_bytes_read_vs_payload: bytes read to load a 1-hour freeGPS
//    recording (3,600 blocks of 32 KiB with their index, in a sparse 4 GiB
//    file) against the bytes of the blocks themselves: the reader must use
//    the index and never walk the media data;
//  - gpmf_1h_vs_1min: loading a 1-hour GPMF recording (GPS5 at 18 Hz, ACCL
//    at 200 Hz) against a 1-minute one: linear, no quadratic step.
#include "BenchRatio.h"
#include "BenchReporter.h"
#include "BenchWorkDir.h"

#include "FreeGpsWriter.h"
#include "GpmfWriter.h"
#include "Mp4SampleWriter.h"
#include "Utility/pmLog.h"
#include "container/ContainerFile.h"
#include "telemetry/GpsList.h"
#include "telemetry/TelemetryLoader.h"

#include "ByteWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kHour = 3600;

QByteArray gpmfRecording(int seconds)
{
    const QDateTime start(QDate(2026, 5, 17), QTime(8, 0), Qt::UTC);
    Mp4SampleTrack track;
    track.format = "gpmd";
    for (int k = 0; k < seconds; ++k) {
        QList<GpmfFix> fixes;
        for (int i = 0; i < 18; ++i)
            fixes.append({ 45.5 + (k * 18 + i) * 1e-5, 6.25, 300, 12, 12 });
        QList<std::array<double, 3>> accl;
        for (int i = 0; i < 200; ++i)
            accl.append({ 9.8, 0.1 * (i % 7), -0.2 });
        track.samples.append(
            { gpmfPayload({ gpmfGps5Stream(fixes, 3, start.addSecs(k)), gpmfAcclStream(accl, "ZXY") }), 1000 });
    }
    return mp4WithSampleTrack(track, seconds);
}

int load(const QString &path, int seconds)
{
    GpsList list;
    GpsData placeholder;
    TelemetryLoader(list, placeholder).load(path, seconds);
    return list.GetDataCount();
}

} // namespace

int main(int argc, char **argv)
{
    pmRedirectLog(QString());
    const BenchWorkDir dir;
    const QString freeGpsPath = dir.filePath("FREEGPS-4GIB.MP4");
    const QString hourPath = dir.filePath("GPMF-1H.MP4");
    const QString minutePath = dir.filePath("GPMF-1MIN.MP4");

    // 3,600 blocks spread over a 4 GiB file (offsets stay 32-bit).
    FreeGpsRecording freeGps;
    freeGps.fixes = freeGpsDrive(kHour, 45.5, 6.25, QDateTime(QDate(2026, 5, 17), QTime(8, 0), Qt::UTC));
    freeGps.seconds = kHour;
    freeGps.blockSpacing = ((qint64(1) << 32) - 2 * kFreeGpsBlockSize) / kHour / kFreeGpsBlockSize * kFreeGpsBlockSize;
    if (!freeGpsRecording(freeGps).write(freeGpsPath) || !writeFileBytes(hourPath, gpmfRecording(kHour))
        || !writeFileBytes(minutePath, gpmfRecording(60))) {
        std::fprintf(stderr, "cannot write the benchmark inputs in %s\n", qPrintable(dir.path()));
        return 1;
    }
    std::printf("freeGPS file: %lld bytes (sparse); GPMF files: %lld and %lld bytes\n",
                (long long)QFileInfo(freeGpsPath).size(), (long long)QFileInfo(hourPath).size(),
                (long long)QFileInfo(minutePath).size());

    benchmark::RegisterBenchmark(
        "gpmf_1h",
        [&](benchmark::State &state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(load(hourPath, kHour));
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3);
    benchmark::RegisterBenchmark(
        "gpmf_1min",
        [&](benchmark::State &state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(load(minutePath, 60));
        })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.3)
        ->Repetitions(3);
    benchmark::Initialize(&argc, argv);
    BestCpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const ContainerReadStats before = pmContainerReadStats();
    const int samples = load(freeGpsPath, kHour);
    const ContainerReadStats after = pmContainerReadStats();
    const double payload = double(kHour) * kFreeGpsBlockSize;
    std::printf("info freegps_samples %d bytes_read %llu reads %llu\n", samples,
                (unsigned long long)(after.bytes - before.bytes), (unsigned long long)(after.reads - before.reads));
    reportRatio("embedded_bytes_read_vs_payload", double(after.bytes - before.bytes) / payload, "<=", 1.5);
    auto &t = reporter.seconds;
    if (t.count("gpmf_1h") && t.count("gpmf_1min"))
        reportRatio("gpmf_1h_vs_1min", t["gpmf_1h"] / t["gpmf_1min"], "<=", 70);
    return 0;
}
