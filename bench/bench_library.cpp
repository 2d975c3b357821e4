// Library scan of a memory card: 10,000 candidate recordings (MP4, MOV and
// AVI heads padded to realistic sizes with holes) in nested folders, among
// telemetry logs and thumbnails. The full scan with its container checks is
// timed against a plain recursive walk that only lists and stats the same
// tree; the reader's system reads per candidate file are counted. Both are
// measured in process CPU time (user and system), which on a warm cache is
// the whole cost and does not depend on what else the machine runs.

#include "AviHeaderWriter.h"
#include "BenchRatio.h"
#include "BenchReporter.h"
#include "BenchWorkDir.h"
#include "ByteWriter.h"
#include "Mp4Writer.h"
#include "container/ContainerFile.h"
#include "library/RecordingLibrary.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kFolders = 100;
constexpr int kCandidatesPerFolder = 100;
constexpr qint64 kMegabyte = 1024 * 1024;

// Writes the card once; a tree left by an earlier run of the same layout is
// reused. Returns the number of candidate (video-named) files.
int buildCard(const QString &root)
{
    const QString marker = root + "/.complete";
    const int candidates = kFolders * kCandidatesPerFolder;
    if (QFile::exists(marker))
        return candidates;
    const char *categories[] = { "NORMAL", "EVENT", "PARKING" };
    for (int folder = 0; folder < kFolders; ++folder) {
        const QString dir = QStringLiteral("%1/DCIM/%2/%3MEDIA").arg(root, categories[folder % 3]).arg(100 + folder);
        QDir().mkpath(dir);
        for (int i = 0; i < kCandidatesPerFolder; ++i) {
            const int n = folder * kCandidatesPerFolder + i;
            const qint64 size = (30 + (n * 37) % 120) * kMegabyte;
            const QString stem = QStringLiteral("%1/FILE%2").arg(dir).arg(n, 4, 10, QLatin1Char('0'));
            Mp4Layout layout;
            layout.mediaBytes = size;
            switch (i % 20) {
            case 0:
            case 1:
            case 2: // AVI, H.264 or Motion-JPEG
                writeSparseAvi(stem + ".AVI", i % 2 ? "MJPG" : "H264", size);
                break;
            case 3:
            case 4:
            case 5:
            case 6: // MOV with the movie atom first
                layout.movieFirst = true;
                layout.trackFormats = { "avc1", "sowt" };
                writeSparseMp4(stem + ".MOV", layout);
                break;
            case 7: // rejected: H.265
                layout.trackFormats = { "hvc1" };
                writeSparseMp4(stem + ".MP4", layout);
                break;
            default: // camera MP4: file type, media data, movie
                layout.trackFormats = { "avc1", "mp4a" };
                writeSparseMp4(stem + ".MP4", layout);
                break;
            }
            if (i % 2 == 0)
                writeFileBytes(stem + ".NMEA", QByteArray(2048, '$'));
            if (i % 4 == 0)
                writeFileBytes(stem + ".THM", QByteArray(1024, '\xff'));
        }
    }
    writeFileBytes(marker, "1");
    return candidates;
}

// Lists every folder and stats every entry, recursively.
int plainWalk(const QByteArray &folder)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return 0;
    int files = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        struct stat status;
        if (::fstatat(::dirfd(dir), entry->d_name, &status, 0) != 0)
            continue;
        if (S_ISDIR(status.st_mode))
            files += plainWalk(folder + '/' + entry->d_name);
        else
            ++files;
    }
    ::closedir(dir);
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    const BenchWorkDir work;
    const QString root = work.filePath("library-card");
    const int candidates = buildCard(root);
    const QByteArray nativeRoot = QFile::encodeName(root);

    int recordings = 0;
    benchmark::RegisterBenchmark(
        "plain_walk",
        [&](benchmark::State &state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(plainWalk(nativeRoot));
        })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.3)
        ->Repetitions(5);
    benchmark::RegisterBenchmark(
        "library_scan",
        [&](benchmark::State &state) {
        for (auto _ : state) {
            RecordingLibrary library;
            library.searchFolder(root);
            recordings = int(library.videoLib().size());
        }
        })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.3)
        ->Repetitions(5);

    BestCpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const ContainerReadStats before = pmContainerReadStats();
    RecordingLibrary library;
    library.searchFolder(root);
    const ContainerReadStats after = pmContainerReadStats();

    const double walk = reporter.seconds["plain_walk"];
    const double scan = reporter.seconds["library_scan"];
    std::printf("info candidates %d recordings %d\n", candidates, recordings);
    std::printf("info scan_files_per_s %.0f\n", candidates / scan);
    std::printf("info scan_bytes_per_file %.0f\n", double(after.bytes - before.bytes) / candidates);
    reportRatio("scan_vs_walk", scan / walk, "<=", 3);
    reportRatio("scan_reads_per_file", double(after.reads - before.reads) / candidates, "<=", 3);
    return 0;
}
