// GPMF metadata tracks: GPS5 and GPS9 with their scales, fix states and
// times, ACCL with and without ORIN, the G pick, and damaged payloads.

#include "EmbeddedExpect.h"
#include "EmbeddedLoad.h"
#include "GpmfWriter.h"
#include "Mp4SampleWriter.h"

#include <QTest>

namespace {

const QDateTime kStart(QDate(2026, 5, 17), QTime(9, 0, 0), Qt::UTC);
constexpr double g = 9.80665;

// One payload per second; payload k has `perPayload` fixes.
QByteArray gps5Recording(const QList<QList<GpmfFix>> &payloads, int fix = 3, const QList<QByteArray> &extra = {})
{
    Mp4SampleTrack track;
    track.format = "gpmd";
    // Payload k is stamped kStart + k s and lasts 1000 units. The GPSF `fix` applies to every
    // payload, and a non-empty extra[k] goes into payload k beside its GPS5 stream.
    for (qsizetype k = 0; k < payloads.size(); ++k) {
        QList<QByteArray> streams { gpmfGps5Stream(payloads[k], fix, kStart.addSecs(k)) };
        streams += extra.value(k).isEmpty() ? QList<QByteArray>() : QList<QByteArray> { extra[k] };
        track.samples.append({ gpmfPayload(streams), 1000 });
    }
    return mp4WithSampleTrack(track, 4);
}

GpmfFix at(double lat, double lon, double speed = 10)
{
    // The altitude is always 120.5, and both speed fields are set to `speed`. So 10 m/s is
    // expected as 36 km/h and 20 as 72.
    return { lat, lon, 120.5, speed, speed };
}

} // namespace

class TestGpmf : public QObject {
    Q_OBJECT

