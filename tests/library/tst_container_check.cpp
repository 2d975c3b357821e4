// Container checks: synthetic MP4/MOV atom layouts and AVI heads, the size
// limits, and the real videos made by ffmpeg.

#include "AviHeaderWriter.h"
#include "ByteWriter.h"
#include "Mp4Writer.h"
#include "SparseFileWriter.h"
#include "Utility/pmLog.h"
#include "library/pmContainerCheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The exact text the check is expected to log for a too-short movie; the rows require the log to
// end with a space, this text, the encoded file path and a newline.
const QByteArray kTooShortLog = "pmIsMovCodecReady() - Duration is too short, filter out it - ";

// A camera layout whose media data is `mediaBytes` long.
QByteArray cameraFile(qint64 mediaBytes = 4096)
{
    Mp4Layout layout;
    // Only the media data length changes, so the rows that aim at an exact total file size
    // subtract the size of cameraFile(0) from their target.
    layout.mediaBytes = mediaBytes;
    return mp4CameraFile(layout);
}

// File type, media data, then a movie atom with the given children.
QByteArray withMovie(const QByteArray &movieBody)
{
    return mp4FileType() + mp4Atom("mdat", QByteArray(4096, '\0')) + mp4Atom("moov", movieBody);
}

// A minimal movie holding the given header and then one avc1 track, so that only the duration
// varies between rows.
QByteArray videoMovie(const QByteArray &header)
{
    return withMovie(header + mp4Track("avc1"));
}

// Where the first atom of type `type` starts in `data`.
qsizetype atomStart(const QByteArray &data, const char *type)
{
    // The 4-byte size field comes before the four-letter type, so the atom starts 4 bytes before
    // the type's first match; the type must be present, and its first match must be the atom
    // itself.
    return data.indexOf(type) - 4;
}

// The 32-bit size field of the atom at `start`.
qsizetype atomSize(const QByteArray &data, qsizetype start)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData() + start);
    // Big-endian read: the bytes 00 00 10 08 give 0x1008, that is 4104; the bytes are unsigned, so
    // no sign bits reach the shifts.
    return qsizetype(quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]);
}

QByteArray replaceAtom(QByteArray data, const char *type, const QByteArray &replacement)
{
    const qsizetype start = atomStart(data, type);
    const qsizetype size = atomSize(data, start);
    // The whole atom, header included, is swapped for `replacement`; the parent atoms keep their
    // old sizes.
    return data.replace(start, size, replacement);
}

// The same file with the atom `type` rewritten with a 64-bit size. The sizes
// of the atoms around it are left alone: the walk does not use them once it
// has stepped inside.
QByteArray withLargeAtom(const QByteArray &data, const char *type)
{
    const qsizetype start = atomStart(data, type);
    const qsizetype size = atomSize(data, start);
    // The atom is cut out by its 32-bit size, so it must still carry a normal size when this is
    // called.
    return replaceAtom(data, type, mp4AsLargeAtom(data.mid(start, size)));
}

} // namespace

