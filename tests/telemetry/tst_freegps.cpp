// freeGPS blocks: the three layouts, with and without the index, the
// per-second placement and every kind of damaged index.

#include "ByteWriter.h"
#include "EmbeddedExpect.h"
#include "EmbeddedLoad.h"
#include "FreeGpsWriter.h"

#include <QTest>

namespace {

// Each fix is placed at kStart plus its second, so fix k's expected time is kStart plus k seconds.
const QDateTime kStart(QDate(2026, 5, 17), QTime(8, 30, 0), Qt::UTC);

// An az of zero leaves hasAcceleration unset, so that fix carries no acceleration at all.
FreeGpsFix fix(double latitude, double longitude, double knots, double track, int second, int az = 0)
{
    FreeGpsFix f;
    f.latitude = latitude;
    f.longitude = longitude;
    f.knots = knots;
    f.track = track;
    f.utc = kStart.addSecs(second);
    if (az != 0) {
        f.hasAcceleration = true;
        f.az = az;
    }
    return f;
}

// The fixes cover two hemisphere sign combinations, with speeds of 10, 20 and 0 knots. Only the
// first two carry az (256 and 512), which the float32 rows expect back as 1.0 and 2.0, that is 256
// per unit.
QList<FreeGpsFix> threeFixes()
{
    return { fix(48.5, 2.25, 10, 90, 0, 256), fix(-33.75, -70.5, 20, 180, 1, 512), fix(48.51, 2.26, 0, 0, 2) };
}

// The five seconds here match the five samples in threeSamples. With withIndex false the writer
// leaves out the index, so the reader must scan for blocks.
QByteArray recording(FreeGpsLayout layout, QList<FreeGpsFix> fixes, bool index = true)
{
    FreeGpsRecording r;
    r.layout = layout;
    r.fixes = fixes;
    r.seconds = 5;
    r.withIndex = index;
    return freeGpsRecording(r).toBytes();
}

// The block offset of index entry `k` and where that entry lies.
qsizetype indexEntry(const QByteArray &file, int k)
{
    // After the "gps " type come 4 bytes and then the 4-byte entry count at +8, which "count of a
    // million" overwrites. The 8-byte entries follow, so entry 1 starts at +20, and its first 4
    // bytes are what the damaged-index rows replace.
    return file.indexOf("gps ") + 4 + 8 + k * 8;
}

// speedFactor is 1.852 for the binary layouts and kParserKmhPerKnot for NMEA text. Altitude is
// 65535 for binary and 250 for text. Slots 3 and 4 stay empty because only seconds 0 to 2 have
// fixes.
QList<ExpectedSample> threeSamples(double speedFactor, double altitude, bool accelerations)
{
    return {
        { 0, 48.5, 2.25, 10 * speedFactor, 90, altitude, "2026-05-17T08:30:00.000Z", accelerations ? 1.0 : 0 },
        { 1, -33.75, -70.5, 20 * speedFactor, 180, altitude, "2026-05-17T08:30:01.000Z", accelerations ? 2.0 : 0 },
        { 2, 48.51, 2.26, 0, 0, altitude, "2026-05-17T08:30:02.000Z", 0 },
        { 3, 0, 0, 0, -1, 65535, QString(), 0 },
        { 4, 0, 0, 0, -1, 65535, QString(), 0 },
    };
}

// The log parser's speed rule, which text sources take.
constexpr double kParserKmhPerKnot = 1.150779 * 1.6;

} // namespace

// layouts runs the table of layouts and damage. The two other slots each build one file and check
// it on its own.
class TestFreeGps : public QObject {
    Q_OBJECT

