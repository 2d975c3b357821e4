// The backup copy engine: chunks, checks, failures and cancel, on real files
// in a temporary folder. Failures are injected through the per-chunk copier
// and the free-space function, so they fail for root too.

#include "output/BackupBatch.h"
#include "output/BackupCopier.h"
#include "output/BackupProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <thread>
#include <tuple>

namespace {

// Typed qint64 so that products such as 99 * MiB and 3 * MiB / 2 are computed in 64 bits.
constexpr qint64 MiB = 1 << 20;

// Gives the same bytes for the same seed, so copies can be compared byte for byte, and different
// seeds give different files; only the low byte of each 32-bit value is kept.
QByteArray randomBytes(qint64 size, quint32 seed)
{
    // Uninitialized skips zero-filling, since the loop overwrites every byte.
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator gen(seed);
    for (char &c : data)
        c = char(gen.generate() & 0xff);
    return data;
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one; tests that need the difference also check entries() or isFile().
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders, writes the data and, if given, sets the modification time; a QVERIFY
// failure here returns from this helper only, but QTest still records the failure.
void writeFile(const QString &path, const QByteArray &data, const QDateTime &modified = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
    QVERIFY(f.flush()); // a later flush would move the time again
    // A default QDateTime is invalid, so the file keeps the time the write gave it unless the
    // caller passes one.
    if (modified.isValid())
        QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
}

// Compared against the times set by writeFile to check that copies keep their source's
// modification time.
QDateTime modifiedOf(const QString &path)
{
    return QFileInfo(path).lastModified();
}

// Plenty of room, whatever the disk really has.
qint64 plentyOfRoom(const QString &)
{
    // 1 << 40 bytes (1 TiB) is far above any test file, so the space check never refuses.
    return 1LL << 40;
}

// Free space is stubbed to always suffice, and the chunk size is small so that small files span
// several chunks; tests pass a wrapper around pmCopyChunk to watch or disturb single chunks.
BackupEnvironment testEnvironment(ChunkCopier copier = pmCopyChunk)
{
    BackupEnvironment env;
    env.freeDiskSpace = plentyOfRoom;
    env.copyChunk = std::move(copier);
    // With 1024, a 2500-byte file is copied as 1024, 1024 and 452 bytes.
    env.chunkSize = 1024;
    return env;
}

// Reads the chunk from the source, then reports that the write failed.
qint64 readThenFailWrite(QFileDevice &source, QFileDevice &, char *buffer, qint64 size)
{
    // Reading first moves the source position as a real copy would; the -1 then reports a failed
    // write to the copier.
    source.read(buffer, size);
    return -1;
}

QStringList entries(const QString &folder)
{
    // Files only, hidden ones included, sorted by name, so a leftover temporary or partial file
    // shows up when compared with a sorted expected list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Each test works on real files under one temporary folder, with a card-like source tree and a
// separate destination folder per test and data row.
class TestBackup : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_src; // a card: DCIM/Movie with the recordings, DCIM/NMEA with logs
    // Destination folder, a sibling of the card folder and outside it.
    QString m_dest;

    QString srcPath(const QString &name) const { return m_src + "/" + name; }
    QString destPath(const QString &name) const { return m_dest + "/" + name; }

    // Runs the whole copy on the calling thread through startCopyFileThread and returns its
    // result; a fresh progress object is used when the test does not watch it.
    BackupResult copyAll(const QList<BackupItem> &items, BackupEnvironment env,
                         const std::shared_ptr<BackupProgress> &progress = std::make_shared<BackupProgress>())
    {
        BackupCopier copier(items, m_dest, progress, std::move(env));
        return copier.startCopyFileThread();
    }

private Q_SLOTS:
    // Runs before every test function and every data row; naming the folder after both, for
    // example "chunkTable-2500 bytes", keeps each row's files apart from the others.
    void init()
    {
        QVERIFY(m_tmp.isValid());
        const QString run = m_tmp.filePath(QString::fromLatin1(QTest::currentTestFunction()) + "-"
                                           + QString::fromLatin1(QTest::currentDataTag()));
        m_src = run + "/card/DCIM/Movie";
        m_dest = run + "/backup";
        QVERIFY(QDir().mkpath(m_src));
        QVERIFY(QDir().mkpath(m_dest));
    }

    // Traced with the 1024-byte chunk: 2500 = 1024 + 1024 + 452; 1000 is one short chunk; exactly
    // 1024 gives no extra zero-length chunk; an empty file never calls the copier.
    void chunkTable_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QList<qint64>>("chunks");
        QTest::newRow("2500 bytes") << qint64(2500) << QList<qint64> { 1024, 1024, 452 };
        QTest::newRow("1000 bytes") << qint64(1000) << QList<qint64> { 1000 };
        QTest::newRow("exactly one chunk") << qint64(1024) << QList<qint64> { 1024 };
        QTest::newRow("empty") << qint64(0) << QList<qint64> {};
    }

    // Wraps the copier to record each chunk's size and the progress count just before it, checking
    // that the count rises only by whole chunks.
    void chunkTable()
    {
        QFETCH(qint64, size);
        QFETCH(QList<qint64>, chunks);
        const QByteArray data = randomBytes(size, 7);
        writeFile(srcPath("EVNT0001.MP4"), data);

        auto progress = std::make_shared<BackupProgress>();
        QList<qint64> seen;
        QList<quint64> countBefore;
        // The lambda captures seen, countBefore and progress by reference; all of them outlive the
        // synchronous copyAll call.
        auto env = testEnvironment([&](QFileDevice &s, QFileDevice &d, char *b, qint64 n) {
            seen << n;
            // Read before the chunk is copied, so for 2500 bytes the values must be 0, 1024 and
            // 2048.
            countBefore << progress->currentSize.load();
            return pmCopyChunk(s, d, b, n);
        });
        const BackupResult r = copyAll({ { srcPath("EVNT0001.MP4"), {} } }, env, progress);
        QVERIFY(r.ok());
        QCOMPARE(seen, chunks);
        quint64 expected = 0;
        for (int i = 0; i < chunks.size(); ++i) {
            QCOMPARE(countBefore[i], expected); // the count rises by each chunk
            expected += quint64(chunks[i]);
        }
        QCOMPARE(progress->currentSize.load(), quint64(size));
        QCOMPARE(readAll(destPath("EVNT0001.MP4")), data);
        // Needed for the empty row, where readAll of a missing file would also return empty data.
        QVERIFY(QFileInfo(destPath("EVNT0001.MP4")).isFile());
    }

    // With 100 MiB free, 99 MiB is copied but one byte more is refused: the rows expect each file
    // to leave at least 1 MiB free.
    void spaceRule_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("copied");
        QTest::newRow("99 MiB fits in 100 MiB") << 99 * MiB << true;
        QTest::newRow("one byte more does not") << 99 * MiB + 1 << false;
    }