    EmbeddedCaseFolder m_cases;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_cases.setUp()); }
    void init() { m_cases.clearLog(); }

    void cases_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QList<ExpectedSample>>("expected");
        QTest::addColumn<QByteArray>("logged");

        // Two fixes per payload: the first of each second is taken; the
        // second fix of payload 0 lies at 0.5 s. No direction in GPS5: the
        // bearing from the previous position.
        const QByteArray two =
            gps5Recording({ { at(45.5, 6.25), at(45.5001, 6.25) }, { at(45.501, 6.25, 20) }, { at(45.501, 6.25, 0) } });
        // Slot 0 has no earlier position, so its bearing is -1. Slot 1 is due north of slot 0,
        // which gives bearing 0. Slot 3 stays empty because there are only three payloads.
        QTest::newRow("GPS5, scales, bearing, times")
            << two << true
            << QList<ExpectedSample> {
                   { 0, 45.5, 6.25, 36, -1, 120.5, "2026-05-17T09:00:00.000Z" },
                   { 1, 45.501, 6.25, 72, 0, 120.5, "2026-05-17T09:00:01.000Z" },
                   // the same place: no bearing
                   { 2, 45.501, 6.25, 0, -1, 120.5, "2026-05-17T09:00:02.000Z" },
                   { 3, 0, 0, 0, -1, 65535, QString() },
               }
            << QByteArray();
        QTest::newRow("southern and western hemispheres")
            << gps5Recording({ { at(-33.9, -70.7) } }) << true
            << QList<ExpectedSample> { { 0, -33.9, -70.7, 36, -1, 120.5, "2026-05-17T09:00:00.000Z" } } << QByteArray();
        // With GPSF 0 nothing loads: ok is false, the source is empty and no log line is written.
        QTest::newRow("GPSF 0: no fix") << gps5Recording({ { at(45.5, 6.25) } }, 0) << false << QList<ExpectedSample>()
                                        << QByteArray();

        QList<GpmfFix9> nine;
        nine.append({ at(45.5, 6.25), kStart.addMSecs(250), 3 });
        nine.append({ at(45.6, 6.25), kStart.addMSecs(1250), 1 });
        nine.append({ at(45.7, 6.25), kStart.addMSecs(1500), 3 });
        Mp4SampleTrack track9;
        track9.format = "gpmd";
        // At 90000 units per second, the 180000-unit sample is the 2 s that the three fixes spread
        // over.
        track9.timeScale = 90000;
        track9.samples.append({ gpmfPayload({ gpmfGps9Stream(nine) }), 180000 });
        // Three fixes over 2 s: at 0, 0.667 and 1.333 s; the middle one has
        // fix type 1, so second 1 takes the third, with its own time.
        QTest::newRow("GPS9, own times, fix type")
            << mp4WithSampleTrack(track9, 3) << true
            << QList<ExpectedSample> {
                   { 0, 45.5, 6.25, 36, -1, 120.5, "2026-05-17T09:00:00.250Z" },
                   { 1, 45.7, 6.25, 36, 0, 120.5, "2026-05-17T09:00:01.500Z" },
               }
            << QByteArray();

        // Accelerations: stored Z, X, Y with ORIN "ZXY"; lower case negates.
        const QList<std::array<double, 3>> stored { { g, 0.5 * g, 0 }, { 2 * g, 0, 0 }, { 0.1 * g, 0, 0 } };
        // The first column is stored as Z, so the triples give Z of 1 g, 2 g and 0.1 g. The
        // largest, 2 g, is expected as 2.0.
        const QByteArray zxy = gps5Recording({ { at(45.5, 6.25) } }, 3, { gpmfAcclStream(stored, "ZXY") });
        QTest::newRow("ACCL with ORIN, largest magnitude")
            << zxy << true
            << QList<ExpectedSample> { { 0, 45.5, 6.25, 36, -1, 120.5, "2026-05-17T09:00:00.000Z", 2.0 } }
            << QByteArray();
        // A lower-case z negates that column, and the expected -2.0 shows that the sign is kept.
        const QByteArray negated = gps5Recording({ { at(45.5, 6.25) } }, 3, { gpmfAcclStream(stored, "zXY") });
        QTest::newRow("ACCL, negated axis")
            << negated << true
            << QList<ExpectedSample> { { 0, 45.5, 6.25, 36, -1, 120.5, "2026-05-17T09:00:00.000Z", -2.0 } }
            << QByteArray();
        // Without ORIN the columns are taken as X, Y, Z. The expected 0 matches the third column,
        // which is zero in every triple, not the 2 g in the first.
        const QByteArray plain = gps5Recording({ { at(45.5, 6.25) } }, 3, { gpmfAcclStream(stored, {}) });
        QTest::newRow("ACCL without ORIN: X, Y, Z")
            << plain << true
            << QList<ExpectedSample> { { 0, 45.5, 6.25, 36, -1, 120.5, "2026-05-17T09:00:00.000Z", 0 } }
            << QByteArray();

        // Damage: the second payload's GPS5 claims more than the payload
        // holds; the first still counts.
        Mp4SampleTrack cut;
        cut.format = "gpmd";
        cut.samples.append({ gpmfPayload({ gpmfGps5Stream({ at(45.5, 6.25) }, 3, kStart) }), 1000 });
        QByteArray bad = gpmfPayload({ gpmfGps5Stream({ at(45.6, 6.25) }, 3, kStart.addSecs(1)) });
        // Byte 6 after the key is the high byte of the 16-bit repeat count in the GPMF item
        // header. Setting it to 0x10 makes the count far exceed the payload, so only payload 0
        // yields a fix.
        bad[bad.indexOf("GPS5") + 6] = char(0x10);
        cut.samples.append({ bad, 1000 });
        QTest::newRow("length past the payload")
            << mp4WithSampleTrack(cut, 2) << true
            << QList<ExpectedSample> { { 0, 45.5, 6.25, 36, -1, 120.5, "2026-05-17T09:00:00.000Z" },
                                       { 1, 0, 0, 0, -1, 65535, QString() } }
            << QByteArray("a GPMF item length runs past its payload");
        QByteArray deep = gpmfGps5Stream({ at(45.5, 6.25) }, 3, kStart);
        // Nine DEVC levels exceed the limit of 8 named in the log, and the whole load fails.
        for (int i = 0; i < 9; ++i)
            deep = gpmfNest("DEVC", deep);
        Mp4SampleTrack nested;
        nested.format = "gpmd";
        nested.samples.append({ deep, 1000 });
        QTest::newRow("nesting deeper than 8") << mp4WithSampleTrack(nested, 2) << false << QList<ExpectedSample>()
                                               << QByteArray("GPMF nesting deeper than 8");
        // Sample table pointing past the file.
        QByteArray past = gps5Recording({ { at(45.5, 6.25) }, { at(45.6, 6.25) } });
        const qsizetype stco = past.indexOf("stco");
        // stco + 8 is the entry count, so stco + 12 + 4 is the second chunk offset. Only that
        // sample is lost, and the log numbers it as sample 2.
        past.replace(stco + 12 + 4, 4, ByteWriter().be32(0x7fffff00).data());
        QTest::newRow("sample past the end")
            << past << true << QList<ExpectedSample> { { 0, 45.5, 6.25, 36, -1, 120.5, "2026-05-17T09:00:00.000Z" } }
            << QByteArray("sample 2 lies past the end of the file");
    }

    void cases()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, ok);
        QFETCH(QList<ExpectedSample>, expected);
        QFETCH(QByteArray, logged);
        EmbeddedLoad load;
        QVERIFY(load.load(m_cases.dir(), m_cases.nextName("GOPR%1.MP4"), file, 4.2));
        QCOMPARE(load.result.ok, ok);
        // The source must be "gpmf" exactly when the load succeeds.
        QCOMPARE(load.result.source, ok ? QStringLiteral("gpmf") : QString());
        compareSamples(load.list, load.result.fixTimes, expected);
        QVERIFY2(m_cases.logMatches(logged), m_cases.logText().constData());
    }
};

QTEST_GUILESS_MAIN(TestGpmf)
#include "tst_gpmf.moc"