    EmbeddedCaseFolder m_cases;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_cases.setUp()); }
    void init() { m_cases.clearLog(); }

    void layouts_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QList<ExpectedSample>>("expected");
        QTest::addColumn<QByteArray>("logged");

        // The three float32 rows differ only in the layout handed to the writer, and each must
        // read back the same values.
        QTest::newRow("float32 at 40") << recording(FreeGpsLayout::Float32At40, threeFixes()) << "freegps"
                                       << threeSamples(1.852, 65535, true) << QByteArray();
        QTest::newRow("float32 at 72") << recording(FreeGpsLayout::Float32At72, threeFixes()) << "freegps"
                                       << threeSamples(1.852, 65535, true) << QByteArray();
        QTest::newRow("float32 at 88") << recording(FreeGpsLayout::Float32At88, threeFixes()) << "freegps"
                                       << threeSamples(1.852, 65535, true) << QByteArray();
        // Setting fullYear on every fix must not change a single read value.
        QList<FreeGpsFix> fullYear = threeFixes();
        for (FreeGpsFix &f : fullYear)
            f.fullYear = true;
        QTest::newRow("float32, full year") << recording(FreeGpsLayout::Float32At40, fullYear) << "freegps"
                                            << threeSamples(1.852, 65535, true) << QByteArray();
        // The float64 layout carries az in thousandths, so 1000 and 2000 must read back as 1.0 and
        // 2.0.
        QList<FreeGpsFix> thousandths = threeFixes();
        thousandths[0].az = 1000;
        thousandths[1].az = 2000;
        QTest::newRow("float64") << recording(FreeGpsLayout::Float64, thousandths) << "freegps"
                                 << threeSamples(1.852, 65535, true) << QByteArray();
        // Text goes through the parser's knot rule, so 10 knots expect about 18.41 km/h, and every
        // fix expects altitude 250.
        QTest::newRow("NMEA text, $GN talker") << recording(FreeGpsLayout::NmeaText, threeFixes()) << "freegps"
                                               << threeSamples(kParserKmhPerKnot, 250, true) << QByteArray();
        QTest::newRow("no index: signature scan") << recording(FreeGpsLayout::Float32At40, threeFixes(), false)
                                                  << "freegps" << threeSamples(1.852, 65535, true) << QByteArray();

        // Status "V": that second has no fix; the others keep theirs.
        QList<FreeGpsFix> searching = threeFixes();
        searching[1].valid = false;
        QList<ExpectedSample> withGap = threeSamples(1.852, 65535, true);
        // In the binary layout, the second marked "V" loses its position but keeps its G of 2.0.
        withGap[1] = { 1, 0, 0, 0, -1, 65535, QString(), 2.0 };
        QTest::newRow("status V") << recording(FreeGpsLayout::Float32At40, searching) << "freegps" << withGap
                                  << QByteArray();
        QList<ExpectedSample> textGap = threeSamples(kParserKmhPerKnot, 250, true);
        // In the text layout the "V" second loses its G as well, so it expects 0.
        textGap[1] = { 1, 0, 0, 0, -1, 65535, QString(), 0 };
        QTest::newRow("NMEA text, status V")
            << recording(FreeGpsLayout::NmeaText, searching) << "freegps" << textGap << QByteArray();

        // The acceleration exceptions: all zero, the 1..6 pattern.
        QList<FreeGpsFix> noG = threeFixes();
        // Two ways of having no G are tested: fix 0 has the flag off, and fix 1 has all three axes
        // at zero. Both must give 0.
        noG[0].hasAcceleration = false;
        noG[1].ax = noG[1].ay = noG[1].az = 0;
        QTest::newRow("no G data") << recording(FreeGpsLayout::Float32At40, noG) << "freegps"
                                   << threeSamples(1.852, 65535, false) << QByteArray();

        // Damaged indexes.
        QByteArray past = recording(FreeGpsLayout::Float32At40, threeFixes());
        // Entry 1's offset is replaced by one far beyond the file size. Only second 1 is lost, and
        // one log line reports it.
        past.replace(indexEntry(past, 1), 4, ByteWriter().be32(0x7fff0000).data());
        QList<ExpectedSample> lost = threeSamples(1.852, 65535, true);
        lost[1] = { 1, 0, 0, 0, -1, 65535, QString(), 0 };
        QTest::newRow("entry past the end") << past << "freegps" << lost << QByteArray("point past the file");
        QByteArray astray = recording(FreeGpsLayout::Float32At40, threeFixes());
        // Blocks start at multiples of 0x8000 (the unknown-layout row writes into them at 0x8000 *
        // (k + 1)). This offset is 64 bytes into the first block, so it hits no block start, and
        // it loses second 1 with the same log line.
        astray.replace(indexEntry(astray, 1), 4, ByteWriter().be32(0x8000 + 64).data());
        QTest::newRow("entry at no block") << astray << "freegps" << lost << QByteArray("point past the file");
        QByteArray claims = recording(FreeGpsLayout::Float32At40, threeFixes());
        // The count at +8 claims a million entries. The read must still return all three fixes and
        // log nothing.
        claims.replace(claims.indexOf("gps ") + 8, 4, ByteWriter().be32(1000000).data());
        QTest::newRow("count of a million") << claims << "freegps" << threeSamples(1.852, 65535, true) << QByteArray();

        // A layout the reader does not know: no data, one log line.
        QByteArray unknown = recording(FreeGpsLayout::Float32At40, threeFixes());
        // Byte 40 of each of the three blocks becomes 'X'. None of them then matches a known
        // layout, and the log counts three.
        for (int k = 0; k < 3; ++k)
            unknown[0x8000 * (k + 1) + 40] = 'X';
        QTest::newRow("unknown layout") << unknown << QString() << QList<ExpectedSample>()
                                        << QByteArray("3 freeGPS blocks of an unknown layout");
    }

    void layouts()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, source);
        QFETCH(QList<ExpectedSample>, expected);
        QFETCH(QByteArray, logged);
        EmbeddedLoad load;
        QVERIFY(load.load(m_cases.dir(), m_cases.nextName("FILE%1.MP4"), file, 5.5));
        QCOMPARE(load.result.source, source);
        QCOMPARE(load.result.ok, !source.isEmpty());
        // Exactly five slots are expected whenever a source is found, and none otherwise.
        QCOMPARE(load.list.GetDataCount(), source.isEmpty() ? 0 : 5);
        compareSamples(load.list, load.result.fixTimes, expected);
        QVERIFY2(m_cases.logMatches(logged), m_cases.logText().constData());
    }

    void indexCutByItsParent()
    {
        // The index box claims more than the movie holds: read up to the
        // movie's end.
        QByteArray file = recording(FreeGpsLayout::Float32At40, threeFixes());
        // Four bytes before the "gps " type is the index box's size field, which is set to 0x10000
        // here. The result must match an undamaged read.
        const qsizetype index = file.indexOf("gps ") - 4;
        file.replace(index, 4, ByteWriter().be32(0x10000).data());
        EmbeddedLoad load;
        QVERIFY(load.load(m_cases.dir(), "CUT.MP4", file, 5));
        QCOMPARE(load.result.source, QStringLiteral("freegps"));
        compareSamples(load.list, load.result.fixTimes, threeSamples(1.852, 65535, true));
    }

    // freeGpsDrive writes eight fixes, but load is given 6.9, so only six slots exist and fix 5
    // keeps time kStart + 5 s. Of those six slots the G pick falls on slot 2, and its 600 raw
    // units read back as 600 / 256 = 2.34.
    void gPickAndFixPerSecond()
    {
        // More blocks than seconds: the extra ones are past the video.
        const QList<FreeGpsFix> drive = freeGpsDrive(8, 45, 6, kStart, 2);
        FreeGpsRecording r;
        r.fixes = drive;
        EmbeddedLoad load;
        QVERIFY(load.load(m_cases.dir(), "DRIVE.MP4", freeGpsRecording(r).toBytes(), 6.9));
        QCOMPARE(load.list.GetDataCount(), 6);
        QVERIFY(load.result.gpsReady && load.result.gSensorReady);
        QCOMPARE(load.list.GetMaxGIndex(), 2);
        QCOMPARE(load.list.GetMaxGValue(), float(600 / 256.0));
        QCOMPARE(load.result.fixTimes[5], kStart.addSecs(5));
    }
};

QTEST_GUILESS_MAIN(TestFreeGps)
#include "tst_freegps.moc"