    void spaceRule()
    {
        QFETCH(qint64, size);
        QFETCH(bool, copied);
        {
            QFile f(srcPath("NORM0001.MP4"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Resizing a fresh file extends it with zeros.
            QVERIFY(f.resize(size)); // sparse: quick to make and to read
        }
        // Only freeDiskSpace is set; the other members keep BackupEnvironment's defaults rather
        // than those of testEnvironment.
        BackupEnvironment env;
        env.freeDiskSpace = [](const QString &) { return 100 * MiB; };
        const BackupResult r = copyAll({ { srcPath("NORM0001.MP4"), {} } }, env);
        QCOMPARE(r.ok(), copied);
        if (copied) {
            QCOMPARE(QFileInfo(destPath("NORM0001.MP4")).size(), size);
        } else {
            QCOMPARE(r.status, BackupStatus::NoDiskSpace);
            // The refusal must come before anything is written to the destination.
            QVERIFY(entries(m_dest).isEmpty());
        }
    }

    void threeRecordingsWithLogs()
    {
        // Sizes around the chunk, times in the past, logs beside the video
        // and in the card's NMEA folder; a video or log already in the
        // destination is replaced.
        const QDateTime past(QDate(2015, 3, 7), QTime(9, 5, 1));
        // Total 5000 + 1024 + 0 = 6024, the value progress and totalSize are checked against, so
        // the logs are not counted.
        const QList<qint64> sizes { 5000, 1024, 0 };
        const QStringList names { "EVNT0001F.MP4", "EVNT0002F.MP4", "EVNT0003F.MP4" };
        // The NMEA folder is a sibling of Movie; the first log sits beside its video with a
        // lowercase extension, the others in NMEA.
        const QString nmea = m_src + "/../NMEA";
        const QStringList logs { srcPath("EVNT0001F.nmea"), nmea + "/EVNT0002F.NMEA", nmea + "/EVNT0003F.NMEA" };
        QList<BackupItem> items;
        for (int i = 0; i < 3; ++i) {
            // Videos are 60 s apart and each log one second after its video, so each copy's time
            // can be matched to its own source.
            writeFile(srcPath(names[i]), randomBytes(sizes[i], i), past.addSecs(60 * i));
            writeFile(logs[i], "$GPRMC," + QByteArray::number(i) + "\n", past.addSecs(60 * i + 1));
            items << BackupItem { srcPath(names[i]), logs[i] };
        }
        // Both are overwritten, yet replaced is expected to be 1: only the video collision counts,
        // and the third recording counts as copied even though its log replaced one.
        writeFile(destPath("EVNT0002F.MP4"), "old video");
        writeFile(destPath("EVNT0003F.NMEA"), "old log");

        auto progress = std::make_shared<BackupProgress>();
        BackupResult result;
        // The batch owns the copier and reports through the callback; start runs the copy on
        // another thread and join waits for it, so result is read only after join.
        BackupBatch batch(std::make_unique<BackupCopier>(items, m_dest, progress, testEnvironment()),
                          [&](const BackupResult &r) { result = r; });
        // check() is expected to pass before start, with nothing yet in the destination but the
        // two old files.
        QVERIFY(batch.copier().check().ok());
        batch.start();
        batch.join();
        QVERIFY(result.ok());
        QVERIFY(!batch.isRunning());

        for (int i = 0; i < 3; ++i) {
            QCOMPARE(readAll(destPath(names[i])), readAll(srcPath(names[i])));
            QCOMPARE(modifiedOf(destPath(names[i])), past.addSecs(60 * i));
            const QString logCopy = destPath(QFileInfo(logs[i]).fileName());
            QCOMPARE(readAll(logCopy), readAll(logs[i]));
            QCOMPARE(modifiedOf(logCopy), past.addSecs(60 * i + 1));
        }
        QCOMPARE(result.copied, 2);
        QCOMPARE(result.replaced, 1);
        // 5000 + 1024 + 0.
        QCOMPARE(progress->currentSize.load(), quint64(6024));
        QCOMPARE(BackupCopier::totalSize(items), quint64(6024));
        // Three videos and three logs; any temporary file would raise the count.
        QCOMPARE(entries(m_dest).size(), 6); // nothing left over
    }

    void cancel_data()
    {
        QTest::addColumn<int>("cancelFile");  // 0-based index of the file being copied
        QTest::addColumn<int>("cancelChunk"); // 1-based chunk of that file
        // Whether an older copy of the file being canceled already sits in the destination.
        QTest::addColumn<bool>("oldCopyThere");
        QTest::newRow("second file, first chunk") << 1 << 1 << false;
        // The second file is 2500 bytes, chunks 1024, 1024 and 452, so chunk 3 is its last.
        QTest::newRow("second file, last chunk") << 1 << 3 << false;
        QTest::newRow("second file, over an old copy") << 1 << 2 << true;
        // The first file is 1000 bytes, one chunk.
        QTest::newRow("only chunk of the first file") << 0 << 1 << false;
    }

    void cancel()
    {
        QFETCH(int, cancelFile);
        QFETCH(int, cancelChunk);
        QFETCH(bool, oldCopyThere);
        const QStringList names { "EVNT0001.MP4", "EVNT0002.MP4", "EVNT0003.MP4" };
        const QList<qint64> sizes { 1000, 2500, 3000 };
        QList<BackupItem> items;
        for (int i = 0; i < 3; ++i) {
            writeFile(srcPath(names[i]), randomBytes(sizes[i], 10 + i));
            writeFile(srcPath(QString(names[i]).replace(".MP4", ".nmea")), "$GPRMC\n");
            items << BackupItem { srcPath(names[i]), srcPath(QString(names[i]).replace(".MP4", ".nmea")) };
        }
        if (oldCopyThere)
            writeFile(destPath(names[cancelFile]), "the old copy");

        auto progress = std::make_shared<BackupProgress>();
        int chunk = 0;
        auto env = testEnvironment([&](QFileDevice &s, QFileDevice &d, char *b, qint64 n) {
            // Counts only chunks whose destination name ends with the target name; the flag is set
            // before that chunk is copied, so the chunk itself still completes.
            if (d.fileName().endsWith(names[cancelFile]) && ++chunk == cancelChunk)
                progress->canceled = true; // Cancel pressed while this chunk is copied
            return pmCopyChunk(s, d, b, n);
        });
        const BackupResult r = copyAll(items, env, progress);
        QCOMPARE(r.status, BackupStatus::Canceled);

        // Files before the canceled one stay with their logs; the canceled file leaves nothing
        // behind except an old copy that was already there.
        QStringList expected;
        quint64 done = 0;
        for (int i = 0; i < cancelFile; ++i) {
            QCOMPARE(readAll(destPath(names[i])), readAll(srcPath(names[i])));
            expected << names[i] << QString(names[i]).replace(".MP4", ".nmea");
            done += quint64(sizes[i]);
        }
        if (oldCopyThere) {
            QCOMPARE(readAll(destPath(names[cancelFile])), QByteArray("the old copy"));
            expected << names[cancelFile];
        }
        expected.sort();
        QCOMPARE(entries(m_dest), expected);
        // The partial file's bytes stay counted.
        const quint64 partial = qMin<quint64>(quint64(sizes[cancelFile]), quint64(cancelChunk) * 1024);
        QCOMPARE(progress->currentSize.load(), done + partial);
        // Canceling must not alter any source.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(QFileInfo(srcPath(names[i])).size(), sizes[i]);
    }

    void failures_data()
    {
        // The kind selects how the second recording fails; status is the expected result status.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::newRow("write error") << "write" << int(BackupStatus::SaveFailed);
        QTest::newRow("disk fills") << "full" << int(BackupStatus::NoDiskSpace);
        QTest::newRow("source cut short") << "truncate" << int(BackupStatus::SaveFailed);
        QTest::newRow("source missing") << "missing" << int(BackupStatus::SaveFailed);
        QTest::newRow("source is a folder") << "folder" << int(BackupStatus::SaveFailed);
    }

    void failures()
    {
        // The second of three recordings fails over an old copy of itself:
        // the first stays, the old copy survives, the third is not started.
        QFETCH(QString, kind);
        QFETCH(int, status);
        const QStringList names { "EVNT0001.MP4", "EVNT0002.MP4", "EVNT0003.MP4" };
        QList<BackupItem> items;
        for (int i = 0; i < 3; ++i) {
            // 40000 bytes is 39 full chunks plus 64 bytes, so the second chunk falls well inside
            // the file.
            writeFile(srcPath(names[i]), randomBytes(40000, 20 + i));
            items << BackupItem { srcPath(names[i]), {} };
        }
        // "missing" and "folder" break the source before copying starts, so the chunk wrapper
        // never sees that file.
        if (kind == "missing")
            QVERIFY(QFile::remove(srcPath(names[1])));
        if (kind == "folder") {
            QVERIFY(QFile::remove(srcPath(names[1])));
            QVERIFY(QDir().mkpath(srcPath(names[1])));
        }
        writeFile(destPath(names[1]), "the old copy");

        bool diskFull = false;
        int chunk = 0;
        auto env = testEnvironment([&](QFileDevice &s, QFileDevice &d, char *b, qint64 n) -> qint64 {
            // Every file but the second, and that file's first chunk, copy normally; the
            // disruption hits its second chunk.
            if (!d.fileName().endsWith(names[1]) || ++chunk < 2)
                return pmCopyChunk(s, d, b, n);
            if (kind == "write")
                return readThenFailWrite(s, d, b, n);
            // The same write failure as "write", but afterwards free space reports only 4096
            // bytes, and the test expects NoDiskSpace rather than SaveFailed.
            if (kind == "full") {
                diskFull = true;
                return readThenFailWrite(s, d, b, n);
            }
            // The "truncate" case: the source is cut to 1500 bytes after 1024 were read, so the
            // source ends before the expected 40000 bytes.
            QFile cut(srcPath(names[1]));
            // QVERIFY returns void on failure, which the qint64-returning lambda could not do, so
            // it runs inside a void lambda called at once.
            [&] { QVERIFY(cut.resize(1500)); }(); // the card is pulled mid-copy
            return pmCopyChunk(s, d, b, n);
        });
        // Plenty of room until the "full" case flips diskFull.
        env.freeDiskSpace = [&](const QString &) { return diskFull ? qint64(4096) : 1LL << 40; };

        const BackupResult r = copyAll(items, env);
        QCOMPARE(int(r.status), status);
        // The result names the destination file that failed.
        QCOMPARE(r.path, destPath(names[1]));
        QCOMPARE(readAll(destPath(names[0])), readAll(srcPath(names[0])));
        QCOMPARE(readAll(destPath(names[1])), QByteArray("the old copy"));
        // The third recording is never started, and no partial or temporary file remains.
        QCOMPARE(entries(m_dest), (QStringList { names[0], names[1] }));
    }

    void refusedDestinations_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::newRow("the recordings' folder") << "same" << int(BackupStatus::OwnFolder);
        QTest::newRow("another spelling of it") << "spelling" << int(BackupStatus::OwnFolder);
        QTest::newRow("a link to it") << "link" << int(BackupStatus::OwnFolder);
        QTest::newRow("the logs' folder") << "logs" << int(BackupStatus::OwnFolder);
        QTest::newRow("two recordings of one name") << "names" << int(BackupStatus::SameName);
        QTest::newRow("read-only folder") << "readonly" << int(BackupStatus::FolderReadOnly);
        QTest::newRow("folder gone") << "gone" << int(BackupStatus::FolderMissing);
        QTest::newRow("a file, not a folder") << "file" << int(BackupStatus::FolderMissing);
        QTest::newRow("names differing in case") << "case" << int(BackupStatus::SameName);
        QTest::newRow("the library folder") << "library" << int(BackupStatus::InLibrary);
        QTest::newRow("a folder inside the library") << "inlibrary" << int(BackupStatus::InLibrary);
    }

    void refusedDestinations()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        // Cleaned so that the path compares as the copier would see it, without "..".
        const QString nmea = QDir::cleanPath(m_src + "/../NMEA");
        writeFile(srcPath("EVNT0001.MP4"), randomBytes(3000, 1));
        writeFile(nmea + "/EVNT0001.NMEA", "$GPRMC\n");
        // A second source folder, Rear, inside Movie.
        writeFile(m_src + "/Rear/EVNT0002.MP4", randomBytes(2000, 2));
        QList<BackupItem> items { { srcPath("EVNT0001.MP4"), nmea + "/EVNT0001.NMEA" },
                                  { m_src + "/Rear/EVNT0002.MP4", {} } };
        QString dest = m_dest;
        BackupEnvironment env = testEnvironment();
        if (kind == "same")
            dest = m_src;
        // Resolves back to the Movie folder itself.
        if (kind == "spelling")
            dest = m_src + "/Rear/../.";
        if (kind == "link") {
            dest = m_dest + "/link";
            // A symbolic link inside the backup folder that points at the Rear source folder.
            QVERIFY(QFile::link(m_src + "/Rear", dest));
        }
        if (kind == "logs")
            dest = nmea;
        if (kind == "names") {
            // A second EVNT0001.MP4 from Rear would land on the same destination name.
            writeFile(m_src + "/Rear/EVNT0001.MP4", randomBytes(100, 3));
            items << BackupItem { m_src + "/Rear/EVNT0001.MP4", {} };
        }
        if (kind == "readonly")
            env.isFolderReadOnly = [](const QString &) { return true; };
        if (kind == "gone")
            dest = m_dest + "/gone";
        if (kind == "file") {
            dest = m_dest + "/file";
            writeFile(dest, "x");
        }
        if (kind == "case") {
            // Expected to be refused even though the names differ only in case.
            writeFile(m_src + "/Rear/evnt0001.mp4", randomBytes(100, 3));
            items << BackupItem { m_src + "/Rear/evnt0001.mp4", {} };
        }
        // Two levels up from Movie is the card folder, which this test treats as the library;
        // m_dest lies outside it.
        const QString library = QDir::cleanPath(m_src + "/../..");
        if (kind == "library")
            dest = library;
        if (kind == "inlibrary") {
            dest = library + "/backup/2026";
            QVERIFY(QDir().mkpath(dest));
        }

        // Snapshots taken so the test can prove check() writes nothing to the destination and
        // leaves the source's content and time alone.
        const QStringList destBefore = entries(dest);
        const QByteArray video = readAll(srcPath("EVNT0001.MP4"));
        const QDateTime time = modifiedOf(srcPath("EVNT0001.MP4"));
        BackupCopier copier(items, dest, std::make_shared<BackupProgress>(), env);
        copier.setLibraryFolder(library);
        const BackupResult r = copier.check();
        QCOMPARE(int(r.status), status);
        // Every refusal names a path for the message.
        QVERIFY(!r.path.isEmpty());
        QCOMPARE(entries(dest), destBefore);
        QCOMPARE(readAll(srcPath("EVNT0001.MP4")), video);
        QCOMPARE(modifiedOf(srcPath("EVNT0001.MP4")), time);
    }

