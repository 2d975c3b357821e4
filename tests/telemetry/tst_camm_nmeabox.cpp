// CAMM metadata tracks (types 3, 5, 6) and NMEA text in a top-level free
// box: positions, speeds and bearings, times, the G pick, damaged input.

#include "CammWriter.h"
#include "EmbeddedExpect.h"
#include "EmbeddedLoad.h"
#include "Mp4SampleWriter.h"
#include "NmeaBoxWriter.h"
#include "NmeaWriter.h"

#include <QTest>

namespace {

// Standard gravity in m/s². The CAMM accelerations below are written as multiples of it, so the
// last expected value of a row can be a plain multiple, such as 1.5 for the record of 1.5 g.
constexpr double g = 9.80665;
// 2026-05-17 10:00:00 UTC in GPS seconds (GPS time runs 18 s ahead of UTC).
const QDateTime kUtc(QDate(2026, 5, 17), QTime(10, 0, 0), Qt::UTC);
// Whole seconds from the GPS epoch written in this line up to kUtc, plus the 18 leap seconds. A
// type 6 record carrying this value must read back as kUtc exactly, which the first row checks.
const double kGpsSeconds = double(QDateTime(QDate(1980, 1, 6), QTime(0, 0), Qt::UTC).secsTo(kUtc) + 18);

// Every record list becomes one sample of a camm track, each lasting `duration` track units.
// Samples go two to a chunk, so a list of three already spans two chunks and the reader has to
// follow the chunk table.
QByteArray camm(const QList<QByteArray> &samples, uint32_t duration = 1000)
{
    Mp4SampleTrack track;
    track.format = "camm";
    track.samplesPerChunk = 2;
    for (const QByteArray &s : samples)
        track.samples.append({ s, duration });
    return mp4WithSampleTrack(track, 4);
}

// The sentence is trimmed so that no surrounding whitespace or line break gets into the box line
// that holds it.
QByteArray rmc(const QDateTime &utc, double lat, double lon, double knots, double course)
{
    QByteArray line = NmeaWriter().rmc(utc, lat, lon, knots, course).data().trimmed();
    return line;
}

// Knots to km/h as the log parser computes it, through miles times 1.6 rather than the exact
// 1.852. For example, 10 knots give 18.412 km/h instead of 18.52.
constexpr double kParserKmhPerKnot = 1.150779 * 1.6;

} // namespace

// Each row builds a file in memory, loads it under a fresh name in the case folder, and checks the
// source tag, the ok flag, the per-second samples with their fix times, and the log.
class TestCammNmeaBox : public QObject {
    Q_OBJECT

