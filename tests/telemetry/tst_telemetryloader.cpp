/*
 * Tests TelemetryLoader and its helpers. They cover finding a GPS log beside a video with
 * pmGetGpsLogFile, the motor type from a file name, and bounding the video length. They also cover
 * loading telemetry from a log or from data embedded in MP4 and AVI files, picking the event
 * second, and finding the sample for a playback time. Every case writes its files into a numbered
 * folder under one temporary folder. The shared log file is redirected once and deleted before
 * each test, so checks on log text see only that test's lines. load fills the caller's GpsList and
 * placeholder GpsData and returns a TelemetryLoadResult with flags, the source used and timing
 * values.
 */
#include "Utility/pmLog.h"
#include "telemetry/GpsList.h"
#include "telemetry/GpsLogFile.h"
#include "telemetry/TelemetryLoader.h"
#include "telemetry/pmMotorType.h"

#include "AviTelemetryWriter.h"
#include "ByteWriter.h"
#include "CammWriter.h"
#include "GpmfWriter.h"
#include "Mp4Embed.h"
#include "NmeaWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// A log of `seconds` RMC + GSENSORD pairs, all 0 G except the given peaks.
QByteArray peakLog(int seconds, QList<QPair<int, double>> peaks)
{
    // Each second yields one RMC, with the longitude nudged by s/10000, and one GSENSORD line
    // whose Y axis holds that second's peak, or 0.
    NmeaWriter w;
    for (int s = 0; s < seconds; ++s) {
        w.rmc(45.0, 5.0 + s / 10000.0, 10, 90);
        // If two peaks share a second, the last matching one in the list wins.
        double g = 0;
        for (const auto &p : peaks)
            if (p.first == s)
                g = p.second;
        w.gsensord(0, g, 0);
    }
    return w.data();
}

} // namespace

