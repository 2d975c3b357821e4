// The recording library: folder scan (order, hidden entries, links, files
// that cannot be read), additions, and the operations that change it.

#include "AviHeaderWriter.h"
#include "ByteWriter.h"
#include "Mp4Writer.h"
#include "Utility/pmLog.h"
#include "library/RecordingLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The default camera layout, which the container check accepts.
QByteArray validMp4()
{
    return mp4CameraFile(Mp4Layout());
}

// Paths in library order, so a comparison checks both which files are there and their order.
QStringList pathsOf(const QList<AMediaFile> &files)
{
    QStringList paths;
    for (const AMediaFile &file : files)
        paths << file.path();
    return paths;
}

AMediaFile recording(const QString &path, qint64 secs)
{
    // Dates are fixed seconds after 1,750,000,000 since the epoch, so secs 10 gives 1,750,000,010;
    // the tests depend only on the order of secs.
    return AMediaFile::mediaFileWithURLDate(QUrl::fromLocalFile(path),
                                            QDateTime::fromSecsSinceEpoch(1'750'000'000 + secs));
}

bool setModified(const QString &path, const QDateTime &when)
{
    QFile file(path);
    // Opens the file read-write before setting the time; returns false if either step fails.
    return file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime);
}

} // namespace

// Drives RecordingLibrary: scans of folders built fresh for each test, single additions, edits to
// the list, and the counting and logging of files left out.
class TestLibraryScan : public QObject {
    Q_OBJECT

    QString m_root;
    // A new temporary folder for each test, made in init and deleted in cleanup, so no test sees
    // another test's files.
    QTemporaryDir *m_dir = nullptr;

    QString put(const QString &relative, const QByteArray &data)
    {
        const QString path = m_root + '/' + relative;
        // Empty on a failed write; callers check for that.
        return writeFileBytes(path, data) ? path : QString();
    }

    QString in(const QString &relative) const { return m_root + '/' + relative; }

    // The recordings found below `folder`, scanned as an unprivileged user
    // when this runs as root, so that permissions count.
    QStringList scanWithoutPrivileges(const QString &folder)
    {
        // Root ignores read permissions, so an in-process scan tests permissions only when the
        // process is not root.
        if (::geteuid() != 0) {
            RecordingLibrary library;
            library.searchFolder(folder);
            return pathsOf(library.videoLib());
        }
        QProcess process;
        // As root, this same test binary is run through setpriv as user and group 65534 with no
        // extra groups, in its --scan mode, where main prints one found path per line.
        process.start("setpriv",
                      { "--reuid=65534", "--regid=65534", "--clear-groups", "--",
                        QCoreApplication::applicationFilePath(), "--scan", folder });
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return { "scan as an unprivileged user failed: " + process.readAllStandardError() };
        return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        m_root = m_dir->path();
    }

    void cleanup()
    {
        // Give back the permissions a test took away, so the folder can go.
        QProcess::execute("chmod", { "-R", "u+rwx", m_root });
        // Deleting the QTemporaryDir removes the folder and everything in it.
        delete m_dir;
    }

    void emptyFolders()
    {
        RecordingLibrary library;
        QSignalSpy changed(&library, &RecordingLibrary::videoLibChanged);
        library.searchFolder(m_root);
        QVERIFY(put("notes.txt", "no video here") != QString());
        QVERIFY(QDir(m_root).mkpath("DCIM/100MEDIA"));
        library.searchFolder(m_root);
        library.searchFolder(in("missing"));
        library.searchFolder(QString());
        QVERIFY(library.videoLib().isEmpty());
        // Scans that find nothing (an empty folder, a folder without videos, a missing folder, an
        // empty path) leave the library empty and emit no change.
        QCOMPARE(changed.count(), 0);
    }