    // Uses the real functions: a missing folder and a plain file both count as read-only, and a
    // missing file's size is 0.
    void realFolderChecks()
    {
        QVERIFY(!pmIsFolderReadOnly(m_dest));
        QVERIFY(pmIsFolderReadOnly(m_dest + "/gone"));
        writeFile(m_dest + "/file", "x");
        QVERIFY(pmIsFolderReadOnly(m_dest + "/file"));
        QVERIFY(pmGetFreeDiskSpace(m_dest) > 0);
        QCOMPARE(pmGetFileSize(m_dest + "/file"), qint64(1));
        QCOMPARE(pmGetFileSize(m_dest + "/gone"), qint64(0));
    }

    void cancelWhileWorkerRuns_data()
    {
        // Cancel through the button, or by destroying the batch as when the application quits.
        QTest::addColumn<bool>("byQuitting");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("application quits") << true;
    }

    void cancelWhileWorkerRuns()
    {
        // The worker stops in its second chunk until the GUI side has pressed
        // Cancel (or quit); the GUI side has already dropped its counters.
        QFETCH(bool, byQuitting);
        // 64 KiB is 64 chunks, so the worker is still in the first file when it stops at chunk 2.
        writeFile(srcPath("PARK0001.MP4"), randomBytes(64 * 1024, 5));
        writeFile(srcPath("PARK0002.MP4"), randomBytes(1024, 6));
        QSemaphore inChunk;
        std::atomic<int> chunks { 0 };
        auto progress = std::make_shared<BackupProgress>();
        // After progress.reset() the test holds no owner, so the raw pointer stays valid only
        // while the copier keeps its shared_ptr.
        BackupProgress *shared = progress.get(); // kept alive by the copier alone
        auto env = testEnvironment([&](QFileDevice &s, QFileDevice &d, char *b, qint64 n) {
            // Atomic because the worker thread increments it and the test thread reads it after
            // join.
            if (++chunks == 2) {
                inChunk.release();
                // Spins until the test thread sets canceled; without a cancel the worker would
                // never return.
                while (!shared->canceled.load())
                    std::this_thread::yield();
            }
            return pmCopyChunk(s, d, b, n);
        });
        std::atomic<int> finishedCalls { 0 };
        BackupResult result;
        auto batch = std::make_unique<BackupBatch>(
            std::make_unique<BackupCopier>(
                QList<BackupItem> { { srcPath("PARK0001.MP4"), {} }, { srcPath("PARK0002.MP4"), {} } }, m_dest,
                progress, env),
            [&](const BackupResult &r) {
            result = r;
            ++finishedCalls;
            });
        progress.reset();
        batch->start();
        // Waits up to 30 s for the worker to reach chunk 2, so cancel lands while a copy is in
        // progress.
        QVERIFY(inChunk.tryAcquire(1, 30000));
        if (byQuitting) {
            batch.reset(); // cancels and joins
        } else {
            batch->cancel();
            batch->join();
        }
        // Both ways of stopping must call the callback exactly once.
        QCOMPARE(finishedCalls.load(), 1);
        QCOMPARE(result.status, BackupStatus::Canceled);
        // Chunk 2 completes, no third chunk starts, the partial first file is removed and the
        // second file is never begun.
        QCOMPARE(chunks.load(), 2);
        QVERIFY(entries(m_dest).isEmpty());
    }