    EmbeddedCaseFolder m_cases;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_cases.setUp()); }
    // The log is cleared before each row, so logMatches only sees the lines written by that row's
    // load.
    void init() { m_cases.clearLog(); }

    // In the first row, the type 6 velocities 3 (east) and 4 (north) m/s give 5 m/s, which is 18
    // km/h, and a bearing of atan2(3, 4) = 36.87°. Of that sample's accelerations of 1 g and 1.5
    // g, around the skipped gyro record, the row expects 1.5.
    void cases_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QList<ExpectedSample>>("expected");
        QTest::addColumn<QByteArray>("logged");

        // Type 6: speed from the velocities, bearing atan2(east, north), UTC
        // less the leap seconds. Type 5: speed 0, no direction (bearing from
        // the previous fix). Gyro records skipped.
        QTest::newRow("CAMM types 6, 5, 3")
            << camm({ cammGpsFull(kGpsSeconds, 3, 45.5, 6.25, 300, 3, 4) + cammAcceleration(0, 0, float(g))
                          + cammGyro(1, 2, 3) + cammAcceleration(0, 0, float(1.5 * g)),
                      cammGpsMinimal(45.501, 6.25, 310) + cammAcceleration(0, float(-0.5 * g), 0),
                      cammGpsFull(kGpsSeconds + 2, 1, 45.6, 6.25, 300, 0, 1) })
            << "camm"
            << QList<ExpectedSample> {
                   { 0, 45.5, 6.25, 18, 36.8699, 300, "2026-05-17T10:00:00.000Z", 1.5 },
                   { 1, 45.501, 6.25, 0, 0, 310, QString(), 0 },
                   // fix type 1: no fix
                   { 2, 0, 0, 0, -1, 65535, QString(), 0 },
               }
            << QByteArray();
        // The signs of both coordinates must survive. With only one fix there is no earlier
        // position, so the bearing stays -1.
        QTest::newRow("CAMM in the southern hemisphere")
            << camm({ cammGpsMinimal(-33.9, -70.7, 500) }) << "camm"
            << QList<ExpectedSample> { { 0, -33.9, -70.7, 0, -1, 500, QString() } } << QByteArray();
        // The hex record follows a valid one in the same sample. That fix still yields sample 0,
        // and the log must name the record's type.
        QTest::newRow("CAMM unknown record type")
            << camm({ cammGpsMinimal(45.5, 6.25, 1), QByteArray::fromHex("0000090001020304") }) << "camm"
            << QList<ExpectedSample> { { 0, 45.5, 6.25, 0, -1, 1, QString() } }
            << QByteArray("a CAMM record of unknown type 9");
        // Cutting to 20 bytes leaves the record overrunning its sample. Nothing loads, the
        // expected source is empty so ok must be false, and one log line is written.
        QTest::newRow("CAMM record cut short")
            << camm({ cammGpsMinimal(45.5, 6.25, 1).left(20) }) << QString() << QList<ExpectedSample>()
            << QByteArray("a CAMM record runs past its sample");

        // NMEA box: time codes from the first; $GN read like $GP; GGA altitude.
        const QList<NmeaBoxLine> lines {
            { 5000, rmc(kUtc, 45.5, 6.25, 10, 90) },
            { 5010, NmeaWriter().gga(kUtc, 45.5, 6.25, 321).data().trimmed() },
            { 6500, rmc(kUtc.addMSecs(1500), 45.51, 6.25, 20, 0).replace("$GP", "$GN") },
            { 7900, rmc(kUtc.addMSecs(2900), 45.52, 6.25, 20, 0) },
            { 8100, rmc(kUtc.addMSecs(3100), 45.53, 6.25, 20, 0) },
        };
        // Time codes count in ms from the first line's 5000. The line at 6500 is 1.5 s in and
        // lands in slot 1, and 7900 and 8100 are 2.9 s and 3.1 s in and land in slots 2 and 3.
        // Only slot 0 has a GGA line (at 5010), so it alone gets altitude 321.
        QTest::newRow("NMEA box")
            << nmeaBoxRecording(lines, 4) << "nmea-box"
            << QList<ExpectedSample> {
                   { 0, 45.5, 6.25, 10 * kParserKmhPerKnot, 90, 321, "2026-05-17T10:00:00.000Z" },
                   { 1, 45.51, 6.25, 20 * kParserKmhPerKnot, 0, 65535, "2026-05-17T10:00:01.500Z" },
                   // the first fix in [2, 3) s, not the later one
                   { 2, 45.52, 6.25, 20 * kParserKmhPerKnot, 0, 65535, "2026-05-17T10:00:02.900Z" },
                   { 3, 45.53, 6.25, 20 * kParserKmhPerKnot, 0, 65535, "2026-05-17T10:00:03.100Z" },
               }
            << QByteArray();
        // Only the first, stamped, RMC line is kept. It has no GGA line, which is why slot 0 shows
        // altitude 65535 here.
        QList<NmeaBoxLine> unstamped = lines.mid(0, 1);
        // A time code of -1 marks the line as unstamped. That fix is dropped, so slot 1 stays
        // empty, and the log counts the line.
        unstamped.append({ -1, rmc(kUtc.addSecs(1), 45.51, 6.25, 20, 0) });
        QTest::newRow("NMEA box line without time code")
            << nmeaBoxRecording(unstamped, 4) << "nmea-box"
            << QList<ExpectedSample> { { 0, 45.5, 6.25, 10 * kParserKmhPerKnot, 90, 65535, "2026-05-17T10:00:00.000Z" },
                                       { 1, 0, 0, 0, -1, 65535, QString() } }
            << QByteArray("1 lines of the gps text box have no time code");
        // Only the first line of the searching output is kept, which has no valid fix. Nothing
        // loads and no log line is expected.
        QTest::newRow("NMEA box, no valid fix")
            << nmeaBoxRecording({ { 0, NmeaWriter().searching(kUtc).data().split('\n').value(0).trimmed() } }, 4)
            << QString() << QList<ExpectedSample>() << QByteArray();
    }

    void cases()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, source);
        QFETCH(QList<ExpectedSample>, expected);
        QFETCH(QByteArray, logged);
        EmbeddedLoad load;
        // nextName gives each row its own file name in the case folder.
        QVERIFY(load.load(m_cases.dir(), m_cases.nextName("VID_%1.MP4"), file, 4));
        QCOMPARE(load.result.source, source);
        // An empty expected source means the load must also report failure.
        QCOMPARE(load.result.ok, !source.isEmpty());
        compareSamples(load.list, load.result.fixTimes, expected);
        QVERIFY2(m_cases.logMatches(logged), m_cases.logText().constData());
    }
};

QTEST_GUILESS_MAIN(TestCammNmeaBox)
#include "tst_camm_nmeabox.moc"
