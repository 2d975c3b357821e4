// velomo-tool run as a separate process, the way users run it: its JSON,
// CSV, GPX and KML on files made by the test writers and on the ffmpeg
// videos, the scan of a card, the export of a card, and every error it
// reports.

#include "AviTelemetryWriter.h"
#include "ByteWriter.h"
#include "CammWriter.h"
#include "FreeGpsWriter.h"
#include "GpmfWriter.h"
#include "Mp4SampleWriter.h"
#include "Mp4Writer.h"
#include "NmeaBoxWriter.h"
#include "NmeaWriter.h"
#include "ProcessRun.h"
#include "ToolOptionTable.h"

#include "Utility/pmVersion.h"
#include "export/TelemetryFormat.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Folder holding the fixture videos, set at build time; copyFixture reads from it by file name.
const QString kVideos = QStringLiteral(VELOMO_TEST_VIDEO_DIR);

using ToolRun = ProcessRun;

// Runs velomo-tool with the test's own environment plus overrides, and returns what runProcess
// gathers: exit code, stdout and stderr. Each override is split at its first '=', so
// "LC_ALL=fr_FR.UTF-8" sets LC_ALL to "fr_FR.UTF-8", and any further '=' signs stay in the value.
ToolRun runTool(const QStringList &arguments, const QStringList &environment = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An inherited VELOMO_LOG_FILE is dropped so every run starts without it; logOnlyWhenAsked
    // relies on the tool writing no log unless told to.
    env.remove(QStringLiteral("VELOMO_LOG_FILE"));
    for (const QString &entry : environment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    return runProcess(QStringLiteral(VELOMO_TOOL_PATH), arguments, env);
}

// Runs the tool and parses its stdout as JSON. On a nonzero exit or unparsable output it prints
// the exit code, stderr and the first 400 bytes of stdout. It then returns an empty object, so the
// caller's later comparisons fail rather than crash.
QJsonObject toolJson(const QStringList &arguments)
{
    const ToolRun run = runTool(arguments);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(run.out, &error);
    if (run.exitCode != 0 || error.error != QJsonParseError::NoError) {
        qWarning().noquote() << "exit" << run.exitCode << run.err << run.out.left(400);
        return {};
    }
    // A top-level array would give an empty object here; every caller passes a telemetry command,
    // whose output is an object.
    return doc.object();
}

// Copies a fixture video to a new path, creating its parent folders first. Returns false when the
// copy fails, which QFile::copy also does when the target already exists.
bool copyFixture(const QString &name, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    return QFile::copy(kVideos + QLatin1Char('/') + name, to);
}

// An AVI head with a main header and one video stream header.
QByteArray aviWithHeaders(uint32_t microsPerFrame, uint32_t frames, std::optional<QByteArray> streamType,
                          uint32_t scale = 0, uint32_t rate = 0, uint32_t length = 0)
{
    // The stream list is built first because its size is part of the hdrl list's size. Without a
    // streamType it stays empty, and the file then has only the main header.
    ByteWriter strl;
    if (streamType) {
        // LIST size 4 + 8 + 56 covers the "strl" tag, the strh chunk's tag and size field, and its
        // 56-byte body. The body only comes out at 56 bytes when streamType is four bytes.
        strl.fourcc("LIST").le32(4 + 8 + 56).fourcc("strl");
        // Body layout: stream type, handler, 12 zero bytes, scale, rate, a zero, length, then 20
        // zero bytes. A stream lasts length × scale / rate seconds: D.AVI gives 1800 × 1001 /
        // 30000 = 60.06 s.
        strl.fourcc("strh")
            .le32(56)
            .bytes(*streamType)
            .fourcc("H264")
            .zeros(12)
            .le32(scale)
            .le32(rate)
            .le32(0)
            .le32(length)
            .zeros(20);
    }
    ByteWriter w;
    // The RIFF size is written as 0 here and patched at the end, once the total is known.
    w.fourcc("RIFF").le32(0).fourcc("AVI ");
    // The hdrl size is its 4-byte tag, plus the 64-byte avih chunk (8 header bytes + 56 body
    // bytes), plus the stream list.
    w.fourcc("LIST").le32(uint32_t(4 + 64 + strl.size())).fourcc("hdrl");
    // avih body: microseconds per frame, 12 zero bytes, total frames, and 36 zero bytes to reach
    // 56. With no video stream the duration comes from here: 40000 µs × 1501 frames = 60.04 s for
    // E.AVI.
    w.fourcc("avih").le32(56).le32(microsPerFrame).zeros(12).le32(frames).zeros(36);
    w.bytes(strl.data());
    // An empty movi list, so the file holds headers and no frames.
    w.fourcc("LIST").le32(4).fourcc("movi");
    // The RIFF size counts every byte after its own 8-byte tag and size field.
    w.patchLe32(4, uint32_t(w.size() - 8));
    return w.data();
}

// Collects each sample's position as text with 6 decimals, skipping samples whose latitude and
// longitude are both exactly zero. trackReadsBackInGpsbabel compares gpsbabel's rows against this
// list in order.
QList<QPair<QByteArray, QByteArray>> positionsOf(const QJsonObject &json)
{
    QList<QPair<QByteArray, QByteArray>> points;
    for (const QJsonValue &value : json.value(QStringLiteral("samples")).toArray()) {
        const QJsonObject sample = value.toObject();
        const double lat = sample.value(QStringLiteral("latitude")).toDouble();
        const double lon = sample.value(QStringLiteral("longitude")).toDouble();
        if (lat != 0 || lon != 0)
            points.append({ QByteArray::number(lat, 'f', 6), QByteArray::number(lon, 'f', 6) });
    }
    return points;
}

} // namespace

