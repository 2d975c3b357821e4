#include "map/MapFormat.h"

#include <QLocale>
#include <QTest>

#include <clocale>
#include <cmath>
#include <limits>

namespace {
const QString kDeg = QStringLiteral("°");
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr double kKmPerDegree = 6378.137 * M_PI / 180.0;
} // namespace

class TestMapFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void direction_data()
    {
        QTest::addColumn<float>("direction");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << 0.0f << "N 0°";
        QTest::newRow("22.5") << 22.5f << "N 23°";
        QTest::newRow("22.6") << 22.6f << "NE 23°";
        QTest::newRow("90") << 90.0f << "E 90°";
        QTest::newRow("157.6") << 157.6f << "S 158°";
        QTest::newRow("292.5") << 292.5f << "W 293°";
        QTest::newRow("337.4") << 337.4f << "NW 337°";
        QTest::newRow("359.6") << 359.6f << "N 360°";
        QTest::newRow("negative") << -1.0f << "-";
        QTest::newRow("NaN") << kNaN << "-";
        QTest::newRow("infinity") << kInf << "-";
        QTest::newRow("huge saturates") << 1e30f << "N 2147483647°";
    }

    void direction()
    {
        QFETCH(float, direction);
        QFETCH(QString, expected);
        QCOMPARE(GetDirectionString(direction, kDeg), expected);
    }

    void location_data()
    {
        QTest::addColumn<bool>("isLatitude");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("south") << true << -33.8688f << "S 33°52'7.7\"";
        QTest::newRow("north") << true << 48.858372f << "N 48°51'30.1\"";
        QTest::newRow("zero longitude") << false << 0.0f << "E 0°00'00\"";
        QTest::newRow("west") << false << -0.5f << "W 0°30'0.0\"";
        QTest::newRow("seconds carry") << true << 12.99999f << "N 13°00'0.0\"";
        QTest::newRow("minutes carry only") << false << 2.499999f << "E 2°30'0.0\"";
        QTest::newRow("NaN") << true << kNaN << "-";
        QTest::newRow("infinity") << false << -kInf << "-";
    }

    void location()
    {
        QFETCH(bool, isLatitude);
        QFETCH(float, value);
        QFETCH(QString, expected);
        QCOMPARE(GetLocationString(isLatitude, value, kDeg), expected);
    }

    void speed_data()
    {
        QTest::addColumn<float>("kmh");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("expected");
        QTest::newRow("100 km/h in mph") << 100.0f << 1 << 62;
        QTest::newRow("7 km/h") << 7.0f << 0 << 7;
        QTest::newRow("rounds half up") << 6.5f << 0 << 7;
        QTest::newRow("no speed") << -1.0f << 0 << -1;
        QTest::newRow("no speed in mph") << -1.0f << 1 << -1;
        QTest::newRow("NaN") << kNaN << 0 << -1;
        QTest::newRow("infinity") << kInf << 1 << -1;
        QTest::newRow("999.4") << 999.4f << 0 << 999;
        QTest::newRow("1000 shows 999") << 1000.0f << 0 << 999;
        QTest::newRow("1e30 shows 999") << 1e30f << 0 << 999;
    }

    void speed()
    {
        QFETCH(float, kmh);
        QFETCH(int, unit);
        QFETCH(int, expected);
        QCOMPARE(pmDisplaySpeed(kmh, unit), expected);
    }

    void kmhToMph()
    {
        QCOMPARE(pmKmhToMph(100.0f), float(100.0 * 0.62137));
        QCOMPARE(pmKmhToMph(-1.0f), -1.0f);
        QCOMPARE(pmKmhToMph(0.0f), 0.0f);
    }

    void speedUnit()
    {
        QCOMPARE(pmNormalizeSpeedUnit(0), 0);
        QCOMPARE(pmNormalizeSpeedUnit(1), 1);
        QCOMPARE(pmNormalizeSpeedUnit(2), 1);
        QCOMPARE(pmNormalizeSpeedUnit(-1), 1);
        QCOMPARE(getSpeedUnitString(0), QStringLiteral("km/h"));
        QCOMPARE(getSpeedUnitString(1), QStringLiteral("mph"));
    }

    void ledDigits_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("hundreds");
        QTest::addColumn<int>("tens");
        QTest::addColumn<int>("units");
        QTest::newRow("7") << 7 << -1 << -1 << 7;
        QTest::newRow("50") << 50 << -1 << 5 << 0;
        QTest::newRow("105") << 105 << 1 << 0 << 5;
        QTest::newRow("0") << 0 << -1 << -1 << 0;
        QTest::newRow("negative") << -3 << -1 << -1 << 0;
        QTest::newRow("1234 shows 999") << 1234 << 9 << 9 << 9;
    }

    void ledDigits()
    {
        QFETCH(int, speed);
        QFETCH(int, hundreds);
        QFETCH(int, tens);
        QFETCH(int, units);
        const LedSpeedDigits d = pmLedSpeedDigits(speed);
        QCOMPARE(d.hundreds, hundreds);
        QCOMPARE(d.tens, tens);
        QCOMPARE(d.units, units);
    }

    void infoBar_data()
    {
        QTest::addColumn<float>("lat");
        QTest::addColumn<float>("lon");
        QTest::addColumn<float>("speed");
        QTest::addColumn<float>("alt");
        QTest::addColumn<float>("dir");
        QTest::addColumn<QString>("expected");
        QTest::newRow("full") << 48.85837f << 2.294481f << 30.0f << 35.2f << 90.0f
                              << "E 90° [48.85837°N. 2.29448°E]  Alt.35.2m";
        QTest::newRow("south west") << -33.8688f << -70.5f << 0.0f << 12.0f << 200.0f
                                    << "S 200° [33.86880°S. 70.50000°W]  Alt.12.0m";
        QTest::newRow("no altitude") << 48.85837f << 2.294481f << 30.0f << 65535.0f << 0.0f
                                     << "N 0° [48.85837°N. 2.29448°E]  Alt.-";
        QTest::newRow("no direction") << 48.85837f << 2.294481f << 30.0f << 1.0f << -1.0f
                                      << "  [48.85837°N. 2.29448°E]  Alt.1.0m";
        QTest::newRow("carried over") << 48.85837f << 2.294481f << -1.0f << 1.0f << 10.0f << "N 10° [-. -]  Alt.-";
        QTest::newRow("longitude 0") << 48.85837f << 0.0f << 3.0f << 1.0f << 10.0f << "N 10° [-. -]  Alt.-";
        QTest::newRow("NaN position") << kNaN << 2.0f << 3.0f << 1.0f << kNaN << "  [-. -]  Alt.-";
        QTest::newRow("NaN altitude") << 1.0f << 2.0f << 3.0f << kNaN << 0.0f << "N 0° [1.00000°N. 2.00000°E]  Alt.-";
    }

    void infoBar()
    {
        QFETCH(float, lat);
        QFETCH(float, lon);
        QFETCH(float, speed);
        QFETCH(float, alt);
        QFETCH(float, dir);
        QFETCH(QString, expected);
        QCOMPARE(pmInfoBarText(lat, lon, speed, alt, dir, kDeg), expected);
    }

    void dashboard_data()
    {
        QTest::addColumn<float>("lat");
        QTest::addColumn<float>("lon");
        QTest::addColumn<float>("speed");
        QTest::addColumn<float>("alt");
        QTest::addColumn<float>("dir");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("full") << -33.8688f << 0.5f << 12.0f << 35.24f << 22.6f
                              << QStringList { "NE 23°", "35.2  m", "S 33°52'7.7\"", "E 0°30'0.0\"" };
        QTest::newRow("carried over") << -33.8688f << 0.5f << -1.0f << 35.24f << 22.6f
                                      << QStringList { "NE 23°", "35.2  m", "-", "-" };
        QTest::newRow("no altitude") << 1.0f << 2.0f << 5.0f << 65535.0f << 0.0f
                                     << QStringList { "N 0°", "-", "N 1°00'0.0\"", "E 2°00'0.0\"" };
        QTest::newRow("no direction") << 1.0f << 2.0f << 5.0f << 3.0f << -1.0f
                                      << QStringList { "-", "3.0  m", "N 1°00'0.0\"", "E 2°00'0.0\"" };
        QTest::newRow("no position") << 0.0f << 0.0f << 5.0f << 3.0f << 90.0f << QStringList { "-", "-", "-", "-" };
        QTest::newRow("one coordinate 0") << 0.0f << 2.0f << 5.0f << 3.0f << 90.0f
                                          << QStringList { "E 90°", "3.0  m", "N 0°00'00\"", "E 2°00'0.0\"" };
        QTest::newRow("NaN speed") << 1.0f << 2.0f << kNaN << kInf << kNaN << QStringList { "-", "-", "-", "-" };
    }

    void dashboard()
    {
        QFETCH(float, lat);
        QFETCH(float, lon);
        QFETCH(float, speed);
        QFETCH(float, alt);
        QFETCH(float, dir);
        QFETCH(QStringList, expected);
        const DashboardTexts t = pmDashboardTexts(lat, lon, speed, alt, dir, kDeg);
        QCOMPARE((QStringList { t.direction, t.altitude, t.latitude, t.longitude }), expected);
    }

    void scripts()
    {
        QCOMPARE(MapScript::addPathPoints({ { 0, 0 } }),
                 QStringLiteral("[[0.000000,0.000000]].forEach(function (p) { addPathPoint(p[0], p[1]); })"));
        QCOMPARE(MapScript::addPathPoints({ { -33.8688f, 151.2093f }, { 48.5f, kNaN } }),
                 QStringLiteral("[[-33.868801,151.209305],[48.500000,NaN]]"
                                ".forEach(function (p) { addPathPoint(p[0], p[1]); })"));
        QCOMPARE(MapScript::addPathPoints({}),
                 QStringLiteral("[].forEach(function (p) { addPathPoint(p[0], p[1]); })"));
        QCOMPARE(MapScript::mapSetCenter(48.5, -2.25), QStringLiteral("mapSetCenter(48.500000, -2.250000)"));
        QCOMPARE(MapScript::mapSetCenter(kInf, 1e-7), QStringLiteral("mapSetCenter(NaN, 0.000000)"));
        QCOMPARE(MapScript::number(-0.0000004), QStringLiteral("-0.000000"));
        QCOMPARE(MapScript::number(1e20), QStringLiteral("100000000000000000000.000000"));
        QCOMPARE(MapScript::drawPath(), QStringLiteral("drawPath()"));
        QCOMPARE(MapScript::setZoom(15), QStringLiteral("setZoom(15)"));
    }

    void scriptsUnderFrenchLocale()
    {
        // "%f" of the C library would write "48,500000" here and hand the
        // page four arguments instead of two.
        const QByteArray old = std::setlocale(LC_ALL, nullptr);
        QVERIFY(std::setlocale(LC_ALL, "fr_FR.UTF-8"));
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        const QString script = MapScript::mapSetCenter(48.5, 2.25);
        const QString points = MapScript::addPathPoints({ { 1.5f, -2.25f } });
        const QString label = pmGRangeMaxLabel(1.2f);
        const QString text = GetLocationString(true, 12.5f, kDeg);
        std::setlocale(LC_ALL, old.constData());
        QLocale::setDefault(QLocale::c());
        QCOMPARE(script, QStringLiteral("mapSetCenter(48.500000, 2.250000)"));
        QVERIFY(points.startsWith(QStringLiteral("[[1.500000,-2.250000]]")));
        QCOMPARE(label, QStringLiteral("1.2G"));
        QCOMPARE(text, QStringLiteral("N 12°30'0.0\""));
    }

    void zoom_data()
    {
        QTest::addColumn<double>("km");
        QTest::addColumn<int>("zoom");
        QTest::newRow("80 m") << 0.08 << 18;
        QTest::newRow("99.94 m rounds to 0.0999") << 0.09994 << 18;
        QTest::newRow("99.96 m rounds to 0.1") << 0.09996 << 15;
        QTest::newRow("300 m") << 0.3 << 15;
        QTest::newRow("700 m") << 0.7 << 14;
        QTest::newRow("5 km") << 5.0 << 13;
    }

    void zoom()
    {
        QFETCH(double, km);
        QFETCH(int, zoom);
        // Along a meridian the great-circle distance is the latitude difference.
        const float lat2 = float(km / kKmPerDegree);
        QCOMPARE(pmZoomForDistance(pmTrackDistanceKm(0, 0, lat2, 0)), zoom);
    }

    void distanceAcrossLongitude()
    {
        // Paris to London, about 344 km on this sphere.
        const float d = pmTrackDistanceKm(48.8566f, 2.3522f, 51.5074f, -0.1278f);
        QVERIFY2(d > 343.0f && d < 346.0f, qPrintable(QString::number(d)));
        QCOMPARE(d * 10000.0f, std::round(d * 10000.0f));
    }

    void gThousandths_data()
    {
        QTest::addColumn<float>("g");
        QTest::addColumn<int>("expected");
        QTest::newRow("0.1234") << 0.1234f << 123;
        QTest::newRow("-0.0126") << -0.0126f << -13;
        QTest::newRow("0") << 0.0f << 0;
        QTest::newRow("0.0005") << 0.0005f << 1;
        QTest::newRow("-0.0004") << -0.0004f << 0;
        QTest::newRow("-2.048") << -2.048f << -2048;
        QTest::newRow("NaN") << kNaN << 0;
        QTest::newRow("infinity") << kInf << 0;
        QTest::newRow("huge saturates") << 1e30f << std::numeric_limits<int>::max();
    }

    void gThousandths()
    {
        QFETCH(float, g);
        QFETCH(int, expected);
        QCOMPARE(pmGToThousandths(g), expected);
    }

    void sensorGraph()
    {
        SensorGraphScale s = pmSensorGraphScale(-1.2f, 0.8f, 100);
        QCOMPARE(s.fullScale, 1.2f);
        QCOMPARE(pmGRangeMaxLabel(s.fullScale), QStringLiteral("1.2G"));
        QCOMPARE(pmGRangeMinLabel(s.fullScale), QStringLiteral("-1.2G"));
        QCOMPARE(qRound(pmSensorGraphY(0.6f, s.k)), 31 + 15);
        QCOMPARE(qRound(pmSensorGraphY(-1.2f, s.k)), 31 - 30);
        QCOMPARE(pmEventMarkX(s.step, 30), 71);

        s = pmSensorGraphScale(0, 0, 10);
        QCOMPARE(s.fullScale, 0.0f);
        QCOMPARE(s.k, 1.0f);
        QCOMPARE(pmSensorGraphY(0, s.k), 31.0f);
        QCOMPARE(pmGRangeMaxLabel(s.fullScale), QStringLiteral("0.0G"));
        QCOMPARE(pmGRangeMinLabel(s.fullScale), QStringLiteral("-0.0G"));
        QCOMPARE(pmGRangeMaxLabel(2.0f), QStringLiteral("2.0G"));

        QCOMPARE(pmSensorGraphY(kNaN, 1.0f), 31.0f);
        QCOMPARE(pmSensorGraphScale(kNaN, 1.5f, 0).fullScale, 1.5f);
    }

    void sensorValues()
    {
        QCOMPARE(pmGValueText(-512), QStringLiteral("-0.512"));
        QCOMPARE(pmGValueText(1500), QStringLiteral("1.500"));
        QCOMPARE(pmIndicatorX(10.7), 61);
        QCOMPARE(pmIndicatorX(-1e300), std::numeric_limits<int>::min());
        QCOMPARE(pmIndicatorX(std::nan("")), 0);
    }
};

QTEST_GUILESS_MAIN(TestMapFormat)
#include "tst_mapformat.moc"
