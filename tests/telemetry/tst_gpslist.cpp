/*
 * Unit tests for GpsData samples and the GpsList container, run by Qt Test. Each slot builds its
 * own list, so no state passes between tests. Data-driven slots pair a _data table with a test
 * that fetches one row at a time. The checks cover sample defaults, copying, the 0.016 G-per-count
 * scale, where InsertData places a sample, lookup by index, deletion and clearing. They also cover
 * the G extrema kept by UpdateGExtrema and how SyncVideoDuration pads a list to a video length.
 */
#include "telemetry/GpsList.h"

#include <QTest>

#include <memory>

namespace {

// Every field of a fresh or reset sample is zero except fDirection, which defaults to -1.
void expectDefaults(const GpsData &d)
{
    QCOMPARE(d.fLatitude, 0.0f);
    QCOMPARE(d.fLongitude, 0.0f);
    QCOMPARE(d.fSpeed, 0.0f);
    QCOMPARE(d.fDirection, -1.0f);
    QCOMPARE(d.nSensorX, int16_t(0));
    QCOMPARE(d.nSensorY, int16_t(0));
    QCOMPARE(d.nSensorZ, int16_t(0));
    QCOMPARE(d.fGSensorX, 0.0f);
    QCOMPARE(d.fGSensorY, 0.0f);
    QCOMPARE(d.fGSensorZ, 0.0f);
    QCOMPARE(d.dAltitude, 0.0);
}

// A list of `count` samples whose latitude is their index + 1.
void fill(GpsList &list, int count)
{
    // Index -1 appends, so the samples stay in insertion order and the last one's latitude equals
    // count.
    for (int i = 0; i < count; ++i)
        list.InsertData(float(i + 1), 2.0f, 3.0f, 4.0f, -1);
}

} // namespace

