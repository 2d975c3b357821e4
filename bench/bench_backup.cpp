// Backup of one 1 GiB recording through the whole batch (checks, chunked
// copy into a QSaveFile, fsync and rename, time kept) against a plain 1 MiB
// read/write loop over the same bytes that ends in fsync. Runs alternate,
// medians are compared. Also measures how long Cancel takes to stop a copy.
//
// The file is made in $VELOMO_BENCH_DIR, or in a temporary folder on disk.

#include "BenchRatio.h"

#include "output/BackupBatch.h"
#include "output/BackupCopier.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr qint64 kFileSize = qint64(1) << 30;
constexpr qint64 kBlock = 1 << 20;

struct Setup {
    std::unique_ptr<QTemporaryDir> tmp;
    QString root, source, backupDir, plainDir;
    std::vector<double> backupSeconds, plainSeconds;
};
Setup g;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool makeSource()
{
    const QByteArray base = qgetenv("VELOMO_BENCH_DIR");
    g.tmp = std::make_unique<QTemporaryDir>(base.isEmpty() ? QDir::currentPath() + "/bench-backup-XXXXXX"
                                                           : QString::fromLocal8Bit(base) + "/bench-backup-XXXXXX");
    if (!g.tmp->isValid())
        return false;
    g.root = g.tmp->path();
    g.source = g.root + "/card/EVNT0001F.MP4";
    g.backupDir = g.root + "/backup";
    g.plainDir = g.root + "/plain";
    QDir().mkpath(g.root + "/card");
    QDir().mkpath(g.backupDir);
    QDir().mkpath(g.plainDir);
    QFile f(g.source);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(kBlock, Qt::Uninitialized);
    QRandomGenerator gen(1);
    for (qint64 done = 0; done < kFileSize; done += kBlock) {
        gen.fillRange(reinterpret_cast<quint32 *>(block.data()), int(kBlock / 4));
        if (f.write(block) != kBlock)
            return false;
    }
    return f.flush() && ::fsync(f.handle()) == 0;
}

double runBackup()
{
    QFile::remove(g.backupDir + "/EVNT0001F.MP4");
    const auto start = Clock::now();
    auto progress = std::make_shared<BackupProgress>();
    BackupCopier copier({ { g.source, {} } }, g.backupDir, progress);
    if (!copier.check().ok() || !copier.startCopyFileThread().ok())
        std::fprintf(stderr, "backup failed\n");
    return secondsSince(start);
}

double runPlain()
{
    const QString dest = g.plainDir + "/EVNT0001F.MP4";
    QFile::remove(dest);
    const auto start = Clock::now();
    const int in = ::open(QFile::encodeName(g.source).constData(), O_RDONLY);
    const int out = ::open(QFile::encodeName(dest).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char> buffer(kBlock);
    ssize_t n;
    while ((n = ::read(in, buffer.data(), buffer.size())) > 0) {
        if (::write(out, buffer.data(), size_t(n)) != n) {
            std::fprintf(stderr, "plain copy failed\n");
            break;
        }
    }
    ::fsync(out);
    ::close(out);
    ::close(in);
    return secondsSince(start);
}

// One round of each, the order swapped every round so that neither side
// always pays for the other's writes still going to disk.
void BM_BackupVsPlainCopy(benchmark::State &state)
{
    bool backupFirst = true;
    for (auto _ : state) {
        double backup = 0, plain = 0;
        if (backupFirst) {
            backup = runBackup();
            plain = runPlain();
        } else {
            plain = runPlain();
            backup = runBackup();
        }
        backupFirst = !backupFirst;
        g.backupSeconds.push_back(backup);
        g.plainSeconds.push_back(plain);
        state.SetIterationTime(backup);
        state.counters["plain_s"] = plain;
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(BM_BackupVsPlainCopy)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Cancel pressed a quarter of the way through: time until the worker has
// stopped and removed its partial file.
double cancelToStopMs()
{
    QFile::remove(g.backupDir + "/EVNT0001F.MP4");
    auto progress = std::make_shared<BackupProgress>();
    std::atomic<bool> done { false };
    Clock::time_point stopped;
    BackupBatch batch(std::make_unique<BackupCopier>(QList<BackupItem> { { g.source, {} } }, g.backupDir, progress),
                      [&](const BackupResult &) {
        stopped = Clock::now();
        done = true;
    });
    batch.start();
    while (progress->currentSize.load() < quint64(kFileSize / 4))
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    const auto pressed = Clock::now();
    batch.cancel();
    batch.join();
    return std::chrono::duration<double, std::milli>(stopped - pressed).count();
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (!makeSource()) {
        std::fprintf(stderr, "cannot make the 1 GiB source file\n");
        return 1;
    }
    runBackup(); // warm the page cache for both sides alike
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double backup = median(g.backupSeconds);
    const double plain = median(g.plainSeconds);
    std::vector<double> cancels;
    for (int i = 0; i < 5; ++i)
        cancels.push_back(cancelToStopMs());
    const double mib = double(kFileSize) / double(1 << 20);
    std::printf("backup %.0f MiB/s, plain copy %.0f MiB/s (medians of %zu), chunk %lld bytes\n", mib / backup,
                mib / plain, g.backupSeconds.size(), static_cast<long long>(kBackupChunkSize));
    std::printf("cancel to stop: median %.2f ms, worst %.2f ms\n", median(cancels),
                *std::max_element(cancels.begin(), cancels.end()));
    reportRatio("backup_vs_plain_copy", backup / plain, "<=", 1.2);
    return 0;
}