// Qt Test cases; each slot that has a _data twin runs once for every row that twin adds.
class TestTool : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Stops the whole run at the start, with the expected path as the message, if the tool binary
    // is not there.
    void initTestCase() { QVERIFY2(QFile::exists(QStringLiteral(VELOMO_TOOL_PATH)), VELOMO_TOOL_PATH); }

    // Columns: how the input folder is laid out, extra options, the expected top-level JSON
    // values, and the sample count. In expected, a QVariant() means the key must be present with a
    // null value; keys left out of the map are not checked.
    void telemetryJson_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QVariantMap>("expected");
        QTest::addColumn<int>("samples");

        QTest::newRow("mp4 with its log") << "mp4-log" << QStringList()
                                          << QVariantMap { { "logFile", "FILE0001.nmea" },
                                                           { "duration", 3.0 },
                                                           { "seconds", 3 },
                                                           { "durationSource", "header" },
                                                           { "category", 0 },
                                                           { "ok", true },
                                                           { "gps", true },
                                                           { "gsensor", true },
                                                           { "eventSecond", -1 },
                                                           { "motorType", 1 },
                                                           { "telemetrySource", "log" } }
                                          << 5;
        // --duration 12.5 overrides the header: seconds becomes 12, the whole seconds of 12.5, and
        // durationSource becomes "option".
        QTest::newRow("event avi with embedded chunks")
            << "avi-chunks" << QStringList { "--duration", "12.5" }
            << QVariantMap { { "logFile", QVariant() }, { "duration", 12.5 },
                             { "seconds", 12 },         { "durationSource", "option" },
                             { "category", 1 },         { "ok", true },
                             { "gps", true },           { "gsensor", true },
                             { "eventSecond", 6 },      { "motorType", 1 },
                             { "maxGIndex", 6 },        { "telemetrySource", "avi" } }
            << 12;
        // A recording without telemetry still exits with 0, but reports ok, gps and gsensor as
        // false and no source.
        QTest::newRow("recording without telemetry")
            << "mov-bare" << QStringList()
            << QVariantMap { { "logFile", QVariant() }, { "seconds", 3 },    { "durationSource", "header" },
                             { "ok", false },           { "gps", false },    { "gsensor", false },
                             { "eventSecond", -1 },     { "maxGIndex", -1 }, { "telemetrySource", QVariant() } }
            << 0;
        // A log given on its own has no container, so duration, seconds and durationSource are all
        // null.
        QTest::newRow("nmea log given directly") << "nmea" << QStringList()
                                                 << QVariantMap { { "logFile", "BN0001F.NMEA" },
                                                                  { "duration", QVariant() },
                                                                  { "seconds", QVariant() },
                                                                  { "durationSource", QVariant() },
                                                                  { "ok", true },
                                                                  { "gps", true },
                                                                  { "gsensor", true },
                                                                  { "eventSecond", -1 },
                                                                  { "motorType", 2 },
                                                                  { "telemetrySource", "log" } }
                                                 << 8;
    }

    // Builds the row's layout in a fresh temporary folder, runs "telemetry" on it, and checks the
    // JSON against the row.
    void telemetryJson()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, options);
        QFETCH(QVariantMap, expected);
        QFETCH(int, samples);

        QTemporaryDir dir;
        QString file;
        if (layout == "mp4-log") {
            file = dir.filePath("FILE0001.MP4");
            QVERIFY(copyFixture("h264.mp4", file));
            // The log sits next to the video with the same base name; the row expects it back as
            // logFile.
            QVERIFY(NmeaWriter().drive(5, 48.8566, 2.3522).save(dir.filePath("FILE0001.nmea")));
        } else if (layout == "avi-chunks") {
            file = dir.filePath("EVEN0001.AVI");
            QVERIFY(AviTelemetryWriter::camera(10, 12, 1024, 48.8566, 2.3522, 6).save(file));
        } else if (layout == "mov-bare") {
            file = dir.filePath("FILE0002.MOV");
            QVERIFY(copyFixture("h264.mov", file));
        } else {
            file = dir.filePath("BN0001F.NMEA");
            QVERIFY(NmeaWriter().drive(8, -33.8688, 151.2093, 3).save(file));
        }

        // The row's options come after the file, so the tool must accept options that follow
        // positional arguments.
        const ToolRun run = runTool(QStringList { "telemetry", file } + options);
        QCOMPARE(run.exitCode, 0);
        // The camera layout of the AVI writer has no stream handler: the
        // application would not list it, the tool says so and loads it.
        QCOMPARE(run.err.contains("fails the container check"), layout == "avi-chunks");
        // Unparsable stdout gives an empty object here, and the "file" comparison below then
        // fails.
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(json.value("file").toString(), QFileInfo(file).absoluteFilePath());
        // Every expected key must be present. A null expectation checks for a JSON null, logFile
        // is compared as a path inside the temporary folder, and every other key by QVariant
        // equality.
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const QJsonValue actual = json.value(it.key());
            QVERIFY2(json.contains(it.key()), qPrintable(it.key()));
            if (!it.value().isValid())
                QVERIFY2(actual.isNull(), qPrintable(it.key()));
            else if (it.key() == "logFile")
                QCOMPARE(actual.toString(), dir.filePath(it.value().toString()));
            else
                QVERIFY2(actual.toVariant() == it.value(),
                         qPrintable(it.key() + " = " + actual.toVariant().toString()));
        }
        // Each sample has exactly 12 keys. None of these four sources carries a time for its
        // positions, so "time" is null in every sample.
        const QJsonArray list = json.value("samples").toArray();
        QCOMPARE(list.size(), samples);
        for (const QJsonValue &sample : list) {
            QCOMPARE(sample.toObject().keys().size(), 12);
            QVERIFY(sample.toObject().value("time").isNull());
        }
        if (layout == "avi-chunks") {
            // Embedded GPS records end with the video: two fillers first,
            // which take the first fix's position; every altitude is unknown.
            const QJsonObject first = list.first().toObject();
            // A speed of -1 and an altitude of 65535 stand for unknown values. Index 2 is the
            // first real record after the two fillers.
            QCOMPARE(first.value("speed").toDouble(), -1.0);
            QCOMPARE(first.value("latitude").toDouble(), list.at(2).toObject().value("latitude").toDouble());
            QCOMPARE(first.value("altitude").toDouble(), 65535.0);
        }
        if (layout == "nmea") {
            // A value stored as a 32-bit float is printed as that float's exact double.
            const double lat = list.first().toObject().value("latitude").toDouble();
            // Going through float and back leaves the value unchanged only if it already was a
            // float's value.
            QCOMPARE(double(float(lat)), lat);
            QVERIFY(lat < -33.86 && lat > -33.88);
        }
    }

    // Each row is a container whose duration comes only from a header, with the expected duration
    // in seconds and in whole seconds.
    void containerDuration_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("duration");
        QTest::addColumn<int>("seconds");

        Mp4Layout layout;
        layout.timeScale = 600;
        // 36299 / 600 = 60.498 s, which gives 60 whole seconds.
        layout.duration = 36299; // 60.498 s
        QTest::newRow("movie header v0") << mp4CameraFile(layout) << "A.MP4" << 36299.0 / 600 << 60;

        // A version 1 movie header with a 64-bit duration: (5 400 000 000 + 89999) / 90000 =
        // 60000.99999 s, cut to 60000 whole seconds. The mdat box before it uses a 64-bit large
        // size.
        QByteArray v1 = mp4FileType() + mp4LargeAtom("mdat", QByteArray(64, '\0'))
            + mp4Atom("moov", mp4MovieHeaderV1(90000, 5'400'000'000ull + 89999));
        QTest::newRow("movie header v1, 64-bit sizes") << v1 << "B.MOV" << (5'400'000'000.0 + 89999) / 90000 << 60000;

        QByteArray toEnd = mp4FileType() + mp4Atom("free", "x") + mp4Movie(layout);
        ByteWriter patch;
        patch.bytes(toEnd);
        // A box size of 0 means the box runs to the end of the file. The offset of the movie box
        // is the total size minus the movie's own size.
        patch.patchBe32(toEnd.size() - mp4Movie(layout).size(), 0); // the movie box runs to the end
        QTest::newRow("movie box to the end") << patch.data() << "C.MP4" << 36299.0 / 600 << 60;

        // The video stream header gives 1800 × 1001 / 30000 = 60.06 s. It is taken over the main
        // header's 40000 µs × 25 frames = 1 s.
        QTest::newRow("avi stream header") << aviWithHeaders(40000, 25, QByteArray("vids"), 1001, 30000, 1800)
                                           << "D.AVI" << 1800.0 * 1001 / 30000 << 60;
        // With only an audio stream, the main header gives 40000 µs × 1501 = 60.04 s. The audio
        // stream's 88200 × 1 / 44100 = 2 s is not what the row expects.
        QTest::newRow("avi main header without video stream")
            << aviWithHeaders(40000, 1501, QByteArray("auds"), 1, 44100, 88200) << "E.AVI" << 60.04 << 60;
    }

    void containerDuration()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(double, duration);
        QFETCH(int, seconds);

        QTemporaryDir dir;
        // Writes the raw bytes under the row's file name, whose extension names the container.
        QVERIFY(writeFileBytes(dir.filePath(name), bytes));
        const ToolRun run = runTool({ "telemetry", dir.filePath(name) });
        QCOMPARE(run.exitCode, 0);
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(json.value("duration").toDouble(), duration);
        QCOMPARE(json.value("durationSource").toString(), QStringLiteral("header"));
        // the loader caps its seconds at one day
        QCOMPARE(json.value("seconds").toInt(), std::min(seconds, 86400));
    }

    void sparseHugeRecording()
    {
        // A 5 GB recording whose movie box lies after the media: only headers are read.
        QTemporaryDir dir;
        const QString file = dir.filePath("FILE0009.MP4");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // 5 GiB of media: 5 × 1024³ bytes.
        const qint64 media = 5LL * 1024 * 1024 * 1024;
        out.write(mp4FileType());
        // A size field of 1 means a 64-bit size follows; media + 16 covers this 16-byte header
        // (size, type, large size) plus the media.
        out.write(ByteWriter().be32(1).fourcc("mdat").be64(uint64_t(media + 16)).data());
        // resize adds the media bytes without the test writing them, which keeps the test fast;
        // the movie box goes after them.
        QVERIFY(out.resize(out.size() + media));
        // resize does not move the position, so this seek puts the movie box at the new end of the
        // file.
        QVERIFY(out.seek(out.size()));
        Mp4Layout layout;
        out.write(mp4Movie(layout));
        out.close();
        // Expects 60 whole seconds from the default layout's movie header, which sits more than 5
        // GiB into the file.
        const QJsonObject json = toolJson({ "telemetry", file });
        QCOMPARE(json.value("seconds").toInt(), 60);
    }

    // A French locale writes decimals with a comma. The tool's JSON and CSV must come out byte for
    // byte the same as under the C locale.
    void jsonSameInFrenchLocale()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath("FILE0001.txt");
        QVERIFY(NmeaWriter().drive(20, 45.764, 4.8357, 7).save(log));
        const ToolRun c = runTool({ "telemetry", log }, { "LC_ALL=C" });
        const ToolRun fr = runTool({ "telemetry", log }, { "LC_ALL=fr_FR.UTF-8", "LANG=fr_FR.UTF-8" });
        QCOMPARE(c.exitCode, 0);
        QCOMPARE(fr.exitCode, 0);
        // Checks that the C-locale output itself uses a dot, so the comparison below is not
        // between two equally wrong outputs.
        QVERIFY(c.out.contains("\"latitude\": 45.7"));
        QCOMPARE(fr.out, c.out);
        const ToolRun csv = runTool({ "telemetry", log, "--format", "csv" }, { "LC_ALL=fr_FR.UTF-8" });
        QCOMPARE(csv.out, runTool({ "telemetry", log, "--format", "csv" }, { "LC_ALL=C" }).out);
    }

    // Rows at the edges of the number format. Up to 9999999999999998 a whole number is written
    // plainly, and 1e16 switches to an exponent. 0.0001 stays plain while 0.000012 gets an
    // exponent. 5e-324 is the smallest positive double.
    void numbersInShortestRoundTripForm_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("huge") << 20458293999655976960.0 << QByteArray("2.0458293999655977e+19");
        QTest::newRow("1e16") << 1e16 << QByteArray("1e+16");
        QTest::newRow("below 1e16") << 9999999999999998.0 << QByteArray("9999999999999998");
        QTest::newRow("negative huge") << -3.5e300 << QByteArray("-3.5e+300");
        QTest::newRow("latitude") << 45.764 << QByteArray("45.764");
        QTest::newRow("integer") << 65535.0 << QByteArray("65535");
        QTest::newRow("zero") << 0.0 << QByteArray("0");
        QTest::newRow("small") << 0.0001 << QByteArray("0.0001");
        QTest::newRow("tiny") << 0.000012 << QByteArray("1.2e-05");
        QTest::newRow("smallest") << 5e-324 << QByteArray("5e-324");
    }

    // pmAppendNumber appends to the byte array. The text must match exactly and, parsed back as
    // JSON, give the very same double.
    void numbersInShortestRoundTripForm()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, text);
        QByteArray out;
        pmAppendNumber(out, value);
        QCOMPARE(out, text);
        QCOMPARE(QJsonDocument::fromJson("[" + out + "]").array().first().toDouble(), value);
    }

    // Writes the CSV next to the log with --output and checks it cell by cell against the JSON
    // output for the same log.
    void csvReadsBack()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath("FILE0001.log");
        QVERIFY(NmeaWriter().drive(15, 51.5074, -0.1278, 4).save(log));
        const QJsonObject json = toolJson({ "telemetry", log });
        const QString csvPath = dir.filePath("out.csv");
        QCOMPARE(runTool({ "telemetry", log, "--format", "csv", "--output", csvPath }).exitCode, 0);
        QFile csv(csvPath);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // trimmed drops the final newline, so no empty last row is counted.
        const QList<QByteArray> lines = csv.readAll().trimmed().split('\n');
        QCOMPARE(lines.first(),
                 QByteArray("second,latitude,longitude,speed,direction,altitude,rawX,rawY,rawZ,gX,gY,gZ,"
                            "telemetrySource,time"));
        const QJsonArray samples = json.value("samples").toArray();
        QCOMPARE(lines.size() - 1, samples.size());
        const QList<QByteArray> header = lines.first().split(',');
        // Column 0 is the sample's second, counting from 0 in row order.
        for (int row = 0; row < samples.size(); ++row) {
            const QList<QByteArray> cells = lines[row + 1].split(',');
            QCOMPARE(cells.size(), header.size());
            QCOMPARE(cells[0].toInt(), row);
            // a log: its source, no fix times
            QCOMPARE(cells[cells.size() - 2], QByteArray("log"));
            QCOMPARE(cells.last(), QByteArray());
            const QJsonObject sample = samples[row].toObject();
            // The columns from latitude to gZ are numbers equal to the JSON sample's value of the
            // same name; the last two columns are text and are checked above.
            for (int c = 1; c < cells.size() - 2; ++c) {
                bool ok = false;
                QCOMPARE(cells[c].toDouble(&ok), sample.value(QString::fromLatin1(header[c])).toDouble());
                QVERIFY(ok);
            }
        }
    }

    // Each track format is read back by gpsbabel; the test is skipped when gpsbabel is not
    // installed.
    void trackReadsBackInGpsbabel_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("gpx") << "gpx";
        QTest::newRow("kml") << "kml";
    }

    void trackReadsBackInGpsbabel()
    {
        QFETCH(QString, format);
        if (QStandardPaths::findExecutable("gpsbabel").isEmpty())
            QSKIP("gpsbabel is not installed");
        QTemporaryDir dir;
        // A sample logged before the first fix takes that fix's position with
        // no speed: it is in the track, without speed or elevation.
        NmeaWriter log;
        // First a record without a valid position, then a g-sensor sample. The drive adds 25
        // seconds with positions, so 26 samples carry a position.
        log.rmc(0, 0, 0, 0, false).gga(0).gsensor(1, 2, 60);
        log.drive(25, 35.6762, 139.6503);
        // The name holds '&', '<' and '>' so the GPX check below sees them escaped.
        const QString logPath = dir.filePath("FILE0001 & <co>.nmea");
        QVERIFY(log.save(logPath));
        const QJsonObject json = toolJson({ "telemetry", logPath });
        const auto expected = positionsOf(json);
        QCOMPARE(expected.size(), 26);

        const QString track = dir.filePath("track." + format);
        const ToolRun run = runTool({ "telemetry", logPath, "--format", format, "--output", track });
        QCOMPARE(run.exitCode, 0);
        QProcess babel;
        // unicsv written to stdout ("-F -") gives a header row and one row per track point.
        babel.start("gpsbabel", { "-t", "-i", format, "-f", track, "-o", "unicsv", "-F", "-" });
        QVERIFY(babel.waitForFinished(60000));
        QCOMPARE(babel.exitCode(), 0);
        const QList<QByteArray> lines = babel.readAllStandardOutput().trimmed().split('\n');
        const QList<QByteArray> header = lines.first().trimmed().split(',');
        const int latColumn = header.indexOf("Latitude");
        const int lonColumn = header.indexOf("Longitude");
        QVERIFY2(latColumn >= 0 && lonColumn >= 0, lines.first());
        QCOMPARE(lines.size() - 1, expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const QList<QByteArray> cells = lines[i + 1].trimmed().split(',');
            // to the precision gpsbabel prints
            const int decimals = int(cells[latColumn].size() - cells[latColumn].indexOf('.') - 1);
            QCOMPARE(cells[latColumn], QByteArray::number(expected[i].first.toDouble(), 'f', decimals));
            QCOMPARE(cells[lonColumn], QByteArray::number(expected[i].second.toDouble(), 'f', decimals));
        }
        if (format == "gpx") {
            QFile gpx(track);
            QVERIFY(gpx.open(QIODevice::ReadOnly));
            const QByteArray text = gpx.readAll();
            QVERIFY(text.contains("<name>FILE0001 &amp; &lt;co&gt;.nmea</name>"));
            // 26 points but only 25 elevations and 25 speeds: the first point, logged before a
            // position was known, has neither.
            QCOMPARE(text.count("<ele>"), 25);
            QCOMPARE(text.count("<gpxtpx:speed>"), 25);
        }
    }

    // One row per embedded telemetry format. Each has six positions one second apart from the same
    // start, beginning at latitude 45.5.
    void embeddedKinds_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("firstTime");
        const QDateTime start(QDate(2026, 5, 17), QTime(8, 30, 0), Qt::UTC);

        FreeGpsRecording freeGps;
        freeGps.fixes = freeGpsDrive(6, 45.5, 6.25, start, 2);
        freeGps.seconds = 6;
        QTest::newRow("freeGPS") << freeGpsRecording(freeGps).toBytes() << "freegps"
                                 << "2026-05-17T08:30:00.000Z";

        Mp4SampleTrack gpmf;
        gpmf.format = "gpmd";
        for (int k = 0; k < 6; ++k)
            gpmf.samples.append(
                { gpmfPayload({ gpmfGps5Stream({ { 45.5 + k * 0.001, 6.25, 300, 10, 10 } }, 3, start.addSecs(k)) }),
                  1000 });
        QTest::newRow("GPMF") << mp4WithSampleTrack(gpmf, 6) << "gpmf"
                              << "2026-05-17T08:30:00.000Z";

        QList<NmeaBoxLine> lines;
        for (int k = 0; k < 6; ++k)
            lines.append({ 1000 + k * 1000,
                           NmeaWriter().rmc(start.addSecs(k), 45.5 + k * 0.001, 6.25, 10, 0).data().trimmed() });
        QTest::newRow("NMEA box") << nmeaBoxRecording(lines, 6) << "nmea-box"
                                  << "2026-05-17T08:30:00.000Z";

        Mp4SampleTrack camm;
        camm.format = "camm";
        // GPS time counts seconds from the GPS epoch and runs 18 s ahead of UTC, hence the added
        // 18.
        const double gpsStart = QDateTime(QDate(1980, 1, 6), QTime(0, 0), Qt::UTC).secsTo(start) + 18;
        for (int k = 0; k < 6; ++k)
            camm.samples.append(
                { cammGpsFull(gpsStart + k, 3, 45.5 + k * 0.001, 6.25, 300, 0, 10) + cammAcceleration(0, 0, 9.80665f),
                  1000 });
        QTest::newRow("CAMM") << mp4WithSampleTrack(camm, 6) << "camm"
                              << "2026-05-17T08:30:00.000Z";
    }

    // For each embedded format, checks the JSON, then the CSV, then the GPX when gpsbabel is
    // present.
    void embeddedKinds()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, source);
        QFETCH(QString, firstTime);
        QTemporaryDir dir;
        const QString path = dir.filePath("FILE0001.MP4");
        QVERIFY(writeFileBytes(path, file));

        const QJsonObject json = toolJson({ "telemetry", path });
        QCOMPARE(json.value("telemetrySource").toString(), source);
        QCOMPARE(json.value("ok").toBool(), true);
        QCOMPARE(json.value("gps").toBool(), true);
        const QJsonArray samples = json.value("samples").toArray();
        QCOMPARE(samples.size(), 6);
        QCOMPARE(samples.first().toObject().value("time").toString(), firstTime);
        // Compared with 45.5 as a float, since positions are stored as 32-bit floats.
        QCOMPARE(samples.first().toObject().value("latitude").toDouble(), double(45.5f));

        const ToolRun csv = runTool({ "telemetry", path, "--format", "csv" });
        QCOMPARE(csv.exitCode, 0);
        const QList<QByteArray> rows = csv.out.trimmed().split('\n');
        // A header plus six rows. The first row must end with the source and the first position's
        // time.
        QCOMPARE(rows.size(), 7);
        QVERIFY2(rows[1].endsWith("," + source.toLatin1() + "," + firstTime.toLatin1()), rows[1]);

        // GPX with times, read back by gpsbabel.
        if (QStandardPaths::findExecutable("gpsbabel").isEmpty())
            QSKIP("gpsbabel is not installed");
        const QString track = dir.filePath("track.gpx");
        QCOMPARE(runTool({ "telemetry", path, "--format", "gpx", "--output", track }).exitCode, 0);
        QProcess babel;
        // utc=0 makes gpsbabel print times in UTC, so the check does not depend on the machine's
        // zone.
        babel.start("gpsbabel", { "-t", "-i", "gpx", "-f", track, "-o", "unicsv,utc=0", "-F", "-" });
        QVERIFY(babel.waitForFinished(60000));
        QCOMPARE(babel.exitCode(), 0);
        const QList<QByteArray> out = babel.readAllStandardOutput().trimmed().split('\n');
        QCOMPARE(out.size(), 7);
        const QList<QByteArray> header = out.first().trimmed().split(',');
        const int date = header.indexOf("Date"), time = header.indexOf("Time");
        QVERIFY2(date >= 0 && time >= 0, out.first());
        const QList<QByteArray> first = out[1].trimmed().split(',');
        QCOMPARE(first[date], QByteArray("2026/05/17"));
        QVERIFY2(first[time].startsWith("08:30:00"), first[time]);
        const QList<QByteArray> last = out.last().trimmed().split(',');
        // Six positions one second apart, so the last is five seconds after the first.
        QVERIFY2(last[time].startsWith("08:30:05"), last[time]);
    }

    void scanCardTree()
    {
        QTemporaryDir dir;
        const QString card = dir.filePath("card");
        QVERIFY(copyFixture("h264.mp4", card + "/DCIM/Movie/FILE0002.MP4"));
        QVERIFY(copyFixture("h264.mp4", card + "/DCIM/Movie/FILE0001.MP4"));
        QVERIFY(copyFixture("mjpeg.avi", card + "/DCIM/Event/EVEN0003.AVI"));
        QVERIFY(copyFixture("h264.mov", card + "/DCIM/Parking/PARK0004.MOV"));
        QVERIFY(copyFixture("audio_first.mp4", card + "/DCIM/Movie/FILE0005.MP4")); // fails the check
        QVERIFY(NmeaWriter().drive(3, 1, 1).save(card + "/DCIM/Movie/FILE0001.nmea"));
        // A local time with no zone given, so its UTC offset depends on the machine; the expected
        // "modified" text is built with that offset.
        const QDateTime stamp(QDate(2026, 5, 1), QTime(8, 30, 15));
        for (const char *name :
             { "Movie/FILE0001.MP4", "Movie/FILE0002.MP4", "Event/EVEN0003.AVI", "Parking/PARK0004.MOV" }) {
            QFile file(card + "/DCIM/" + QLatin1String(name));
            // setFileTime works on an open file.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        }

        const ToolRun json = runTool({ "scan", card, "--json" });
        QCOMPARE(json.exitCode, 0);
        // The expected order is by path below the card: Event, Movie, Parking, with FILE0001
        // before FILE0002 though copied after it. FILE0005 is left out because it fails the check.
        const QJsonArray list = QJsonDocument::fromJson(json.out).array();
        const QStringList order { "Event/EVEN0003.AVI", "Movie/FILE0001.MP4", "Movie/FILE0002.MP4",
                                  "Parking/PARK0004.MOV" };
        const QList<int> categories { 1, 0, 0, 2 };
        const QList<int> types { 1, 5, 5, 3 };
        QCOMPARE(list.size(), order.size());
        // Offset in seconds east of UTC, written as ±HH:MM: -16200 gives "-04:30".
        const int offset = stamp.offsetFromUtc();
        const QString iso = stamp.toString("yyyy-MM-dd'T'HH:mm:ss")
            + QString::asprintf("%c%02d:%02d", offset < 0 ? '-' : '+', std::abs(offset) / 3600,
                                std::abs(offset) / 60 % 60);
        for (int i = 0; i < order.size(); ++i) {
            const QJsonObject entry = list[i].toObject();
            QCOMPARE(entry.value("path").toString(), card + "/DCIM/" + order[i]);
            QCOMPARE(entry.value("category").toInt(), categories[i]);
            QCOMPARE(entry.value("type").toInt(), types[i]);
            QCOMPARE(entry.value("modified").toString(), iso);
        }

        const ToolRun text = runTool({ "scan", card });
        QCOMPARE(text.exitCode, 0);
        const QList<QByteArray> lines = text.out.trimmed().split('\n');
        QCOMPARE(lines.size(), order.size());
        // A text line is the local date and time, two spaces, the category name padded to 11
        // characters, then the full path.
        QCOMPARE(lines[0], "2026-05-01 08:30:15  Event      " + (card + "/DCIM/Event/EVEN0003.AVI").toUtf8());
        QVERIFY(lines[3].contains("  Parking    "));
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");

        // %D is replaced by a folder holding FILE0001.MP4 (a valid recording),
        // BAD.MP4 (no header), RATE0.AVI (a video stream with rate 0) and a file "plain".
        QTest::newRow("no command") << QStringList() << 2 << "no command given";
        QTest::newRow("unknown command") << QStringList { "show" } << 2 << "unknown command 'show'";
        QTest::newRow("unknown global option") << QStringList { "--bogus", "scan" } << 2 << "unknown option '--bogus'";
        QTest::newRow("unknown option") << QStringList { "telemetry", "%D/FILE0001.MP4", "--bogus" } << 2
                                        << "Unknown option 'bogus'";
        QTest::newRow("unknown format") << QStringList { "telemetry", "%D/FILE0001.MP4", "--format", "xml" } << 2
                                        << "unknown format 'xml'";
        QTest::newRow("json is no export format")
            << QStringList { "export", "%D", "%D/out", "--format", "json" } << 2 << "unknown format 'json'";
        // Rejected --duration values: not a number, negative, above one day, infinite, NaN, a
        // comma decimal, and empty. Each must be quoted back in the message.
        for (const char *bad : { "abc", "-1", "86400.5", "inf", "nan", "1,5", "" })
            QTest::newRow(qPrintable(QStringLiteral("duration '%1'").arg(bad)))
                << QStringList { "telemetry", "%D/FILE0001.MP4", "--duration", bad } << 2
                << QStringLiteral("--duration '%1' is not a number of seconds").arg(bad);
        QTest::newRow("no file") << QStringList { "telemetry" } << 2 << "expected one FILE";
        QTest::newRow("missing file") << QStringList { "telemetry", "%D/NONE.MP4" } << 1 << "No such file or directory";
        QTest::newRow("folder as file") << QStringList { "telemetry", "%D" } << 1 << "is a folder";
        QTest::newRow("no duration header")
            << QStringList { "telemetry", "%D/BAD.MP4" } << 1 << "no usable duration in the file's header";
        QTest::newRow("stream rate 0") << QStringList { "telemetry", "%D/RATE0.AVI" } << 1
                                       << "no usable duration in the file's header";
        // "plain" is a file, so no path below it can be created.
        QTest::newRow("output not writable")
            << QStringList { "telemetry", "%D/FILE0001.MP4", "--output", "%D/plain/out.json" } << 1
            << "cannot be written";
        QTest::newRow("scan missing folder") << QStringList { "scan", "%D/none" } << 1 << "No such file or directory";
        QTest::newRow("scan a file") << QStringList { "scan", "%D/plain" } << 1 << "not a folder";
        // The output folder would have to be created inside the file "plain".
        QTest::newRow("export into a file")
            << QStringList { "export", "%D", "%D/plain/out" } << 1 << "cannot create the output folder";
        QTest::newRow("export without OUTDIR") << QStringList { "export", "%D" } << 2 << "expected FOLDER and OUTDIR";
    }

    // The fixtures are rebuilt in a fresh folder for each row, then %D in the arguments is
    // replaced by that folder's path.
    void errors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);

        QTemporaryDir dir;
        QVERIFY(copyFixture("h264.mp4", dir.filePath("FILE0001.MP4")));
        QVERIFY(writeFileBytes(dir.filePath("BAD.MP4"), QByteArray(4096, 'x')));
        // A rate of 0 in the video stream header means length × scale / rate gives no duration;
        // the row expects the header error.
        QVERIFY(writeFileBytes(dir.filePath("RATE0.AVI"), aviWithHeaders(40000, 25, QByteArray("vids"), 1, 0, 100)));
        QVERIFY(writeFileBytes(dir.filePath("plain"), "plain"));
        arguments.replaceInStrings("%D", dir.path());

        const ToolRun run = runTool(arguments);
        QCOMPARE(run.exitCode, exitCode);
        // stderr is decoded with the local encoding. stdout must stay empty on every error.
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(message), run.err);
        QVERIFY2(run.out.isEmpty(), run.out);
        // A failed run leaves no partial output file behind.
        QVERIFY(!QFile::exists(dir.filePath("plain/out.json")));
    }

    void unreadableFile()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath("FILE0001.nmea");
        QVERIFY(NmeaWriter().drive(3, 1, 1).save(log));
        // Only write permission for the owner, so the log cannot be opened for reading.
        QVERIFY(QFile::setPermissions(log, QFileDevice::WriteOwner));
        QStringList arguments { "telemetry", log };
        QString program = QStringLiteral(VELOMO_TOOL_PATH);
        if (::geteuid() == 0) {
            // root reads anything: run the tool as an unprivileged user, in a
            // folder that user may enter.
            if (QStandardPaths::findExecutable("setpriv").isEmpty())
                QSKIP("no setpriv to drop root");
            // The folder gets search permission for others so the dropped user can reach the log;
            // read permission on the log stays owner-only.
            QVERIFY(QFile::setPermissions(dir.path(),
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ExeOther));
            // setpriv runs the tool as user and group 65534 with no extra groups; the tool's path
            // becomes one of setpriv's arguments.
            arguments = QStringList { "--reuid=65534", "--regid=65534", "--clear-groups", program } + arguments;
            program = QStandardPaths::findExecutable("setpriv");
        }
        // QProcess is used directly because the program may be setpriv rather than the tool.
        QProcess process;
        process.start(program, arguments);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(process.readAllStandardError().contains("cannot be read: Permission denied"), "");
    }

    void exportCard()
    {
        QTemporaryDir dir;
        const QString card = dir.filePath("card");
        const QString out = dir.filePath("tracks/new");
        QVERIFY(copyFixture("h264.mp4", card + "/A/FILE0001.MP4"));
        QVERIFY(NmeaWriter().drive(4, 48.1, 11.5).save(card + "/A/FILE0001.nmea"));
        QVERIFY(copyFixture("h264.mp4", card + "/B/file0001.MP4"));
        QVERIFY(NmeaWriter().drive(6, 48.2, 11.6).save(card + "/B/file0001.nmea"));
        QVERIFY(copyFixture("h264.mp4", card + "/A/FILE0002.MP4")); // no telemetry
        QVERIFY(copyFixture("h264.mov", card + "/A/FILE0003.MOV"));
        // Only G-sensor data: no positions, nothing to export.
        QVERIFY(NmeaWriter().gsensor(1, 2, 3).gsensor(4, 5, 6).save(card + "/A/FILE0003.txt"));
        QVERIFY(copyFixture("h264.mp4", card + "/A/FILE0004.MP4"));
        QVERIFY(NmeaWriter().drive(3, 48.3, 11.7).save(card + "/A/FILE0004.log"));

        // The two FILE0001 recordings clash by name regardless of case, so each output gets its
        // folder as a prefix and keeps the recording's extension. FILE0004 is unique and gets a
        // plain name. FILE0002 and FILE0003 have no positions, so 3 of the 5 recordings are
        // exported.
        const QStringList names { "A_FILE0001.MP4.gpx", "B_file0001.MP4.gpx", "FILE0004.gpx" };
        ToolRun run = runTool({ "export", card, out });
        QCOMPARE(run.exitCode, 0);
        // Progress lines and the summary go to stderr.
        QVERIFY2(run.err.contains("3 exported, 2 without GPS data, 0 skipped (file exists), 0 failed"), run.err);
        QVERIFY2(run.err.contains("[1/5] exported " + (card + "/A/FILE0001.MP4").toUtf8()), run.err);
        // Hidden is included so a leftover temporary file would show up; entryList sorts by name.
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), names);

        // The same export again leaves existing files alone.
        QVERIFY(writeFileBytes(out + "/FILE0004.gpx", "kept"));
        QVERIFY(QDir(out).remove("A_FILE0001.MP4.gpx"));
        // The second run exports A again; B's file and the "kept" FILE0004 are skipped because
        // they exist.
        run = runTool({ "export", card, out });
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains("1 exported, 2 without GPS data, 2 skipped (file exists), 0 failed"), run.err);
        QFile kept(out + "/FILE0004.gpx");
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("kept"));
        kept.close();

        // --force overwrites; a file that cannot be replaced is a failure
        // and leaves nothing partial behind.
        QVERIFY(QDir(out).remove("B_file0001.MP4.gpx"));
        // A folder in place of the output file makes replacing it fail.
        QVERIFY(QDir(out).mkdir("B_file0001.MP4.gpx"));
        run = runTool({ "export", card, out, "--force", "--format", "gpx" });
        QCOMPARE(run.exitCode, 1);
        // A and FILE0004 are overwritten, B fails, and the exit code becomes 1.
        QVERIFY2(run.err.contains("2 exported, 2 without GPS data, 0 skipped (file exists), 1 failed"), run.err);
        QVERIFY2(run.err.contains("failed: " + (out + "/B_file0001.MP4.gpx").toUtf8()), run.err);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QVERIFY(kept.readAll().startsWith("<?xml"));
        // Only the three names are present, the failed one being the folder itself, so nothing
        // half-written sits beside it.
        QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), names);

        // KML of the same card: one placemark per file with the track.
        const QString kmlOut = dir.filePath("kml");
        // A new output folder, which the export creates.
        run = runTool({ "export", card, kmlOut, "--format", "kml" });
        QCOMPARE(run.exitCode, 0);
        QFile kml(kmlOut + "/FILE0004.kml");
        QVERIFY(kml.open(QIODevice::ReadOnly));
        const QByteArray text = kml.readAll();
        QCOMPARE(text.count("<Placemark>"), 1);
        QCOMPARE(text.count("<LineString>"), 1);
    }

    // Every option is described on a line of its own and used in an example.
    void helpDescribesEveryOption_data()
    {
        // One row per entry of kToolCommands; the row of global options is named after the tool.
        QTest::addColumn<ToolCommandRow>("row");
        for (const ToolCommandRow &row : kToolCommands)
            QTest::newRow(row.command.isEmpty() ? "velomo-tool" : qPrintable(row.command)) << row;
    }
    void helpDescribesEveryOption()
    {
        QFETCH(ToolCommandRow, row);
        // "--help" alone shows the global help. With a command in front it shows that command's
        // help, which must also list the options every command takes.
        QStringList arguments { QStringLiteral("--help") };
        QStringList options = row.options;
        if (!row.command.isEmpty()) {
            arguments.prepend(row.command);
            options += kEveryCommandOptions;
        }
        const ToolRun run = runTool(arguments);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith("Usage: velomo-tool"));
        const QString help = QString::fromUtf8(run.out);
        // Text before "\nExamples:\n" lists the options; text after it holds the examples.
        const qsizetype examplesAt = help.indexOf(QLatin1String("\nExamples:\n"));
        QVERIFY2(examplesAt > 0, qPrintable(help));
        const QString examples = help.mid(examplesAt);
        for (const QString &option : options) {
            // The option must start a line after two spaces, optionally after a short form like
            // "-o, ", and be followed by a space. No option contains a regex special character, so
            // each is inserted as it is.
            const QRegularExpression described(QStringLiteral("\n  (-\\w, )?%1 ").arg(option));
            QVERIFY2(help.left(examplesAt).contains(described), qPrintable(option));
            // --help itself needs no example.
            if (option != QLatin1String("--help"))
                QVERIFY2(examples.contains(QRegularExpression(QStringLiteral("\\s%1\\s").arg(option))),
                         qPrintable(option + QLatin1String(" has no example")));
        }
        // Each format only has to appear somewhere in the help.
        for (const QString &format : row.formats)
            QVERIFY2(help.contains(format), qPrintable(format));
        if (!row.command.isEmpty())
            QCOMPARE(runTool({ row.command, QStringLiteral("-h") }).out, run.out);
    }

    void version()
    {
        for (const char *option : { "--version", "-v" }) {
            const ToolRun run = runTool({ QString::fromLatin1(option) });
            QCOMPARE(run.exitCode, 0);
            // Exact output: the tool's name, the version from the build, and a newline.
            QCOMPARE(run.out, QByteArray("velomo-tool " VELOMO_APP_VERSION "\n"));
        }
    }

    void logOnlyWhenAsked()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath("FILE0001.nmea");
        QVERIFY(NmeaWriter().drive(3, 1, 1).save(log));
        // HOME and XDG_CONFIG_HOME point into the temporary folder, so any default log or settings
        // file would land where the test can see it.
        const QString home = dir.filePath("home");
        QVERIFY(QDir().mkpath(home + "/Documents"));
        const QStringList env { "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config" };
        QCOMPARE(runTool({ "telemetry", log }, env).exitCode, 0);
        // No log in the documents folder, and no settings written.
        QCOMPARE(QDir(home + "/Documents").entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        QVERIFY(!QFile::exists(home + "/.config"));

        const QString logFile = dir.filePath("tool.log");
        // With --log, the parser's own messages are written to the given file.
        QCOMPARE(runTool({ "telemetry", log, "--log", logFile }, env).exitCode, 0);
        QFile lines(logFile);
        QVERIFY(lines.open(QIODevice::ReadOnly));
        QVERIFY(lines.readAll().contains("GpsParser::ParseFile() - open file ok !"));
    }
};

// Runs without a GUI application object, as a plain console program.
QTEST_GUILESS_MAIN(TestTool)
#include "tst_tool.moc"