    void messages_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("english");
        // Ok and Canceled produce no error text.
        QTest::newRow("done") << int(BackupStatus::Ok) << "";
        QTest::newRow("canceled") << int(BackupStatus::Canceled) << "";
        QTest::newRow("disk full") << int(BackupStatus::NoDiskSpace)
                                   << "There is not enough free space on the destination disk for 100%1.MP4: "
                                      "3.00 MiB needed, 1.50 MiB free.";
        QTest::newRow("folder missing") << int(BackupStatus::FolderMissing)
                                        << "The folder /x/100%1.MP4 no longer exists. Please choose another folder.";
        QTest::newRow("failed") << int(BackupStatus::SaveFailed) << "The file /x/100%1.MP4 could not be saved.";
        QTest::newRow("own folder") << int(BackupStatus::OwnFolder)
                                    << "The folder /x/100%1.MP4 holds recordings being backed up. "
                                       "Please choose another folder.";
    }

    void messages()
    {
        // Names are filled in as they are, even with a % in them.
        QFETCH(int, status);
        QFETCH(QString, english);
        BackupResult result { BackupStatus(status), "/x/100%1.MP4" };
        // 3 MiB needed and 1.5 MiB free give "3.00 MiB needed, 1.50 MiB free".
        result.needed = 3 * MiB;
        result.free = 3 * MiB / 2;
        QCOMPARE(pmBackupErrorText(result), english);
    }

    void existingRecordings_data()
    {
        QTest::addColumn<int>("existing");
        QTest::newRow("replace") << int(BackupExisting::Replace);
        QTest::newRow("skip") << int(BackupExisting::Skip);
    }

    // A recording and its log are one unit. The destination holds another
    // drive's FILE0001 with its track, FILE0002 with a log but no video, and
    // FILE0003 with a log of another extension; the card's FILE0003 has no
    // log. Replacing pairs every copy with its own log or none; skipping
    // leaves the existing recording and its log as they are.
    void existingRecordings()
    {
        QFETCH(int, existing);
        QList<BackupItem> items;
        for (const QString name : { "FILE0001", "FILE0002", "FILE0003" }) {
            // The last digit of the name, 1 to 3, seeds each file's content.
            writeFile(srcPath(name + ".MP4"), randomBytes(2000, name.back().digitValue()));
            if (name != "FILE0003")
                writeFile(srcPath(name + ".nmea"), "$GPRMC,new " + name.toLatin1() + "\n");
            items << BackupItem { srcPath(name + ".MP4"), name != "FILE0003" ? srcPath(name + ".nmea") : QString() };
        }
        writeFile(destPath("FILE0001.MP4"), "old video 1");
        writeFile(destPath("FILE0001.nmea"), "old track 1");
        // A log with no video beside it; it is expected to be moved to FILE0002.old.log when the
        // new log arrives.
        writeFile(destPath("FILE0002.log"), "old track 2");
        writeFile(destPath("FILE0003.MP4"), "old video 3");
        writeFile(destPath("FILE0003.txt"), "old track 3");

        BackupCopier copier(items, m_dest, std::make_shared<BackupProgress>(), testEnvironment());
        // Only destination videos count as existing; FILE0002 has just a log, so it is not listed.
        QCOMPARE(copier.existingNames(), (QStringList { "FILE0001.MP4", "FILE0003.MP4" }));
        copier.setExisting(BackupExisting(existing));
        const BackupResult r = copier.startCopyFileThread();
        QVERIFY(r.ok());
        QCOMPARE(readAll(destPath("FILE0002.MP4")), readAll(srcPath("FILE0002.MP4")));
        QCOMPARE(readAll(destPath("FILE0002.nmea")), QByteArray("$GPRMC,new FILE0002\n"));
        QCOMPARE(readAll(destPath("FILE0002.old.log")), QByteArray("old track 2"));
        if (BackupExisting(existing) == BackupExisting::Replace) {
            // Replace: FILE0002 is new, FILE0001 and FILE0003 are replaced; FILE0003 has no new
            // log, so its old .txt is moved to .old.txt.
            QCOMPARE(std::tuple(r.copied, r.replaced, r.skipped, r.failed), std::tuple(1, 2, 0, 0));
            QCOMPARE(readAll(destPath("FILE0001.MP4")), readAll(srcPath("FILE0001.MP4")));
            QCOMPARE(readAll(destPath("FILE0001.nmea")), QByteArray("$GPRMC,new FILE0001\n"));
            QCOMPARE(readAll(destPath("FILE0003.MP4")), readAll(srcPath("FILE0003.MP4")));
            QCOMPARE(readAll(destPath("FILE0003.old.txt")), QByteArray("old track 3"));
            QCOMPARE(entries(m_dest),
                     (QStringList { "FILE0001.MP4", "FILE0001.nmea", "FILE0002.MP4", "FILE0002.nmea",
                                    "FILE0002.old.log", "FILE0003.MP4", "FILE0003.old.txt" }));
        } else {
            // Skip: FILE0001 and FILE0003 stay as they were with their logs, and only FILE0002 is
            // copied.
            QCOMPARE(std::tuple(r.copied, r.replaced, r.skipped, r.failed), std::tuple(1, 0, 2, 0));
            QCOMPARE(readAll(destPath("FILE0001.MP4")), QByteArray("old video 1"));
            QCOMPARE(readAll(destPath("FILE0001.nmea")), QByteArray("old track 1"));
            QCOMPARE(readAll(destPath("FILE0003.MP4")), QByteArray("old video 3"));
            QCOMPARE(readAll(destPath("FILE0003.txt")), QByteArray("old track 3"));
        }
    }

    // A batch that stops part-way says what it did before it stopped.
    void partialBatchSummary()
    {
        QList<BackupItem> items;
        for (int i = 1; i <= 3; ++i) {
            // Three files of 1 MiB each.
            writeFile(srcPath(QString("FILE000%1.MP4").arg(i)), randomBytes(MiB, i));
            items << BackupItem { srcPath(QString("FILE000%1.MP4").arg(i)), {} };
        }
        // FILE0001 already exists, so it counts as replaced.
        writeFile(destPath("FILE0001.MP4"), "older");
        BackupEnvironment env = testEnvironment();
        int asked = 0;
        // Only the first query sees plenty of room; after that 1.5 MiB is reported, below the 2
        // MiB needed, which matches the 1 MiB margin from spaceRule.
        env.freeDiskSpace = [&asked](const QString &) { return ++asked == 1 ? 1LL << 40 : 3 * MiB / 2; };
        BackupCopier copier(items, m_dest, std::make_shared<BackupProgress>(), env);
        const BackupResult r = copier.startCopyFileThread();
        QCOMPARE(r.status, BackupStatus::NoDiskSpace);
        // FILE0001 is replaced; FILE0002 fails on space and FILE0003 also counts as failed, since
        // it is never copied.
        QCOMPARE(std::tuple(r.copied, r.replaced, r.skipped, r.failed), std::tuple(0, 1, 0, 2));
        QCOMPARE(r.needed, 2 * MiB);
        QCOMPARE(r.free, 3 * MiB / 2);
        QCOMPARE(pmBackupSummaryText(r),
                 QString("Backup finished: 0 copied, 1 replaced, 0 skipped, 2 failed.\n\n"
                         "There is not enough free space on the destination disk for FILE0002.MP4: "
                         "2.00 MiB needed, 1.50 MiB free."));
        // A default result gives the counts line with no reason after it.
        QCOMPARE(pmBackupSummaryText(BackupResult {}),
                 QString("Backup finished: 0 copied, 0 replaced, 0 skipped, 0 failed."));
    }

    void percentAndBar_data()
    {
        QTest::addColumn<quint64>("current");
        QTest::addColumn<quint64>("total");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("bar");
        // The 5 GiB rows exceed 32 bits, so the functions must not compute in 32 bits.
        const quint64 GiB = 1ULL << 30;
        QTest::newRow("nothing yet") << quint64(0) << 5 * GiB << 0 << 0;
        QTest::newRow("half of 5 GiB") << 5 * GiB / 2 << 5 * GiB << 50 << kProgressBarRange / 2;
        QTest::newRow("all of 5 GiB") << 5 * GiB << 5 * GiB << 100 << kProgressBarRange;
        QTest::newRow("tiny batch") << quint64(300) << quint64(600) << 50 << kProgressBarRange / 2;
        // Both values truncate: 1 of 3 gives 33 percent and bar 3333.
        QTest::newRow("one byte of three") << quint64(1) << quint64(3) << 33 << 3333;
        // A zero total yields 0, not a division by zero.
        QTest::newRow("empty batch") << quint64(0) << quint64(0) << 0 << 0;
        // A current value above the total is capped at 100 percent and the full bar.
        QTest::newRow("source grew") << quint64(700) << quint64(600) << 100 << kProgressBarRange;
    }

    void percentAndBar()
    {
        QFETCH(quint64, current);
        QFETCH(quint64, total);
        QFETCH(int, percent);
        QFETCH(int, bar);
        QCOMPARE(pmBackupPercent(current, total), percent);
        QCOMPARE(pmProgressBarValue(current, total), bar);
    }
};

// Runs the tests under a QCoreApplication with no GUI; the moc include is needed because the
// Q_OBJECT class is in this .cpp file.
QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