    void scanFindsRecordingsInNameOrder()
    {
        // Created in reverse order of the expected visit.
        QVERIFY(put("EVENT/EMER0002.AVI", aviHeader("XVID")) != QString());
        QVERIFY(put("EVENT/EMER0001.AVI", aviHeader("H264")) != QString());
        QVERIFY(put("DCIM/A/B/C/FILE0007.MOV", validMp4()) != QString());
        QVERIFY(put("DCIM/100MEDIA/file0004.mp4", validMp4()) != QString());
        QVERIFY(put("DCIM/100MEDIA/clip.mpg", validMp4()) != QString());
        QVERIFY(put("DCIM/100MEDIA/FILE0003.txt", validMp4()) != QString());
        QVERIFY(put("DCIM/100MEDIA/FILE0003", validMp4()) != QString());
        QVERIFY(put("DCIM/100MEDIA/FILE0002.MP4", validMp4()) != QString());
        QVERIFY(put("DCIM/100MEDIA/FILE0001.MP4", validMp4()) != QString());
        QVERIFY(put("DCIM/100MEDIA/FILE0000.MP4", "too small") != QString());
        QVERIFY(put("DCIM/100MEDIA/.FILE0005.MP4", validMp4()) != QString());
        QVERIFY(put(".hidden/FILE0006.MP4", validMp4()) != QString());
        // A folder whose name ends in .MP4 is entered as a folder, and the file inside it is
        // found.
        QVERIFY(put("FILE0008.MP4/FILE0009.MP4", validMp4()) != QString());

        const QDateTime when(QDate(2026, 3, 1), QTime(7, 45, 12, 345));
        QVERIFY(setModified(in("DCIM/100MEDIA/FILE0002.MP4"), when));

        RecordingLibrary library;
        QSignalSpy changed(&library, &RecordingLibrary::videoLibChanged);
        // The trailing slash on the root must not show up in the paths, which use single slashes.
        library.searchFolder(m_root + "/");
        // Readable MP4/MOV files and supported AVI files, ordered by path. Left out: the XVID AVI,
        // clip.mpg, FILE0003.txt, FILE0003 with no extension, the 9-byte FILE0000.MP4, the hidden
        // file and everything in the hidden folder.
        const QStringList expected { in("DCIM/100MEDIA/FILE0001.MP4"), in("DCIM/100MEDIA/FILE0002.MP4"),
                                     in("DCIM/100MEDIA/file0004.mp4"), in("DCIM/A/B/C/FILE0007.MOV"),
                                     in("EVENT/EMER0001.AVI"),         in("FILE0008.MP4/FILE0009.MP4") };
        QCOMPARE(pathsOf(library.videoLib()), expected);
        // One scan gives one change signal, however many files it found.
        QCOMPARE(changed.count(), 1);

        const AMediaFile &second = library.videoLib().at(1);
        QCOMPARE(second.URL(), QUrl::fromLocalFile(in("DCIM/100MEDIA/FILE0002.MP4")));
        // The file date is the modification time, milliseconds included.
        QCOMPARE(second.fileDate(), when);

        // The same card scanned again gives the same library.
        RecordingLibrary again;
        again.searchFolder(m_root);
        QCOMPARE(again.videoLib(), library.videoLib());
    }

    void linksAreFollowedButFoldersVisitedOnce()
    {
        QVERIFY(put("sub/FILE0001.MP4", validMp4()) != QString());
        // A link back to the root makes a loop, which the scan must not follow forever.
        QVERIFY(QFile::link(m_root, in("sub/loop")));
        QVERIFY(QFile::link(in("sub"), in("alias")));
        QVERIFY(QFile::link(in("sub/FILE0001.MP4"), in("linked.MP4")));
        // The dangling link does not show up among the results.
        QVERIFY(QFile::link(in("nowhere.MP4"), in("dangling.MP4")));

        RecordingLibrary library;
        library.searchFolder(m_root);
        // "alias" comes first and reaches the folder "sub"; "sub" itself and
        // the link back to the root are not entered again.
        QCOMPARE(pathsOf(library.videoLib()), QStringList({ in("alias/FILE0001.MP4"), in("linked.MP4") }));
    }

    void pipesAreSkipped()
    {
        QVERIFY(put("FILE0001.MP4", validMp4()) != QString());
        // Opening a FIFO for reading blocks until a writer appears, so named pipes with video
        // names must be skipped without being read.
        QVERIFY(::mkfifo(QFile::encodeName(in("FILE0002.MP4")).constData(), 0644) == 0);
        QVERIFY(::mkfifo(QFile::encodeName(in("FILE0003.AVI")).constData(), 0644) == 0);
        RecordingLibrary library;
        library.searchFolder(m_root);
        QCOMPARE(pathsOf(library.videoLib()), QStringList({ in("FILE0001.MP4") }));
    }