class TestTelemetryLoader : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;
    // Numbers the case folders so that files from one test never appear in another.
    int m_cases = 0;
    QString m_logPath;

    // A fresh folder for one case.
    QString newRoot()
    {
        const QString root = m_tmp.filePath(QString::number(++m_cases));
        QDir().mkpath(root);
        return root;
    }

    static void touch(const QString &path)
    {
        // A trailing slash creates a folder instead of a file, for rows where a folder stands
        // where a log would be.
        if (path.endsWith('/'))
            QVERIFY(QDir().mkpath(path));
        else
            QVERIFY(writeFileBytes(path, "x"));
    }

    QByteArray log()
    {
        QFile f(m_logPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // One log file serves all tests, and init deletes it before each one.
        m_logPath = m_tmp.filePath("velomo.log");
        pmRedirectLog(m_logPath);
    }

    // Qt Test calls init before every test function and data row, so log() returns only the
    // current case's lines.
    void init() { QFile::remove(m_logPath); }

    // The log first, then the embedded readers in their order; the first
    // source that yields any fix or acceleration wins.
    void orderOfSources_data()
    {
        QTest::addColumn<QByteArray>("video");
        QTest::addColumn<bool>("withLog");
        QTest::addColumn<QString>("source");
        // A fixed start time keeps the GPMF, freeGPS and NMEA timestamps the same on every run.
        const QDateTime start(QDate(2026, 5, 17), QTime(8, 0), Qt::UTC);
        Mp4SampleTrack camm;
        camm.format = "camm";
        // Three CAMM samples of 1000 each, with the latitude stepping by 0.001 from 45.5.
        for (int k = 0; k < 3; ++k)
            camm.samples.append({ cammGpsMinimal(45.5 + k * 0.001, 6.25, 300), 1000 });
        Mp4SampleTrack gpmf;
        gpmf.format = "gpmd";
        for (int k = 0; k < 3; ++k)
            gpmf.samples.append({ gpmfPayload({ gpmfGps5Stream({ { 45.6, 6.25, 300, 10, 10 } }, 3, start) }), 1000 });
        const QList<FreeGpsFix> fixes = freeGpsDrive(3, 45.7, 6.25, start);
        QList<FreeGpsFix> noFix = fixes;
        // Marks every freeGPS record as having no fix and no acceleration, so that source yields
        // nothing and the next one is tried.
        for (FreeGpsFix &f : noFix) {
            f.valid = false;
            f.hasAcceleration = false;
        }

        // trimmed drops the trailing line ending before the sentence goes into the NMEA box.
        const QByteArray nmea = NmeaWriter().rmc(start, 45.8, 6.25, 10, 0).data().trimmed();
        QByteArray cammAndFreeGps = mp4WithSampleTrack(camm, 3);
        QVERIFY(mp4EmbedFreeGps(cammAndFreeGps, FreeGpsLayout::Float32At40, fixes));
        mp4EmbedNmeaBox(cammAndFreeGps, { { 0, nmea } });
        // A log beside the video wins even when the MP4 carries freeGPS, an NMEA box and CAMM.
        QTest::newRow("log beside an MP4 with embedded data") << cammAndFreeGps << true << "log";
        QTest::newRow("freeGPS before NMEA box and CAMM") << cammAndFreeGps << false << "freegps";
        QByteArray gpmfFirst = mp4WithSampleTrack(gpmf, 3);
        QVERIFY(mp4EmbedFreeGps(gpmfFirst, FreeGpsLayout::Float32At40, noFix));
        mp4EmbedNmeaBox(gpmfFirst, { { 0, nmea } });
        QTest::newRow("freeGPS without a fix, then GPMF before the NMEA box") << gpmfFirst << false << "gpmf";
        QByteArray boxAndCamm = mp4WithSampleTrack(camm, 3);
        mp4EmbedNmeaBox(boxAndCamm, { { 0, nmea } });
        QTest::newRow("NMEA box before CAMM") << boxAndCamm << false << "nmea-box";
        QTest::newRow("CAMM alone") << mp4WithSampleTrack(camm, 3) << false << "camm";
    }

    void orderOfSources()
    {
        QFETCH(QByteArray, video);
        QFETCH(bool, withLog);
        QFETCH(QString, source);
        const QString root = newRoot();
        QVERIFY(writeFileBytes(root + "/FILE0001.MP4", video));
        // The log shares the video's stem, so pmGetGpsLogFile finds it.
        if (withLog)
            QVERIFY(NmeaWriter().drive(3, 48.8, 2.3).save(root + "/FILE0001.nmea"));
        GpsList list;
        GpsData placeholder;
        const TelemetryLoadResult result = TelemetryLoader(list, placeholder).load(root + "/FILE0001.MP4", 3);
        QVERIFY(result.ok);
        QCOMPARE(result.source, source);
        // Only embedded sources report fix times; loading from a log leaves them empty.
        QCOMPARE(result.fixTimes.isEmpty(), source == "log");
    }

    void logSearchOrder_data()
    {
        QTest::addColumn<QString>("video");     // below the case's root
        QTest::addColumn<QStringList>("files"); // a trailing "/" makes a folder
        QTest::addColumn<QString>("found");
        const QString v = "DCIM/Movie/FILE0001.MOV";
        // Rows are numbered by priority: .log, .txt, .nmea, .NMEA, the partner name ending in N,
        // then DCIM/NMEA, then the full video name plus .txt.
        QTest::newRow("1 .log over .txt")
            << v << QStringList { "DCIM/Movie/FILE0001.log", "DCIM/Movie/FILE0001.txt" } << "DCIM/Movie/FILE0001.log";
        QTest::newRow("2 .txt") << v << QStringList { "DCIM/Movie/FILE0001.txt", "DCIM/Movie/FILE0001.nmea" }
                                << "DCIM/Movie/FILE0001.txt";
        // A folder with the candidate name is accepted like a file.
        QTest::newRow("2 a folder counts")
            << v << QStringList { "DCIM/Movie/FILE0001.txt/", "DCIM/Movie/FILE0001.nmea" } << "DCIM/Movie/FILE0001.txt";
        QTest::newRow("3 .nmea") << v << QStringList { "DCIM/Movie/FILE0001.nmea" } << "DCIM/Movie/FILE0001.nmea";
        QTest::newRow("4 .NMEA over the NMEA folder")
            << v << QStringList { "DCIM/Movie/FILE0001.NMEA", "DCIM/NMEA/FILE0001.nmea" } << "DCIM/Movie/FILE0001.NMEA";
        QTest::newRow("5 partner name") << v << QStringList { "DCIM/Movie/FILE000N.NMEA" }
                                        << "DCIM/Movie/FILE000N.NMEA";
        // A video stem ending in F leads to the same stem ending in N.
        QTest::newRow("5 front file") << "DCIM/Movie/FILE0001F.MP4" << QStringList { "DCIM/Movie/FILE0001N.NMEA" }
                                      << "DCIM/Movie/FILE0001N.NMEA";
        QTest::newRow("6 NMEA folder .nmea")
            << v << QStringList { "DCIM/NMEA/FILE0001.nmea", "DCIM/NMEA/FILE0001.NMEA" } << "DCIM/NMEA/FILE0001.nmea";
        QTest::newRow("7 NMEA folder .NMEA")
            << v << QStringList { "DCIM/NMEA/FILE0001.NMEA" } << "DCIM/NMEA/FILE0001.NMEA";
        QTest::newRow("8 NMEA folder partner")
            << v << QStringList { "DCIM/NMEA/FILE000N.NMEA" } << "DCIM/NMEA/FILE000N.NMEA";
        QTest::newRow("9 full name .txt")
            << v << QStringList { "DCIM/Movie/FILE0001.MOV.txt" } << "DCIM/Movie/FILE0001.MOV.txt";
        // Only the NMEA folder beside the video's folder is searched, not one below it or at the
        // root.
        QTest::newRow("NMEA folder elsewhere is not searched")
            << v << QStringList { "DCIM/Movie/NMEA/FILE0001.nmea", "NMEA/FILE0001.nmea" } << QString();
        // The extension is cut at the last dot only, so clip.v2.avi looks for clip.v2.log.
        QTest::newRow("extension cut at the last dot")
            << "DCIM/Movie/clip.v2.avi" << QStringList { "DCIM/Movie/clip.v2.log" } << "DCIM/Movie/clip.v2.log";
        QTest::newRow("nothing") << v << QStringList { "DCIM/Movie/FILE0002.log" } << QString();
    }

    void logSearchOrder()
    {
        QFETCH(QString, video);
        QFETCH(QStringList, files);
        QFETCH(QString, found);
        const QString root = newRoot();
        touch(root + '/' + video);
        for (const QString &f : files)
            touch(root + '/' + f);
        const QString result = pmGetGpsLogFile(root + '/' + video);
        // Not found means a null string, not an empty one.
        QCOMPARE(result.isNull(), found.isNull());
        // cleanPath removes doubled separators and dot segments before the comparison.
        if (!found.isNull())
            QCOMPARE(QDir::cleanPath(result), root + '/' + found);
    }

    void caseSensitiveSearch()
    {
        const QString root = newRoot();
        touch(root + "/probe");
        // On a case-insensitive file system PROBE would exist, and the check below would prove
        // nothing.
        if (QFile::exists(root + "/PROBE"))
            QSKIP("this file system ignores case");
        touch(root + "/DCIM/NMEA/FILE0001.NMEA");
        // Neither .nmea nor .NMEA exists beside the video, so the search reaches the NMEA folder
        // and returns the name with its real case.
        QCOMPARE(pmGetGpsLogFile(root + "/DCIM/Movie/FILE0001.MOV"), root + "/DCIM/NMEA/FILE0001.NMEA");
    }

    void searchLogLines()
    {
        const QString root = newRoot();
        QVERIFY(pmGetGpsLogFile(root + "/FILE0001.MOV").isNull());
        QVERIFY(log().contains(" pmGetGpsLogFile() - GPS NMEA file not found!\n"));
        // The not-found log names at least the upper-case .NMEA candidate beside the video.
        QVERIFY(log().contains(" " + QFile::encodeName(root) + "/FILE0001.NMEA\n"));

        QFile::remove(m_logPath);
        touch(root + "/FILE0001.log");
        QCOMPARE(pmGetGpsLogFile(root + "/FILE0001.MOV"), root + "/FILE0001.log");
        QVERIFY(!log().contains("not found"));
        // An empty path gives null.
        QVERIFY(pmGetGpsLogFile(QString()).isNull());
    }

    void motorType_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("type");
        // Rows expecting 2 are a B in either case, then N, p or e, then four digits. Rows
        // expecting 1 change that letter, shorten the digits or put a letter among them. An empty
        // or null path gives 0.
        QTest::newRow("BN0001F") << "/card/BN0001F.MP4" << 2;
        QTest::newRow("bp1234") << "bp1234" << 2;
        QTest::newRow("Be0042_x") << "/card/DCIM/Be0042_x.avi" << 2;
        QTest::newRow("BX0001F") << "/card/BX0001F.MP4" << 1;
        QTest::newRow("BN01") << "/card/BN01.MP4" << 1;
        QTest::newRow("BNA001F") << "/card/BNA001F.MP4" << 1;
        QTest::newRow("FILE0001") << "/card/FILE0001.MP4" << 1;
        QTest::newRow("empty") << QString("") << 0;
        QTest::newRow("none") << QString() << 0;
    }

    void motorType()
    {
        QFETCH(QString, path);
        QFETCH(int, type);
        QCOMPARE(pmGetMotorType(path), type);
    }

    void videoSeconds_data()
    {
        QTest::addColumn<double>("duration");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("logged");
        // The length is truncated toward zero: 60.7 gives 60 and 0.6 gives 0.
        QTest::newRow("60.7") << 60.7 << 60 << false;
        QTest::newRow("0.6") << 0.6 << 0 << false;
        // Negative, NaN and infinite lengths give 0 without a log line.
        QTest::newRow("negative") << -5.0 << 0 << false;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0 << false;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0 << false;
        // 86400.9 truncates to exactly 86400 and is not logged; only a larger value is capped and
        // logged.
        QTest::newRow("one day") << 86400.9 << 86400 << false;
        QTest::newRow("2^32 s") << 4294967296.0 << 86400 << true;
    }

    void videoSeconds()
    {
        QFETCH(double, duration);
        QFETCH(int, seconds);
        QFETCH(bool, logged);
        QCOMPARE(TelemetryLoader::videoSeconds(duration), seconds);
        QCOMPARE(log().contains("CSIVManagerDlg::OnOpenGpsFile() - video duration 4294967296 s capped to 86400 s\n"),
                 logged);
    }

    void loadNmeaLog()
    {
        const QString root = newRoot();
        const QString video = root + "/EVEN0001.MP4";
        NmeaWriter w;
        w.drive(50, 48.85, 2.35, 20);
        QVERIFY(w.save(root + "/EVEN0001.nmea"));
        GpsList list;
        GpsData placeholder;
        // Set so that the test can see load reset the placeholder.
        placeholder.fLatitude = 5;
        // A stale sample that load must discard.
        list.InsertData(1, 1, 1, 1, -1);
        TelemetryLoader loader(list, placeholder);
        const TelemetryLoadResult r = loader.load(video, 60.7);
        QVERIFY(r.hasRecording);
        QVERIFY(r.ok);
        QVERIFY(r.gpsReady);
        QVERIFY(r.gSensorReady);
        QCOMPARE(r.logPath, root + "/EVEN0001.nmea");
        QCOMPARE(r.category, 1);
        QCOMPARE(r.motorType, 1);
        // 60.7 s becomes 60, and the 50 logged samples are padded up to that length.
        QCOMPARE(r.seconds, 60);
        // The event second matches the G peak that drive places at second 20.
        QCOMPARE(r.eventTime, 20);
        QCOMPARE(list.GetDataCount(), 60); // stretched
        // Sample 55 is padding, so its speed is -1.
        QCOMPARE(list.GetGpsData(55)->fSpeed, -1.0f);
        // The placeholder comes back at its defaults.
        QCOMPARE(placeholder.fLatitude, 0.0f);
        QCOMPARE(placeholder.fDirection, -1.0f);
        const QByteArray lines = log();
        QVERIFY(lines.contains(" CSIVManagerDlg::OnOpenGpsFile() - Start !\n"));
        QVERIFY(lines.contains(" OnOpenGpsFile() - Found GPS file  - " + QFile::encodeName(root) + "/EVEN0001.nmea\n"));
    }

    void eventMark_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("nmea");
        QTest::addColumn<int>("eventTime");
        // For an EMER name the stronger extremum marks the event: -1.1 beats 0.8, so the event is
        // second 30.
        QTest::newRow("minimum wins") << "EMER0001.MOV" << peakLog(40, { { 12, 0.8 }, { 30, -1.1 } }) << 30;
        QTest::newRow("maximum wins") << "EMER0001.MOV" << peakLog(40, { { 12, 1.3 }, { 30, -1.1 } }) << 12;
        // Equal magnitudes pick the maximum.
        QTest::newRow("tie: maximum") << "EMER0001.MOV" << peakLog(40, { { 9, -0.75 }, { 5, 0.75 } }) << 5;
        QTest::newRow("too weak") << "EMER0001.MOV" << peakLog(40, { { 12, 0.4 }, { 30, -0.3 } }) << -1;
        // A peak must exceed 0.5 in magnitude; exactly 0.5 gives -1.
        QTest::newRow("0.5 exactly") << "EMER0001.MOV" << peakLog(40, { { 12, -0.5 } }) << -1;
        // A FILE name gets -1 even with a 2 G peak.
        QTest::newRow("not an event") << "FILE0001.MOV" << peakLog(40, { { 12, 2.0 } }) << -1;
        // An RMC alone carries no G values and gives -1.
        QTest::newRow("no G data") << "EMER0001.MOV" << NmeaWriter().rmc(45, 5, 1, 1).data() << -1;
    }

    void eventMark()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, nmea);
        QFETCH(int, eventTime);
        const QString root = newRoot();
        // The log is named after the video's stem with .log, the first extension searched.
        QVERIFY(writeFileBytes(root + "/" + baseName(name) + ".log", nmea));
        GpsList list;
        GpsData placeholder;
        const TelemetryLoadResult r = TelemetryLoader(list, placeholder).load(root + "/" + name, 45);
        QVERIFY(r.ok);
        QCOMPARE(r.eventTime, eventTime);
    }

    void loadOutcomes_data()
    {
        QTest::addColumn<QString>("video");
        QTest::addColumn<QByteArray>("videoBytes");
        QTest::addColumn<QString>("logName"); // "" none, a trailing "/" a folder
        QTest::addColumn<QByteArray>("logBytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("gps");
        QTest::addColumn<bool>("gsensor");
        QTest::addColumn<int>("samples");

        // The row names tell which of GPS and G data each AVI holds.
        const QByteArray both = AviTelemetryWriter::camera(20, 20).data();
        const QByteArray gOnly = AviTelemetryWriter::camera(0, 20).data();
        const QByteArray gpsOnly = AviTelemetryWriter::camera(20, 0).data();
        const QByteArray neither = AviTelemetryWriter::camera(0, 0).data();
        const QByteArray nmea = NmeaWriter().drive(10, 45, 5).data();
        // With no log, the AVI chunks are read, and 30.5 s makes 30 samples.
        QTest::newRow("AVI, GPS and G") << "FILE0001.AVI" << both << "" << QByteArray() << true << true << true << 30;
        QTest::newRow("AVI, G only: from second 0")
            << "FILE0001.AVI" << gOnly << "" << QByteArray() << true << false << true << 30;
        QTest::newRow("AVI, GPS only") << "FILE0001.AVI" << gpsOnly << "" << QByteArray() << false << true << true
                                       << 30;
        QTest::newRow("AVI, neither") << "FILE0001.avi" << neither << "" << QByteArray() << false << false << false
                                      << 0;
        QTest::newRow("AVI, not RIFF: empty G graph")
            << "FILE0001.AVI" << QByteArray("not a riff file") << "" << QByteArray() << true << false << true << 30;
        // A log beside the AVI is used instead of its chunks.
        QTest::newRow("log wins over AVI chunks")
            << "FILE0001.AVI" << both << "FILE0001.txt" << nmea << true << true << true << 30;
        // Once a log is found, a failure to parse it does not fall back to the AVI chunks.
        QTest::newRow("empty log: no fallback")
            << "FILE0001.AVI" << both << "FILE0001.log" << QByteArray() << false << false << false << 0;
        QTest::newRow("log is a folder: no fallback")
            << "FILE0001.AVI" << both << "FILE0001.log/" << QByteArray() << false << false << false << 0;
        // An MP4 holding these bytes and no log loads nothing.
        QTest::newRow("MP4 without log") << "FILE0001.MP4" << both << "" << QByteArray() << false << false << false
                                         << 0;
    }

    void loadOutcomes()
    {
        QFETCH(QString, video);
        QFETCH(QByteArray, videoBytes);
        QFETCH(QString, logName);
        QFETCH(QByteArray, logBytes);
        QFETCH(bool, ok);
        QFETCH(bool, gps);
        QFETCH(bool, gsensor);
        QFETCH(int, samples);
        const QString root = newRoot();
        QVERIFY(writeFileBytes(root + "/" + video, videoBytes));
        if (logName.endsWith('/'))
            QVERIFY(QDir().mkpath(root + "/" + logName));
        else if (!logName.isEmpty())
            QVERIFY(writeFileBytes(root + "/" + logName, logBytes));
        GpsList list;
        GpsData placeholder;
        const TelemetryLoadResult r = TelemetryLoader(list, placeholder).load(root + "/" + video, 30.5);
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.gpsReady, gps);
        QCOMPARE(r.gSensorReady, gsensor);
        QCOMPARE(list.GetDataCount(), samples);
        // logPath is set exactly when a log was found.
        QCOMPARE(r.logPath.isEmpty(), logName.isEmpty());
        // The no-GPS-file line appears only when no log exists.
        QCOMPARE(log().contains(" OnOpenGpsFile() - No GPS file !\n"), logName.isEmpty());
        if (logName.endsWith('/')) {
            // A folder named like a log is picked up by the search and then fails to open.
            QVERIFY(log().contains(" GpsParser::ParseFile() - open file failed !\n"));
            QVERIFY(log().contains(" GpsParser::ParseFile() - Error Code = 21\n"));
        }
    }

    void noRecording()
    {
        GpsList list;
        list.InsertData(1, 1, 1, 1, -1);
        list.bGps = true;
        GpsData placeholder;
        placeholder.fSpeed = 3;
        // An empty path means no recording: the list and flags are cleared, the placeholder is
        // reset, category is -1 and motorType is 0, while seconds still comes from the 12 s
        // duration.
        const TelemetryLoadResult r = TelemetryLoader(list, placeholder).load(QString(), 12);
        QVERIFY(!r.hasRecording);
        QVERIFY(!r.ok);
        QCOMPARE(r.category, -1);
        QCOMPARE(r.motorType, 0);
        QCOMPARE(r.seconds, 12);
        QCOMPARE(list.GetDataCount(), 0);
        QVERIFY(!list.IsGPSReady());
        QCOMPARE(placeholder.fSpeed, 0.0f);
        QVERIFY(log().contains(" CSIVManagerDlg::OnOpenGpsFile() - Start !\n"));
    }

    void absurdDurationIsBounded()
    {
        const QString root = newRoot();
        // A log holding only a sensor sentence still loads, because sensor lines create samples
        // without an RMC.
        QVERIFY(writeFileBytes(root + "/FILE0001.log", NmeaWriter().gsensor(1, 2, 3).data()));
        GpsList list;
        GpsData placeholder;
        const TelemetryLoadResult r = TelemetryLoader(list, placeholder).load(root + "/FILE0001.MOV", 4294967296.0);
        QVERIFY(r.ok);
        QCOMPARE(r.seconds, GpsList::kMaxSeconds);
        // The list is padded only up to kMaxSeconds, not to the 2^32 s requested.
        QCOMPARE(list.GetDataCount(), GpsList::kMaxSeconds);
    }

    void currentSample_data()
    {
        QTest::addColumn<int>("samples");
        QTest::addColumn<double>("time");
        QTest::addColumn<int>("index"); // -1: none
        // A time selects sample floor(time) when 0 <= time < count: 12.9 picks 12, and 9.99 out of
        // 10 picks 9.
        QTest::newRow("12.9 s") << 20 << 12.9 << 12;
        QTest::newRow("0.4 s") << 20 << 0.4 << 0;
        // A time equal to the count is past the end.
        QTest::newRow("10.0 s of 10 samples") << 10 << 10.0 << -1;
        QTest::newRow("9.99 s of 10 samples") << 10 << 9.99 << 9;
        QTest::newRow("empty list") << 0 << 1.0 << -1;
        QTest::newRow("before the start") << 10 << -1.5 << -1;
        // NaN and a time too large for an index give null.
        QTest::newRow("NaN") << 10 << std::numeric_limits<double>::quiet_NaN() << -1;
        QTest::newRow("huge") << 10 << 1e300 << -1;
    }

    void currentSample()
    {
        QFETCH(int, samples);
        QFETCH(double, time);
        QFETCH(int, index);
        GpsList list;
        // Latitude i marks each sample's index, so the returned sample can be identified.
        for (int i = 0; i < samples; ++i)
            list.InsertData(float(i), 1, 0, 0, -1);
        const GpsData *d = TelemetryLoader::getCurGpsData(&list, time);
        if (index < 0) {
            QVERIFY(!d);
        } else {
            QVERIFY(d);
            QCOMPARE(d->fLatitude, float(index));
        }
        // A null list gives null.
        QVERIFY(!TelemetryLoader::getCurGpsData(nullptr, 1.0));
    }

private:
    // Everything before the last dot, so EMER0001.MOV gives EMER0001.
    static QString baseName(const QString &name) { return name.left(name.lastIndexOf('.')); }
};

QTEST_GUILESS_MAIN(TestTelemetryLoader)
#include "tst_telemetryloader.moc"