// Runs pmIsMovCodecReady and pmIsAviCodecReady on files written into one temporary folder, and
// reads back the log they write.
class TestContainerCheck : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the file the checks log to; it is removed before each test, so an absent file means
    // nothing was logged.
    QString m_log;

    QString write(const QString &name, const QByteArray &data)
    {
        const QString path = m_dir.filePath(name);
        // An empty path marks a failed write, which each caller turns into a test failure.
        return writeFileBytes(path, data) ? path : QString();
    }

    QByteArray readLog()
    {
        QFile f(m_log);
        // A missing log reads as empty, which the tests take as "nothing logged".
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_log = m_dir.filePath("log.txt");
        // Set before any check runs, so every log line of the run lands in this one file.
        pmRedirectLog(m_log);
    }

    // Without this, lines from an earlier row would stay in the log and break the one-line and
    // empty-log checks.
    void init() { QFile::remove(m_log); }

    void movLayouts_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("logsTooShort");

        const QByteArray camera = cameraFile();
        QTest::newRow("file type, media data, movie") << camera << true << false;
        Mp4Layout first;
        first.movieFirst = true;
        QTest::newRow("movie before media data") << mp4CameraFile(first) << true << false;

        // The layout with no media data; subtracting its size makes the next two files exactly
        // 2048 and 2049 bytes long. For example, a 700-byte bare layout gets 1348 media bytes for
        // the first row. The first is rejected and the second accepted, so a file must be larger
        // than 2048 bytes.
        const QByteArray bare = cameraFile(0);
        QTest::newRow("exactly 2048 bytes") << cameraFile(2048 - bare.size()) << false << false;
        QTest::newRow("2049 bytes") << cameraFile(2049 - bare.size()) << true << false;

        // A file that does not start with the file type atom is expected to be rejected, even when
        // a complete layout follows.
        QTest::newRow("wide atom first") << mp4Atom("wide", {}) + camera << false << false;
        QTest::newRow("media data first") << camera.mid(atomStart(camera, "mdat")) + camera << false << false;
        // Every atom type and the sample format are upper-cased in place; acceptance shows that
        // type and format comparisons ignore case.
        QByteArray upper = camera;
        for (const char *t : { "ftyp", "mdat", "moov", "mvhd", "trak", "mdia", "minf", "stbl", "stsd", "avc1" })
            upper.replace(t, QByteArray(t).toUpper());
        QTest::newRow("upper-case types and format") << upper << true << false;

        QByteArray zeroMedia = camera;
        // atomStart on the unmodified camera still finds the spot, because only bytes from mdat
        // onward change.
        zeroMedia.replace(atomStart(camera, "mdat"), 4, QByteArray(4, '\0'));
        QTest::newRow("media data of size 0") << zeroMedia << false << false;
        QTest::newRow("media data with a 64-bit size") << withLargeAtom(camera, "mdat") << true << false;
        QByteArray zeroLarge = withLargeAtom(camera, "mdat");
        // In a 64-bit atom, bytes 8 to 15 hold the size, so offset 12 is its low word; for an atom
        // this small the high word is zero, and this makes the whole size 0.
        zeroLarge.replace(atomStart(camera, "mdat") + 12, 4, QByteArray(4, '\0'));
        QTest::newRow("64-bit size with low bits 0") << zeroLarge << false << false;
        QByteArray tinyLarge = withLargeAtom(camera, "mdat");
        // 12 is below the 16-byte header of a 64-bit atom, so the size cannot even cover its own
        // header.
        tinyLarge.replace(atomStart(camera, "mdat") + 12, 4, ByteWriter().be32(12).data());
        QTest::newRow("64-bit size below its header") << tinyLarge << false << false;
        QTest::newRow("movie with a 64-bit size") << withLargeAtom(camera, "moov") << true << false;
        QTest::newRow("track with a 64-bit size") << withLargeAtom(camera, "trak") << true << false;
        QTest::newRow("sample table with a 64-bit size") << withLargeAtom(camera, "stbl") << true << false;
        QTest::newRow("sample description with a 64-bit size") << withLargeAtom(camera, "stsd") << true << false;
        QTest::newRow("movie header with a 64-bit size") << withLargeAtom(camera, "mvhd") << true << false;
        // A 199 ms header in 64-bit form is rejected and logged, so the duration is read past the
        // longer header.
        QTest::newRow("short movie header with a 64-bit size")
            << replaceAtom(camera, "mvhd", mp4AsLargeAtom(mp4MovieHeader(1000, 199))) << false << true;

        // Sizes below the 8-byte atom header are expected to be rejected instead of being used to
        // step on.
        for (int size : { 2, 7 }) {
            QByteArray bad = camera;
            bad.replace(atomStart(camera, "mdat"), 4, ByteWriter().be32(size).data());
            QTest::addRow("atom size %d", size) << bad << false << false;
        }
        QByteArray negative = camera;
        // With the top bit set, the size is negative if taken as a signed 32-bit value; the row
        // expects a rejection.
        negative.replace(atomStart(camera, "mdat"), 4, ByteWriter().be32(0x80000000u).data());
        QTest::newRow("atom size of 2^31") << negative << false << false;
        QByteArray beyond = camera;
        // A size far past the end of a file of a few kilobytes.
        beyond.replace(atomStart(camera, "mdat"), 4, ByteWriter().be32(0x7fff0000).data());
        QTest::newRow("atom larger than the file") << beyond << false << false;
        // A 'free' atom with no payload: stepping over it must still reach the media data and the
        // movie.
        QTest::newRow("empty atom before the movie")
            << mp4FileType() + mp4Atom("free", {}) + camera.mid(atomStart(camera, "mdat")) << true << false;

        // Cut just before the movie atom, so the file holds the file type and the media data only.
        QTest::newRow("no movie atom") << camera.left(atomStart(camera, "moov")) << false << false;
        const qsizetype stsd = atomStart(camera, "stsd");
        // After its 8-byte header, the sample description has 4 bytes of version and flags, a
        // 4-byte entry count, then the first entry's 4-byte size and 4-byte format; 8 + 16 ends
        // right after the format, which is enough for acceptance, and one byte less is rejected.
        QTest::newRow("cut after the sample format") << camera.left(stsd + 8 + 16) << true << false;
        QTest::newRow("cut inside the sample description") << camera.left(stsd + 8 + 15) << false << false;
        QTest::newRow("cut inside the movie header") << camera.left(atomStart(camera, "mvhd") + 20) << false << false;

        // At 1000 ticks a second, 199 is 0.199 s and is rejected with one log line, while 200 is
        // exactly the 0.2 s limit and is accepted.
        QTest::newRow("0.199 s") << videoMovie(mp4MovieHeader(1000, 199)) << false << true;
        QTest::newRow("exactly 0.2 s") << videoMovie(mp4MovieHeader(1000, 200)) << true << false;
        // 18000 / 90000 = 0.2 s, so the limit is not tied to one time scale.
        QTest::newRow("exactly 0.2 s at 90 kHz") << videoMovie(mp4MovieHeader(90000, 18000)) << true << false;
        // A zero time scale gives no duration to compare, and the row expects acceptance with
        // nothing logged.
        QTest::newRow("time scale 0") << videoMovie(mp4MovieHeader(0, 5000)) << true << false;
        QTest::newRow("version 1 header, 60 s") << videoMovie(mp4MovieHeaderV1(1000, 60000)) << true << false;
        QTest::newRow("version 1 header, 0.1 s") << videoMovie(mp4MovieHeaderV1(1000, 100)) << false << true;
        // 0x100000000 ticks does not fit in 32 bits; at 1000 ticks a second it is about 4.29
        // million seconds, and the row expects acceptance.
        QTest::newRow("version 1 header, 64-bit duration")
            << videoMovie(mp4MovieHeaderV1(1000, 0x100000000ull)) << true << false;
        // The header says 0.1 s but comes after the track, and the row expects acceptance with
        // nothing logged, so in this order the duration leads to no rejection.
        QTest::newRow("movie header after the track")
            << withMovie(mp4Track("avc1") + mp4MovieHeader(1000, 100)) << true << false;

        // The first track's format decides: audio then video is rejected, video then audio is
        // accepted.
        Mp4Layout audio;
        audio.trackFormats = { "mp4a", "avc1" };
        QTest::newRow("audio track first") << mp4CameraFile(audio) << false << false;
        Mp4Layout videoThenAudio;
        videoThenAudio.trackFormats = { "avc1", "mp4a" };
        QTest::newRow("video track first") << mp4CameraFile(videoThenAudio) << true << false;
        // Both HEVC spellings are accepted in any case; hvc2, mp4v and jpeg are not.
        for (const char *format : { "hvc1", "hev1", "HEV1" }) {
            Mp4Layout hevc;
            hevc.trackFormats = { format };
            QTest::addRow("format %s", format) << mp4CameraFile(hevc) << true << false;
        }
        for (const char *format : { "mp4v", "jpeg", "hvc2" }) {
            Mp4Layout other;
            other.trackFormats = { format };
            QTest::addRow("format %s", format) << mp4CameraFile(other) << false << false;
        }
        Mp4Layout upperFormat;
        upperFormat.trackFormats = { "AVC1" };
        QTest::newRow("format AVC1") << mp4CameraFile(upperFormat) << true << false;
    }

    void movLayouts()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, accepted);
        QFETCH(bool, logsTooShort);
        // The upper-case MP4 suffix is used for every row, whatever the layout.
        const QString path = write("layout.MP4", data);
        QVERIFY(!path.isEmpty());
        QCOMPARE(pmIsMovCodecReady(path), accepted);
        const QByteArray log = readLog();
        if (logsTooShort) {
            // Exactly one line, ending with a space, the message and the encoded path; on failure
            // the whole log is shown.
            QVERIFY2(log.endsWith(" " + kTooShortLog + QFile::encodeName(path) + "\n"), log.constData());
            QCOMPARE(log.count('\n'), 1);
        } else {
            // Rows that log nothing must leave the log absent or empty.
            QVERIFY2(log.isEmpty(), log.constData());
        }
    }

    void movSizeLimits()
    {
        // Not a movie at all, but large enough to be trusted unread.
        const QString huge = m_dir.filePath("huge.MOV");
        // A sparse file of kMovTrustedSize bytes with no atoms at all is accepted, so files this
        // large pass without being parsed; one byte smaller, the same contents are rejected.
        QVERIFY(writeSparseFile(huge, QByteArray(), kMovTrustedSize));
        QVERIFY(pmIsMovCodecReady(huge));
        QVERIFY(QFile::resize(huge, kMovTrustedSize - 1));
        QVERIFY(!pmIsMovCodecReady(huge));
        QFile::remove(huge);
        // A real layout just below the limit is walked.
        Mp4Layout layout;
        // The media size is chosen so that the whole file is one byte under the limit, which
        // forces a walk over a large but valid layout.
        layout.mediaBytes = kMovTrustedSize - 1 - cameraFile(0).size();
        QVERIFY(writeSparseMp4(huge, layout));
        QCOMPARE(QFileInfo(huge).size(), kMovTrustedSize - 1);
        QVERIFY(pmIsMovCodecReady(huge));
        QFile::remove(huge);

        // A missing file, an empty path and a folder are all rejected.
        QVERIFY(!pmIsMovCodecReady(m_dir.filePath("missing.MP4")));
        QVERIFY(!pmIsMovCodecReady(QString()));
        QVERIFY(!pmIsMovCodecReady(m_dir.path()));
    }

    void aviHandlers_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("accepted");
        // The handler codes H264 and MJPG are accepted in any case; other codes, including other
        // H.264 and H.265 names, are rejected.
        for (const char *ok : { "H264", "h264", "MJPG", "mjpg", "MjPg" })
            QTest::addRow("%s", ok) << aviHeader(ok) << true;
        for (const char *bad : { "XVID", "hevc", "H265", "h26 ", "avc1" })
            QTest::addRow("%s", bad) << aviHeader(bad) << false;
        QTest::newRow("empty") << QByteArray() << false;
        // A head cut to 115 bytes is rejected and one of 116 is accepted, so the four handler
        // bytes must be read in full.
        QTest::newRow("115 bytes") << aviHeader("H264").left(115) << false;
        QTest::newRow("116 bytes") << aviHeader("H264").left(116) << true;
        // Only the fixed offset is read, whatever the rest holds.
        QByteArray junk(200, 'x');
        junk.replace(kAviHandlerOffset, 4, "mjpg");
        QTest::newRow("not a RIFF file") << junk << true;
    }

    void aviHandlers()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, accepted);
        const QString path = write("clip.AVI", data);
        QVERIFY(!path.isEmpty());
        QCOMPARE(pmIsAviCodecReady(path), accepted);
        // Checked on every row: a missing AVI is rejected.
        QVERIFY(!pmIsAviCodecReady(m_dir.filePath("missing.AVI")));
    }

    void realVideos_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("H.264 MP4") << "h264.mp4" << true;
        QTest::newRow("H.264 MP4 with audio") << "h264_audio.mp4" << true;
        QTest::newRow("H.264 MOV") << "h264.mov" << true;
        QTest::newRow("H.264 MOV with audio") << "h264_audio.mov" << true;
        QTest::newRow("1080p") << "h264_1080p.mp4" << true;
        QTest::newRow("front") << "pair/FILE0001F.MP4" << true;
        QTest::newRow("rear") << "pair/FILE0001R.MP4" << true;
        QTest::newRow("H.265 MP4") << "h265.mp4" << true;
        QTest::newRow("H.265 front, hvc1") << "pair265/FILE0002F.MP4" << true;
        QTest::newRow("H.265 rear, hev1") << "pair265/FILE0002R.MP4" << true;
        QTest::newRow("audio first") << "audio_first.mp4" << false;
        QTest::newRow("MJPEG AVI") << "mjpeg.avi" << true;
        QTest::newRow("H.264 AVI") << "h264.avi" << true;
    }

    void realVideos()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        // VELOMO_TEST_VIDEO_DIR is set at build time to the folder of sample videos.
        const QString path = QStringLiteral(VELOMO_TEST_VIDEO_DIR "/") + name;
        QVERIFY2(QFile::exists(path), qPrintable(path));
        // Only a lower-case .avi suffix selects the AVI check; every other name goes to the
        // MOV/MP4 check.
        const bool ready = name.endsWith(".avi") ? pmIsAviCodecReady(path) : pmIsMovCodecReady(path);
        QCOMPARE(ready, accepted);
        // Accepted and rejected files alike must log nothing here; the one sample expected to log
        // is short.mp4, which is checked on its own.
        QVERIFY(readLog().isEmpty());
    }

    void realShortClipIsLogged()
    {
        const QString path = QStringLiteral(VELOMO_TEST_VIDEO_DIR "/short.mp4");
        // short.mp4 is rejected for its duration and is logged exactly once.
        QVERIFY(!pmIsMovCodecReady(path));
        const QByteArray log = readLog();
        QVERIFY2(log.endsWith(" " + kTooShortLog + QFile::encodeName(path) + "\n"), log.constData());
        QCOMPARE(log.count('\n'), 1);
    }
};

QTEST_GUILESS_MAIN(TestContainerCheck)
#include "tst_container_check.moc"