    void unreadableFilesAndFoldersAreSkipped()
    {
        QVERIFY(put("FILE0001.MP4", validMp4()) != QString());
        const QString locked = put("FILE0002.MP4", validMp4());
        const QString lockedAvi = put("FILE0003.AVI", aviHeader("H264"));
        QVERIFY(put("closed/FILE0004.MP4", validMp4()) != QString());
        // Mode 0 makes the two files and the folder unreadable; the root gets 0755 so that the
        // scan, run as another user when root, can still list it.
        QVERIFY(::chmod(QFile::encodeName(locked).constData(), 0) == 0);
        QVERIFY(::chmod(QFile::encodeName(lockedAvi).constData(), 0) == 0);
        QVERIFY(::chmod(QFile::encodeName(in("closed")).constData(), 0) == 0);
        QVERIFY(::chmod(QFile::encodeName(m_root).constData(), 0755) == 0);
        // Only the readable file remains, and the unreadable entries do not stop the scan.
        QCOMPARE(scanWithoutPrivileges(m_root), QStringList({ in("FILE0001.MP4") }));
    }

    void realVideos()
    {
        RecordingLibrary library;
        library.searchFolder(VELOMO_TEST_VIDEO_DIR);
        QStringList names;
        for (const QString &path : pathsOf(library.videoLib()))
            names << QDir(VELOMO_TEST_VIDEO_DIR).relativeFilePath(path);
        // Relative paths in path order; audio_first.mp4 and short.mp4, which the container check
        // rejects, are absent, while long.mp4 is kept.
        QCOMPARE(names,
                 QStringList({ "h264.avi", "h264.mov", "h264.mp4", "h264_1080p.mp4", "h264_audio.mov", "h264_audio.mp4",
                               "h265.mp4", "long.mp4", "mjpeg.avi", "pair/FILE0001F.MP4", "pair/FILE0001R.MP4",
                               "pair265/FILE0002F.MP4", "pair265/FILE0002R.MP4" }));
    }

    void addVideoFile()
    {
        const QString good = put("FILE0001.MP4", validMp4());
        // 4096 zero bytes under an MP4 name: not a valid layout, so it is rejected.
        const QString bad = put("FILE0002.MP4", QByteArray(4096, '\0'));
        RecordingLibrary library;
        QSignalSpy changed(&library, &RecordingLibrary::videoLibChanged);
        QVERIFY(!library.addVideoFile(bad));
        QVERIFY(!library.addVideoFile(in("missing.MP4")));
        QVERIFY(!library.addVideoFile(in("notes.txt")));
        // Failed additions emit no change.
        QCOMPARE(changed.count(), 0);
        QVERIFY(library.addVideoFile(good));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(library.videoLib().size(), 1);
        // The date comes from the file's modification time.
        QCOMPARE(library.videoLib().first().fileDate(), QFileInfo(good).lastModified());
    }

    void changesGoThroughTheLibrary()
    {
        RecordingLibrary library;
        QSignalSpy changed(&library, &RecordingLibrary::videoLibChanged);
        library.insertMediaToVideoLib(recording("/b", 2), 0);
        library.insertMediaToVideoLib(recording("/c", 3), 1);
        // A negative index clamps to the front and one past the end clamps to the back; each
        // insert emits once.
        library.insertMediaToVideoLib(recording("/a", 1), -5); // clamped to the front
        library.insertMediaToVideoLib(recording("/z", 9), 99); // clamped to the end
        QCOMPARE(pathsOf(library.videoLib()), QStringList({ "/a", "/b", "/c", "/z" }));
        QCOMPARE(changed.count(), 4);

        library.setVideoLib({ recording("/x", 1) });
        QCOMPARE(pathsOf(library.videoLib()), QStringList({ "/x" }));
        // Replacing the whole list emits once.
        QCOMPARE(changed.count(), 5);
        library.clearVideoLibrary();
        QVERIFY(library.videoLib().isEmpty());
        QCOMPARE(changed.count(), 6);
        library.clearVideoLibrary();
        // Clearing an already empty library emits nothing.
        QCOMPARE(changed.count(), 6);
    }

