/*
 * Tests the AVI telemetry readers against files built with AviTelemetryWriter. pmParseAviTelemetry
 * fills one sample per second from GPS and G-sensor records, pmParseAviSensor appends G records
 * alone from sample 0, and pmParseAviSensorAligned merges G records into an existing list. Each
 * case builds a layout, saves it under a fresh numbered name in one temporary folder, parses it
 * into a GpsList and checks counts, values, readiness flags and the max and min G indices. Data
 * rows cover coordinate and axis decoding, record counts against the video length, and how the
 * chunk walks treat unusual or broken layouts.
 */
#include "telemetry/AviTelemetry.h"
#include "telemetry/GpsList.h"

#include "AviTelemetryWriter.h"

#include <QTemporaryDir>
#include <QTest>

#include <climits>

using W = AviTelemetryWriter;

namespace {

QList<W::GpsRecord> gpsRecords(int count, int firstFix = 0)
{
    QList<W::GpsRecord> records;
    for (int i = 0; i < count; ++i)
        records.append(i < firstFix ? W::GpsRecord { 0, 0, 0, 0, uint16_t(i) }
                                    : W::GpsRecord::fromDegrees(45.0 + i / 1000.0, 5.0 + i / 1000.0, uint16_t(i)));
    return records;
}

QList<W::SensorRecord> sensorRecords(int count, int bump = -1)
{
    QList<W::SensorRecord> records;
    for (int i = 0; i < count; ++i)
        records.append(i == bump ? W::SensorRecord::fromG(1.5, -0.5, 2.5) : W::SensorRecord::fromG(0.1, -0.1, 1.0));
    return records;
}

} // namespace