class TestGpsList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sampleDefaultsAndReset()
    {
        GpsData d;
        expectDefaults(d);
        d.fLatitude = 1;
        d.fSpeed = 5;
        d.dAltitude = 99;
        d.setSensorValue(int16_t(1), int16_t(2), int16_t(3));
        // ResetData must also clear the raw counts set through setSensorValue, not only the plain
        // fields.
        d.ResetData();
        expectDefaults(d);
    }

    void copy()
    {
        GpsData a;
        a.fLatitude = 1.5f;
        a.dAltitude = 35.2;
        a.setSensorValue(int16_t(10), int16_t(-16), int16_t(127));
        GpsData b;
        // Copy from null fails and leaves the target at its defaults.
        QVERIFY(!b.Copy(nullptr));
        expectDefaults(b);
        QVERIFY(b.Copy(&a));
        QCOMPARE(b.fLatitude, 1.5f);
        QCOMPARE(b.dAltitude, 35.2);
        QCOMPARE(b.GetSensorY(), int16_t(-16));
        // Raw counts and G values are carried over along with the position fields.
        QCOMPARE(b.GetGValueZ(), a.GetGValueZ());
    }

    void rawCounts_data()
    {
        QTest::addColumn<int>("raw");
        QTest::addColumn<float>("g");
        // Expected G is the count times 0.016, computed in double and then rounded to float.
        QTest::newRow("-128") << -128 << float(-128 * 0.016);
        QTest::newRow("0") << 0 << 0.0f;
        QTest::newRow("127") << 127 << float(127 * 0.016);
    }

    void rawCounts()
    {
        QFETCH(int, raw);
        QFETCH(float, g);
        GpsData d;
        d.setSensorValue(int16_t(raw), int16_t(raw), int16_t(raw));
        QCOMPARE(d.GetSensorX(), int16_t(raw));
        QCOMPARE(d.GetGValueX(), g);
        QCOMPARE(d.GetGValueZ(), g);
        QCOMPARE(float(raw * 0.016), g); // -2.048 and 2.032 as floats
    }

    void gFormKeepsRawCounts()
    {
        GpsData d;
        d.setSensorValue(int16_t(5), int16_t(6), int16_t(7));
        // The float overload sets only the G values; the raw counts from the earlier int16_t call
        // stay 5, 6 and 7.
        d.setSensorValue(0.5f, -1.0f, 2.0f);
        QCOMPARE(d.GetSensorX(), int16_t(5));
        QCOMPARE(d.GetGValueY(), -1.0f);
    }

    void insertIndexRule_data()
    {
        QTest::addColumn<int>("existing");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("landsAt");
        // An index from 0 to count-1 inserts before that sample; any index at or past the end, and
        // any negative one, appends.
        QTest::newRow("0 into empty appends") << 0 << 0 << 0;
        QTest::newRow("5 into 3 appends") << 3 << 5 << 3;
        QTest::newRow("3 into 3 appends") << 3 << 3 << 3;
        QTest::newRow("-1 appends") << 3 << -1 << 3;
        QTest::newRow("-7 appends") << 3 << -7 << 3;
        QTest::newRow("0 into 3 inserts first") << 3 << 0 << 0;
        QTest::newRow("2 into 3 inserts") << 3 << 2 << 2;
    }

    void insertIndexRule()
    {
        QFETCH(int, existing);
        QFETCH(int, index);
        QFETCH(int, landsAt);
        GpsList list;
        fill(list, existing);
        // InsertData returns the new count: with 3 existing samples and index 5 it returns 4, with
        // the new sample at index 3.
        QCOMPARE(list.InsertData(-9.0f, 0.0f, 0.0f, 0.0f, index), existing + 1);
        QCOMPARE(list.GetGpsData(landsAt)->fLatitude, -9.0f);
    }

    void insertNothing()
    {
        GpsList list;
        fill(list, 2);
        // An empty pointer is refused with -1, and the list keeps its two samples.
        QCOMPARE(list.InsertData(std::unique_ptr<GpsData>(), 0), -1);
        QCOMPARE(list.GetDataCount(), 2);
    }

    void lookupAndDelete()
    {
        GpsList list;
        QVERIFY(!list.GetGpsData(-1));
        QVERIFY(!list.GetLastData());
        fill(list, 3);
        // Index -1 means the last sample, like GetLastData; index 3 is one past the end and yields
        // null.
        QCOMPARE(list.GetGpsData(-1)->fLatitude, 3.0f);
        QCOMPARE(list.GetLastData()->fLatitude, 3.0f);
        QCOMPARE(list.GetGpsData(0)->fLatitude, 1.0f);
        QVERIFY(!list.GetGpsData(3));

        GpsData *middle = list.GetGpsData(1);
        GpsData other;
        // DeleteData only accepts a pointer held by the list; an outside sample or null returns
        // false.
        QVERIFY(!list.DeleteData(&other, true));
        QVERIFY(!list.DeleteData(nullptr, false));
        QVERIFY(list.DeleteData(middle, false));
        QCOMPARE(list.GetDataCount(), 2);
        // Removing index 1 shifts the old index 2 (latitude 3) down into its place.
        QCOMPARE(list.GetGpsData(1)->fLatitude, 3.0f);
    }

    void clearResetsEverything()
    {
        GpsList list;
        fill(list, 2);
        list.bGps = list.bSenser = true;
        list.UpdateGExtrema(1, 1.0f, -2.0f, 0.0f);
        // ClearAllData also resets the extrema to value 0 and index -1 and drops both ready flags.
        list.ClearAllData();
        QCOMPARE(list.GetDataCount(), 0);
        QCOMPARE(list.GetMaxGValue(), 0.0f);
        QCOMPARE(list.GetMinGValue(), 0.0f);
        QCOMPARE(list.GetMaxGIndex(), -1);
        QCOMPARE(list.GetMinGIndex(), -1);
        QVERIFY(!list.IsGPSReady());
        QVERIFY(!list.IsGSensorReady());
    }

    void extrema()
    {
        GpsList list;
        list.InsertData(0, 0, 0, 0, -1);
        // UpdateGExtrema takes the sample index and three axis values, and keeps one maximum and
        // one minimum across all axes.
        list.UpdateGExtrema(0, 0.3f, -0.1f, 1.0f);
        list.InsertData(0, 0, 0, 0, -1);
        list.UpdateGExtrema(1, 0.2f, 0.1f, 1.0f);
        QCOMPARE(list.GetMaxGValue(), 1.0f);
        QCOMPARE(list.GetMaxGIndex(), 0); // an equal value later does not move it
        QCOMPARE(list.GetMinGValue(), -0.1f);
        QCOMPARE(list.GetMinGIndex(), 0);
        list.InsertData(0, 0, 0, 0, -1);
        // 1.5 beats 1.0 and -0.5 beats -0.1, so both indices move to 2.
        list.UpdateGExtrema(2, 0.0f, -0.5f, 1.5f);
        QCOMPARE(list.GetMaxGIndex(), 2);
        QCOMPARE(list.GetMinGIndex(), 2);
    }

    void allPositiveKeepsMinimumAtZero()
    {
        GpsList list;
        list.InsertData(0, 0, 0, 0, -1);
        list.UpdateGExtrema(0, 0.1f, 0.2f, 0.3f);
        list.InsertData(0, 0, 0, 0, -1);
        list.UpdateGExtrema(1, 0.1f, 0.5f, 0.3f);
        // The minimum starts at 0, so positive axes never lower it; its expected index is still 0,
        // while the 0.5 maximum sits at 1.
        QCOMPARE(list.GetMinGValue(), 0.0f);
        QCOMPARE(list.GetMinGIndex(), 0);
        QCOMPARE(list.GetMaxGIndex(), 1);
    }

    void syncVideoDuration_data()
    {
        QTest::addColumn<int>("samples");
        QTest::addColumn<bool>("sensor");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("expected");
        // Padding to the video length happens only with bSenser set: 58 samples grow to 60 with it
        // and stay at 58 without it.
        QTest::newRow("58 of 60 with G") << 58 << true << 60 << 60;
        QTest::newRow("58 of 60 without G") << 58 << false << 60 << 58;
        // A list longer than the video is never trimmed.
        QTest::newRow("65 of 60 kept") << 65 << true << 60 << 65;
        QTest::newRow("empty, 10 s") << 0 << true << 10 << 10;
        // A negative length leaves the list alone, and a huge one is capped at kMaxSeconds.
        QTest::newRow("negative seconds") << 3 << true << -5 << 3;
        QTest::newRow("absurd seconds capped") << 0 << true << 2'000'000'000 << GpsList::kMaxSeconds;
    }

    void syncVideoDuration()
    {
        QFETCH(int, samples);
        QFETCH(bool, sensor);
        QFETCH(int, seconds);
        QFETCH(int, expected);
        GpsList list;
        fill(list, samples);
        list.bSenser = sensor;
        list.SyncVideoDuration(seconds);
        QCOMPARE(list.GetDataCount(), expected);
        // Not a producer: extrema untouched.
        QCOMPARE(list.GetMaxGIndex(), -1);
        QCOMPARE(list.GetMinGIndex(), -1);
        for (int i = samples; i < expected; ++i) {
            const GpsData *d = list.GetGpsData(i);
            // Padding samples copy the last sample's latitude and longitude and get speed -1. On
            // an empty list they keep the defaults, apart from fDirection -1.
            QCOMPARE(d->fLatitude, samples ? float(samples) : 0.0f);
            QCOMPARE(d->fLongitude, samples ? 2.0f : 0.0f);
            QCOMPARE(d->fSpeed, samples ? -1.0f : 0.0f);
            QCOMPARE(d->fDirection, -1.0f);
            QCOMPARE(d->dAltitude, 0.0);
            QCOMPARE(d->GetGValueX(), 0.0f);
            QCOMPARE(d->GetSensorZ(), int16_t(0));
        }
    }
};

QTEST_GUILESS_MAIN(TestGpsList)
#include "tst_gpslist.moc"
