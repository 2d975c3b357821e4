// Telemetry readers against baselines of the same run:
//  - nmea_vs_split: GpsParser on a 1-hour camera log (3,600 RMC + GGA +
//    GSENSOR triples) against a walk over the same bytes that only splits
//    them into lines and comma-separated fields, converting nothing;
//  - avi_400mb_vs_4mb: pmParseAviTelemetry on two sparse AVI files holding
//    3,600 GPS and 3,600 G-sensor records after 4 MB and after 400 MB of
//    video data: the reader must seek past the video, not read it.
#include "BenchRatio.h"
#include "BenchWorkDir.h"

#include "AviTelemetryWriter.h"
#include "NmeaWriter.h"
#include "Utility/pmLog.h"
#include "telemetry/AviTelemetry.h"
#include "telemetry/GpsList.h"
#include "telemetry/GpsParser.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

QString g_nmeaPath, g_avi4Path, g_avi400Path;

// Bytes this process has read through read() so far (/proc/self/io rchar).
long long bytesReadSoFar()
{
    FILE *f = std::fopen("/proc/self/io", "r");
    if (!f)
        return -1;
    long long value = -1;
    char key[64];
    long long v;
    while (std::fscanf(f, "%63s %lld", key, &v) == 2)
        if (std::string(key) == "rchar:") {
            value = v;
            break;
        }
    std::fclose(f);
    return value;
}

void BM_NmeaParse(benchmark::State &state)
{
    GpsList list;
    for (auto _ : state) {
        list.ClearAllData();
        GpsParser parser;
        benchmark::DoNotOptimize(parser.ParseFile(g_nmeaPath, &list));
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(g_nmeaPath).size());
    state.counters["samples"] = list.GetDataCount();
}

// Reads the file the way the parser does (one piece) and walks it byte by
// byte, splitting lines and fields into a field buffer.
void BM_NmeaSplitBaseline(benchmark::State &state)
{
    for (auto _ : state) {
        QFile f(g_nmeaPath);
        if (!f.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open the log");
        const QByteArray bytes = f.readAll();
        char field[32];
        int length = 0;
        long lines = 0, fields = 0;
        for (char c : bytes) {
            if (c == '\n') {
                ++lines;
                ++fields;
                length = 0;
            } else if (c == ',') {
                ++fields;
                length = 0;
            } else if (length < 31) {
                field[length++] = c;
            }
            benchmark::DoNotOptimize(field[0]);
        }
        benchmark::DoNotOptimize(lines);
        benchmark::DoNotOptimize(fields);
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(g_nmeaPath).size());
}

void aviParse(benchmark::State &state, const QString &path)
{
    GpsList list;
    long long before = bytesReadSoFar();
    for (auto _ : state) {
        list.ClearAllData();
        benchmark::DoNotOptimize(pmParseAviTelemetry(path, &list, 3600));
    }
    state.counters["bytes_read_per_parse"] = double(bytesReadSoFar() - before) / double(state.iterations());
    state.counters["samples"] = list.GetDataCount();
}

void BM_Avi4MB(benchmark::State &state)
{
    aviParse(state, g_avi4Path);
}
void BM_Avi400MB(benchmark::State &state)
{
    aviParse(state, g_avi400Path);
}

class CaptureReporter : public benchmark::ConsoleReporter {
public:
    // No colours: the summary lines must start with "ratio".
    CaptureReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }

    // Per iteration, microseconds of process CPU time (user and system): the
    // machines these run on are shared, and wall time swings with the load.
    std::map<std::string, double> cpuTime;
    std::map<std::string, double> bytesRead;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            // The median of the repetitions.
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median" || r.error_occurred)
                continue;
            cpuTime[r.run_name.function_name] = r.GetAdjustedCPUTime();
            if (auto it = r.counters.find("bytes_read_per_parse"); it != r.counters.end())
                bytesRead[r.run_name.function_name] = it->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    pmRedirectLog(QString());
    const BenchWorkDir dir;
    g_nmeaPath = dir.filePath("drive-1h.nmea");
    g_avi4Path = dir.filePath("telemetry-4mb.avi");
    g_avi400Path = dir.filePath("telemetry-400mb.avi");
    NmeaWriter log;
    log.drive(3600, 48.85, 2.35, 1800);
    if (!log.save(g_nmeaPath) || !AviTelemetryWriter::camera(3600, 3600, 4LL << 20).save(g_avi4Path)
        || !AviTelemetryWriter::camera(3600, 3600, 400LL << 20).save(g_avi400Path)) {
        std::fprintf(stderr, "cannot write the benchmark inputs in %s\n", qPrintable(dir.path()));
        return 1;
    }
    std::printf("NMEA log: %lld bytes; AVI files: %lld and %lld bytes (sparse)\n",
                (long long)QFileInfo(g_nmeaPath).size(), (long long)QFileInfo(g_avi4Path).size(),
                (long long)QFileInfo(g_avi400Path).size());

    for (auto *b :
         { benchmark::RegisterBenchmark("nmea_parse", BM_NmeaParse),
           benchmark::RegisterBenchmark("nmea_split_baseline", BM_NmeaSplitBaseline),
           benchmark::RegisterBenchmark("avi_4mb", BM_Avi4MB), benchmark::RegisterBenchmark("avi_400mb", BM_Avi400MB) })
        b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    CaptureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto &t = reporter.cpuTime;
    if (t.count("nmea_parse") && t.count("nmea_split_baseline"))
        reportRatio("nmea_vs_split", t["nmea_parse"] / t["nmea_split_baseline"], "<=", 3);
    if (t.count("avi_4mb") && t.count("avi_400mb")) {
        std::printf("bytes read per parse: 4 MB file %.0f, 400 MB file %.0f\n", reporter.bytesRead["avi_4mb"],
                    reporter.bytesRead["avi_400mb"]);
        reportRatio("avi_400mb_vs_4mb", t["avi_400mb"] / t["avi_4mb"], "<=", 1.2);
    }
    return 0;
}