class TestAviTelemetry : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_files = 0;

    QString save(const W &w)
    {
        // A counter gives each case its own file, clip1.avi, clip2.avi and so on, in the shared
        // folder.
        const QString path = m_dir.filePath(QStringLiteral("clip%1.avi").arg(++m_files));
        // qFatal aborts the whole run, because no case can go on without its file.
        if (!w.save(path))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QString saveBytes(const QByteArray &bytes)
    {
        W w;
        // The bytes pass through unchanged, so the malformed layouts in the data rows reach the
        // parser as written.
        w.raw(bytes);
        return save(w);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void gpsAlignedToTheEnd()
    {
        // 55 GPS records in a 60-second video, the first two without a fix.
        W w = W::cameraLayout();
        w.gps(gpsRecords(55, 2)).sensor(sensorRecords(60));
        GpsList list;
        // With 55 records in 60 seconds, record 0 lands on sample 5; records 0 and 1 have no fix,
        // so record 2 on sample 7 is the first fix, with latitude 45.002 and speed 2.
        QVERIFY(pmParseAviTelemetry(save(w), &list, 60));
        QCOMPARE(list.GetDataCount(), 60);
        QVERIFY(list.IsGPSReady());
        QVERIFY(list.IsGSensorReady());
        const GpsData *fix = list.GetGpsData(7);
        QCOMPARE(fix->fLatitude, float(45.0 + 2 / 1000.0));
        QCOMPARE(fix->fSpeed, 2.0f);
        for (int i = 0; i < 60; ++i) {
            const GpsData *d = list.GetGpsData(i);
            QCOMPARE(d->dAltitude, 65535.0);
            QCOMPARE(d->fDirection, -1.0f);
            QVERIFY(d->fLatitude != 0);
            if (i < 7) { // fillers and records before the first fix
                QCOMPARE(d->fLatitude, fix->fLatitude);
                QCOMPARE(d->fLongitude, fix->fLongitude);
                QCOMPARE(d->fSpeed, -1.0f);
            } else {
                // Sample i holds record i - 5, whose speed field is that index.
                QCOMPARE(d->fSpeed, float(i - 5));
            }
        }
    }

    void noFixCarriesPreviousFix()
    {
        QList<W::GpsRecord> records = gpsRecords(3);
        records.insert(2, W::GpsRecord { 0, 0, 46, 0, 77 }); // longitude 0: no fix
        W w = W::cameraLayout();
        w.gps(records);
        GpsList list;
        // Zero seconds makes the sample count follow the 4 records.
        pmParseAviTelemetry(save(w), &list, 0);
        QCOMPARE(list.GetDataCount(), 4);
        QCOMPARE(list.GetGpsData(2)->fLatitude, list.GetGpsData(1)->fLatitude);
        QCOMPARE(list.GetGpsData(2)->fLongitude, list.GetGpsData(1)->fLongitude);
        // The no-fix record takes the position of sample 1 but keeps its own speed of 77.
        QCOMPARE(list.GetGpsData(2)->fSpeed, 77.0f);
    }

    void sensorMergedIntoGps_data()
    {
        QTest::addColumn<int>("gps");
        QTest::addColumn<int>("sensor");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("firstSensorSample");
        QTest::addColumn<int>("samples");
        // 58 G records in 60 seconds start at sample 2 (60 - 58), so the bump on record 0 lands
        // there and samples 0 and 1 keep a Z value of 0.
        QTest::newRow("58 G records, 60 s") << 60 << 58 << 60 << 2 << 60;
        QTest::newRow("G records cover the video") << 60 << 60 << 60 << 0 << 60;
        QTest::newRow("more GPS records than seconds") << 65 << 65 << 60 << 0 << 65;
        // 12 G records against 10 GPS samples grow the list to 12, so the count follows the longer
        // stream.
        QTest::newRow("more G than GPS samples") << 10 << 12 << 10 << 0 << 12;
    }

    void sensorMergedIntoGps()
    {
        QFETCH(int, gps);
        QFETCH(int, sensor);
        QFETCH(int, seconds);
        QFETCH(int, firstSensorSample);
        QFETCH(int, samples);
        W w = W::cameraLayout();
        w.gps(gpsRecords(gps)).sensor(sensorRecords(sensor, 0));
        GpsList list;
        QVERIFY(pmParseAviTelemetry(save(w), &list, seconds));
        QCOMPARE(list.GetDataCount(), samples);
        for (int i = 0; i < firstSensorSample; ++i)
            QCOMPARE(list.GetGpsData(i)->GetGValueZ(), 0.0f);
        QCOMPARE(list.GetGpsData(firstSensorSample)->GetGValueX(), 1.5f);
        QCOMPARE(list.GetGpsData(firstSensorSample)->GetGValueZ(), 2.5f);
        QCOMPARE(list.GetGpsData(samples - 1)->GetGValueZ(), 1.0f);
        QCOMPARE(list.GetMaxGIndex(), firstSensorSample);
        QCOMPARE(list.GetMaxGValue(), 2.5f);
        QCOMPARE(list.GetMinGValue(), -0.5f);
        QCOMPARE(list.GetMinGIndex(), firstSensorSample);
    }

    void coordinates_data()
    {
        QTest::addColumn<int>("whole");
        QTest::addColumn<uint>("fraction");
        QTest::addColumn<float>("degrees");
        QTest::newRow("121.5") << 121 << 50000000u << 121.5f;
        QTest::newRow("-3.25") << -3 << 25000000u << -3.25f;
        QTest::newRow("-25.5") << -25 << 50000000u << -25.5f;
        // Degrees are whole plus fraction / 100000000, with the sign of the whole part applied to
        // the sum: -3 with 25000000 gives -3.25, not -2.75.
        QTest::newRow("tiny fraction") << 7 << 1u << float(7 + 1 / 100000000.0);
        // The fraction is not limited to below 1: 4294967295 adds about 42.95 degrees, giving
        // about 43.95.
        QTest::newRow("largest fraction") << 1 << 4294967295u << float(1 + 4294967295 / 100000000.0);
        QTest::newRow("-32768") << -32768 << 0u << -32768.0f;
    }

    void coordinates()
    {
        QFETCH(int, whole);
        QFETCH(uint, fraction);
        QFETCH(float, degrees);
        W w = W::cameraLayout();
        // The same pair is given for both coordinates, so each check covers both fields.
        w.gps({ W::GpsRecord { int16_t(whole), fraction, int16_t(whole), fraction, 0 } });
        GpsList list;
        pmParseAviTelemetry(save(w), &list, 1);
        QCOMPARE(list.GetDataCount(), 1);
        QCOMPARE(list.GetGpsData(0)->fLongitude, degrees);
        QCOMPARE(list.GetGpsData(0)->fLatitude, degrees);
    }

    void sensorAxis_data()
    {
        QTest::addColumn<int>("head");
        QTest::addColumn<int>("fraction");
        QTest::addColumn<float>("g");
        // Bit 7 is the sign and the low 6 bits are a two's-complement whole part; the fraction is
        // in units of 1/100000 G. 0x81 with 50000 gives -(1 + 0.5) = -1.5.
        QTest::newRow("0x81 50000") << 0x81 << 50000 << -1.5f;
        QTest::newRow("0x01 0") << 0x01 << 0 << 1.0f;
        QTest::newRow("bit 6 ignored") << 0x41 << 25000 << 1.25f;
        // Low bits 0x3f read as -1; with bit 7 also set (0xbf) the sign flips it to +1.
        QTest::newRow("6-bit -1") << 0x3f << 0 << -1.0f;
        QTest::newRow("6-bit -1, sign bit") << 0xbf << 0 << 1.0f;
        QTest::newRow("6-bit -32") << 0x20 << 0 << -32.0f;
        // The fraction is signed and added to the whole part: 1 + (-0.5) = 0.5.
        QTest::newRow("negative fraction") << 0x01 << -50000 << 0.5f;
        QTest::newRow("huge fraction") << 0x00 << INT_MAX << float(INT_MAX / 100000.0);
    }

    void sensorAxis()
    {
        QFETCH(int, head);
        QFETCH(int, fraction);
        QFETCH(float, g);
        const W::Axis axis { uint8_t(head), fraction };
        W w = W::cameraLayout();
        w.sensor({ W::SensorRecord { axis, W::Axis {}, axis } });
        GpsList list;
        QVERIFY(pmParseAviSensor(save(w), &list));
        QCOMPARE(list.GetDataCount(), 1);
        QCOMPARE(list.GetGpsData(0)->GetGValueX(), g);
        QCOMPARE(list.GetGpsData(0)->GetGValueY(), 0.0f);
        QCOMPARE(list.GetGpsData(0)->GetGValueZ(), g);
        // The reader fills G values only and leaves the raw sensor counts at 0.
        QCOMPARE(list.GetGpsData(0)->GetSensorX(), int16_t(0));
    }

    void sensorAloneFromSecondZero()
    {
        W w = W::cameraLayout();
        w.sensor(sensorRecords(5, 3));
        GpsList list;
        QVERIFY(pmParseAviSensor(save(w), &list));
        QCOMPARE(list.GetDataCount(), 5);
        QVERIFY(list.IsGSensorReady());
        QVERIFY(!list.IsGPSReady());
        QCOMPARE(list.GetMaxGIndex(), 3);
        QCOMPARE(list.GetGpsData(0)->fDirection, -1.0f);
        // Unlike the telemetry path, where altitude is 65535, samples created here keep altitude
        // 0; the direction is still -1.
        QCOMPARE(list.GetGpsData(0)->dAltitude, 0.0);
    }

    // Which walks find what, through the three readers.
    void walk_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("telemetry"); // pmParseAviTelemetry, 10 s
        QTest::addColumn<int>("telemetrySamples");
        QTest::addColumn<bool>("senserFlag");
        QTest::addColumn<bool>("sensor"); // pmParseAviSensor
        QTest::addColumn<int>("sensorSamples");

        // A camera layout sized for 100, used as the prefix that the rows append chunks to or cut
        // apart.
        const QByteArray head = W::cameraLayout(100).data();
        auto gps = [](int n) {
            W w;
            w.gps(gpsRecords(n));
            return w.data();
        };
        auto g = [](int n) {
            W w;
            w.sensor(sensorRecords(n));
            return w.data();
        };
        auto chunk = [](const char *tag, const QByteArray &payload) {
            W w;
            w.chunk(tag, payload);
            return w.data();
        };

        QTest::newRow("GPS and G") << head + gps(10) + g(10) << true << 10 << true << true << 10;
        QTest::newRow("G first, then GPS") << head + g(10) + gps(10) << true << 10 << true << true << 10;
        QTest::newRow("G only") << head + g(4) << false << 0 << false << true << 4;
        // With GPS only, the telemetry reader reports failure yet still fills all 10 seconds.
        QTest::newRow("GPS only") << head + gps(4) << false << 10 << true << false << 0;
        QTest::newRow("neither") << head << false << 0 << false << false << 0;
        // With a changed RIFF tag, the telemetry reader returns true with no samples, while the
        // sensor reader finds nothing.
        QTest::newRow("not RIFF") << QByteArray("RIFX") + head.mid(4) + g(3) << true << 0 << true << true << 0;
        QTest::newRow("empty file") << QByteArray() << false << 0 << false << false << 0;
        // A "GSEA" chunk ends both walks: placed before the G chunk it hides it, placed after it
        // only the sensor reader keeps its 4 records.
        QTest::newRow("GSEA before G") << head + chunk("GSEA", "") + g(4) << false << 0 << false << false << 0;
        QTest::newRow("GSEA after G") << head + g(4) + chunk("GSEA", "") << false << 0 << false << true << 4;
        // 28 bytes of lower-case "riff", "list" and "idx1" headers, then a lower-case "sglt"
        // chunk; only the sensor reader accepts this spelling.
        QTest::newRow("lower-case tags") << QByteArray("riff\0\0\0\0avi list\0\0\0\0idx1\0\0\0\0", 28)
                + chunk("sglt", g(2).mid(8))
                                         << false << 0 << false << true << 2;
        QTest::newRow("AVI on three characters")
            << head.left(8) + "AVIX" + head.mid(12) + g(2) << false << 0 << false << true << 2;
        QTest::newRow("form AVX") << head.left(8) + "AVX " + head.mid(12) + g(2) << true << 0 << true << true << 0;
        QTest::newRow("unknown chunk before the index")
            << head.left(12) + chunk("vids", "1234") + g(2) << true << 0 << true << true << 0;
        // Unknown bytes after the index are skipped only in 4-byte steps: 8 bytes keep the G chunk
        // aligned and it is found, 3 bytes put it out of step and it is lost.
        QTest::newRow("unknown data after the index, 4-byte steps")
            << head + "abcdefgh" + g(3) << false << 0 << false << true << 3;
        QTest::newRow("unknown data after the index, out of step")
            << head + "abc" + g(3) << false << 0 << false << false << 0;
        // A 5-byte chunk with no pad byte still lets both readers reach the G records.
        QTest::newRow("odd chunk not padded")
            << head.left(12) + chunk("JUNK", "12345") + g(2) << true << 2 << true << true << 2;
        // A size that reads as negative or runs past the end stops both walks with no samples.
        QTest::newRow("negative chunk size")
            << head.left(12) + QByteArray("LIST\xff\xff\xff\xff", 8) + g(2) << false << 0 << false << false << 0;
        QTest::newRow("chunk size past the end")
            << head.left(12) + QByteArray("LIST\x00\x00\x01\x00", 8) + g(2) << false << 0 << false << false << 0;
        QTest::newRow("truncated chunk size") << head.left(12) + "LIST\x01" << false << 0 << false << false << 0;
        QTest::newRow("truncated form") << head.left(10) << false << 0 << false << false << 0;
    }

    void walk()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, telemetry);
        QFETCH(int, telemetrySamples);
        QFETCH(bool, senserFlag);
        QFETCH(bool, sensor);
        QFETCH(int, sensorSamples);
        const QString path = saveBytes(file);
        GpsList list;
        // Every row runs the telemetry reader for 10 seconds and the sensor reader on a fresh
        // list, so their results do not mix.
        QCOMPARE(pmParseAviTelemetry(path, &list, 10), telemetry);
        QCOMPARE(list.GetDataCount(), telemetrySamples);
        QCOMPARE(list.IsGSensorReady(), senserFlag);
        GpsList alone;
        QCOMPARE(pmParseAviSensor(path, &alone), sensor);
        QCOMPARE(alone.GetDataCount(), sensorSamples);
    }

    void missingFile()
    {
        GpsList list;
        const QString path = m_dir.filePath("none.avi");
        QVERIFY(!pmParseAviTelemetry(path, &list, 10));
        QVERIFY(!pmParseAviSensorAligned(path, &list, 10));
        QVERIFY(!pmParseAviSensor(path, &list));
        // A folder path fails like a missing file, and neither call leaves samples or a ready flag
        // behind.
        QVERIFY(!pmParseAviSensor(m_dir.path(), &list)); // a folder
        QCOMPARE(list.GetDataCount(), 0);
        QVERIFY(!list.IsGSensorReady());
    }

    void byteCounts_data()
    {
        QTest::addColumn<QByteArray>("tail"); // after the layout
        QTest::addColumn<int>("gpsRecords");  // without the fillers
        const QByteArray records = [] {
            W w;
            w.gps(gpsRecords(3));
            // Drops the writer's 8-byte chunk header, so each row supplies its own "SLLT" tag and
            // byte count before the same three records.
            return w.data().mid(8);
        }();
        // These rows expect 84 bytes (0x54) to hold three records, 83 bytes to hold two, and 55
        // (0x37) one, so a record here spans 28 bytes and only whole records within both the count
        // and the file are read.
        QTest::newRow("exact") << QByteArray("SLLT\x54\0\0\0", 8) + records << 3;
        QTest::newRow("larger than the file") << QByteArray("SLLT\xe8\x03\0\0", 8) + records << 3;
        QTest::newRow("huge") << QByteArray("SLLT\xff\xff\xff\x7f", 8) + records << 3;
        QTest::newRow("partial last record") << QByteArray("SLLT\x54\0\0\0", 8) + records.left(83) << 2;
        QTest::newRow("smaller than the records") << QByteArray("SLLT\x37\0\0\0", 8) + records << 1;
        // A negative count reads no records, as does a file cut inside the count field.
        QTest::newRow("negative") << QByteArray("SLLT\xe4\xff\xff\xff", 8) + records << 0;
        QTest::newRow("cut inside the count") << QByteArray("SLLT\x54\0", 6) << 0;
    }

    void byteCounts()
    {
        QFETCH(QByteArray, tail);
        QFETCH(int, gpsRecords);
        const QString path = saveBytes(W::cameraLayout().data() + tail);
        GpsList list;
        // The layout has no G-sensor chunk, so the call fails while the GPS samples are still
        // filled.
        QVERIFY(!pmParseAviTelemetry(path, &list, 5)); // no G-sensor chunk
        QVERIFY(list.IsGPSReady());
        // Records align to the end of the 5 seconds, so with 3 records the last sample holds
        // record 2 with speed 2, and with none it holds speed 0.
        QCOMPARE(list.GetDataCount(), std::max(5, gpsRecords));
        QCOMPARE(list.GetGpsData(-1)->fSpeed, gpsRecords ? float(gpsRecords - 1) : 0.0f);
    }

    void sensorBeforeIndexMarksWhereSamplesLand()
    {
        // The G chunk comes before the index, so the GPS walk stops early and
        // the G records are appended from sample 0, not from second n - R.
        W w;
        // The G chunk sits between the LIST and idx1 chunks, while the GPS chunk follows the
        // index.
        w.riff().chunk("LIST", QByteArray(12, 'h')).sensor(sensorRecords(5, 2)).chunk("idx1", QByteArray(16, 0));
        w.gps(gpsRecords(5));
        GpsList list;
        QVERIFY(pmParseAviTelemetry(save(w), &list, 10));
        QCOMPARE(list.GetDataCount(), 5);
        QCOMPARE(list.GetGpsData(2)->GetGValueZ(), 2.5f);
        QCOMPARE(list.GetMaxGIndex(), 2);
        QCOMPARE(list.GetMinGIndex(), 2);
    }

    void alignedIntoExistingSamples()
    {
        W w = W::cameraLayout();
        w.sensor(sensorRecords(3, 0));
        GpsList list;
        for (int i = 0; i < 4; ++i)
            list.InsertData(1, 1, 0, 0, -1);
        QVERIFY(pmParseAviSensorAligned(save(w), &list, 6));
        // k0 = 3: record 0 on sample 3, records 1 and 2 appended.
        QCOMPARE(list.GetDataCount(), 6);
        QCOMPARE(list.GetGpsData(3)->GetGValueZ(), 2.5f);
        QCOMPARE(list.GetGpsData(3)->fLatitude, 1.0f);
        QCOMPARE(list.GetGpsData(4)->fLatitude, 0.0f);
        QCOMPARE(list.GetMaxGIndex(), 3);
        QVERIFY(list.IsGSensorReady());
    }

    void durationBounds_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("samples");
        // A negative duration leaves the count to follow the 2 records.
        QTest::newRow("negative") << -100 << 2;
        // A huge duration is capped at GpsList::kMaxSeconds.
        QTest::newRow("absurd") << INT_MAX << GpsList::kMaxSeconds;
    }

    void durationBounds()
    {
        QFETCH(int, seconds);
        QFETCH(int, samples);
        W w = W::cameraLayout();
        w.gps(gpsRecords(2)).sensor(sensorRecords(2));
        GpsList list;
        QVERIFY(pmParseAviTelemetry(save(w), &list, seconds));
        QCOMPARE(list.GetDataCount(), samples);
        // The last sample holds record 1, so the 2 records sit at the end of the list in both
        // rows.
        QCOMPARE(list.GetGpsData(-1)->fSpeed, 1.0f);
    }

    void seeksPastLargeVideo()
    {
        // The layout declares a 300 MiB video payload ahead of the telemetry, so the reader must
        // seek over it rather than read through it; the expected max-G index of 12 matches the
        // last argument.
        const W w = W::camera(30, 30, qint64(300) * 1024 * 1024, 48.0, 2.0, 12);
        GpsList list;
        QVERIFY(pmParseAviTelemetry(save(w), &list, 30));
        QCOMPARE(list.GetDataCount(), 30);
        QCOMPARE(list.GetMaxGIndex(), 12);
        QVERIFY(qAbs(list.GetGpsData(0)->fLatitude - 48.0f) < 0.01f);
    }
};

QTEST_GUILESS_MAIN(TestAviTelemetry)
#include "tst_avitelemetry.moc"