    void leftOutRecordingsAreCountedAndLogged()
    {
        const QString log = in("scan.log");
        // The scan's log lines go to scan.log so that the left-out lines can be checked.
        pmRedirectLog(log);
        const QByteArray camera = validMp4();
        QVERIFY(put("DCIM/FILE0001.MP4", camera) != QString());
        // Power lost before the index: the media data only.
        const QString cut = put("DCIM/FILE0002.MP4", camera.left(camera.indexOf("moov") - 4));
        QVERIFY(cut != QString());
        Mp4Layout audio;
        audio.trackFormats = { "mp4a", "avc1" };
        // A complete file whose first track is audio, counted as unsupported.
        const QString audioFirst = put("DCIM/FILE0003.MOV", mp4CameraFile(audio));
        const QString xvid = put("DCIM/FILE0004.AVI", aviHeader("XVID"));
        QVERIFY(put("DCIM/notes.txt", "not a candidate") != QString());

        RecordingLibrary library;
        library.searchFolder(m_root);
        pmRedirectLog(QString());
        QCOMPARE(library.videoLib().size(), 1);
        // The cut file counts as damaged; the audio-first movie and the XVID AVI count as
        // unsupported; notes.txt is not a candidate and is not counted.
        QCOMPARE(library.skippedRecordings().damaged, 1);
        QCOMPARE(library.skippedRecordings().unsupported, 2);
        // The summary gives the total and then each count: 1 + 2 = 3.
        QCOMPARE(pmSkippedRecordingsText(library.skippedRecordings()),
                 QStringLiteral("3 video files could not be read: 1 damaged, 2 unsupported"));

        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Joins every log line that mentions both "left out" and the path, so one check covers all
        // lines about that file.
        const auto lineFor = [&](const QString &path) {
            QByteArray found;
            for (const QByteArray &line : lines)
                if (line.contains("left out") && line.contains(QFile::encodeName(path)))
                    found += line;
            return found;
        };
        QVERIFY2(lineFor(cut).contains("damaged") && lineFor(cut).contains("no movie box"), lineFor(cut));
        QVERIFY2(lineFor(audioFirst).contains("unsupported") && lineFor(audioFirst).contains("mp4a"),
                 lineFor(audioFirst));
        QVERIFY2(lineFor(xvid).contains("unsupported") && lineFor(xvid).contains("XVID"), lineFor(xvid));
        int leftOut = 0;
        for (const QByteArray &line : lines)
            leftOut += line.contains("left out") ? 1 : 0;
        // Exactly one "left out" line for each skipped file, and none for the good file or
        // notes.txt.
        QCOMPARE(leftOut, 3);

        // A new scan counts afresh.
        library.searchFolder(in("DCIM/none"));
        // Even a scan of a missing folder resets the counts to zero.
        QCOMPARE(library.skippedRecordings().total(), 0);
    }

    void sortByFileDateIsStable()
    {
        RecordingLibrary library;
        const QList<AMediaFile> files { recording("/late", 50), recording("/same1", 10), recording("/early", 0),
                                        recording("/same2", 10), recording("/same3", 10) };
        library.setVideoLib(files);
        // Earlier dates come first, and equal dates keep their list order (/same1, /same2,
        // /same3).
        QCOMPARE(pathsOf(library.sortByFileDate()), QStringList({ "/early", "/same1", "/same2", "/same3", "/late" }));
        // The sort returns a new list; the library's own order is unchanged.
        QCOMPARE(library.videoLib(), files);
    }
};

int main(int argc, char **argv)
{
    // "--scan FOLDER": print the recordings found, one path a line (used to
    // scan as an unprivileged user).
    if (argc == 3 && qstrcmp(argv[1], "--scan") == 0) {
        QCoreApplication app(argc, argv);
        RecordingLibrary library;
        library.searchFolder(QString::fromLocal8Bit(argv[2]));
        for (const QString &path : pathsOf(library.videoLib()))
            std::printf("%s\n", path.toUtf8().constData());
        // Exit code 0 tells scanWithoutPrivileges that the scan ran, and the printed paths are its
        // result.
        return 0;
    }
    // Any other arguments go to QTest unchanged.
    QCoreApplication app(argc, argv);
    TestLibraryScan test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_library_scan.moc"
