// The printed page's arithmetic and texts, without a window system.

#include "output/PrintLayout.h"
#include "output/PrintTexts.h"
#include "telemetry/GpsData.h"

#include <QTest>

namespace {

// A y-up rectangle of an 800-high page back in top-down terms.
QRectF topDown(const QRectF &yUp)
{
    // Page height 800 turns y-up into top-down: top = 800 − y − height. The first frame's y-up y
    // of about 465.2 with height 324.8 comes back as top 10.
    return pmFlipRectF(yUp, 800);
}

// Derived sizes such as 324.8 and 179.8 are not exact in floating point, so they are compared
// within a thousandth rather than with QCOMPARE.
bool near(qreal a, qreal b)
{
    return qAbs(a - b) < 1e-3;
}

} // namespace

// QTest::addColumn and QFETCH need the optional sample registered as a metatype, or texts_data
// would not compile.
Q_DECLARE_METATYPE(std::optional<GpsData>)

class TestPrintLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Options 0, 1 and 2 are the single-band cases; each must give the same layout. Option 3, both
    // cameras, is tested apart.
    void oneVideo_data()
    {
        QTest::addColumn<int>("option");
        QTest::newRow("one video") << 0;
        QTest::newRow("camera 1") << 1;
        QTest::newRow("camera 2") << 2;
    }

    void oneVideo()
    {
        // 600 x 800: the frame band 580 x 324.8, the graph 290 x 179.8 at
        // 344.8, five lines from 344 every 39 points, the date 10 above the
        // bottom.
        QFETCH(int, option);
        // The frame sizes are those of the two cameras; with one band only the first shapes the
        // frame.
        const PrintLayout l = pmPrintLayout(QSizeF(600, 800), option, QSize(1920, 1080), QSize(1280, 720));
        const QRectF video = topDown(l.rectVideo);
        QCOMPARE(video.topLeft(), QPointF(10, 10));
        QCOMPARE(video.width(), 580.0);
        QVERIFY(near(video.height(), 324.8));
        // With one band the second video rectangle is the first one again, not an empty rectangle.
        QCOMPARE(l.rectVideo2, l.rectVideo);
        const QRectF graph = topDown(l.rectGSensor);
        QCOMPARE(graph.x(), 300.0);
        QVERIFY(near(graph.y(), 344.8));
        QCOMPARE(graph.width(), 290.0);
        QVERIFY(near(graph.height(), 179.8));
        // Order of the text lines on the page, top to bottom, matching the tops listed next.
        const QList<QRectF> lines { l.rectDirection, l.rectLongitude, l.rectLatitude, l.rectAltitude, l.rectSpeed };
        // Tops are 344 + 39 × i. The lines sit in the left column at x 10, 290 wide, while the
        // graph takes the right column from x 300.
        const QList<qreal> tops { 344, 383, 422, 461, 500 };
        for (int i = 0; i < 5; ++i)
            QCOMPARE(topDown(lines[i]), QRectF(10, tops[i], 290, 20));
        // The date sits in the right column at 800 − 10 − 20 = 770, so it ends at the bottom
        // margin.
        QCOMPARE(topDown(l.rectDate), QRectF(300, 770, 290, 20));
        // y-up: the first frame's lower edge.
        QVERIFY(near(l.rectVideo.y(), 800 - 324.8 - 10));
    }

    void bothCameras()
    {
        // The 256-high band keeps the 16:9 frame: width 455 (y-scale 0.237
        // below x-scale 0.302); the second band, 455 x 270, gives the
        // 1280 x 720 frame a height of 255 (x-scale 0.355 below 0.375).
        const PrintLayout l = pmPrintLayout(QSizeF(600, 800), 3, QSize(1920, 1080), QSize(1280, 720));
        // The first band starts at the 10-point margin and keeps its full 256 height.
        QCOMPARE(topDown(l.rectVideo), QRectF(10, 10, 455, 256));
        // The second band starts at 10 + 256 + 10 = 276, below the first band and a 10-point gap.
        QCOMPARE(topDown(l.rectVideo2), QRectF(10, 276, 455, 255));
        // The graph starts at 276 + 255 + 10 = 541, from the fitted second frame's 255 and not the
        // band's 270. Without frames it would start lower.
        QCOMPARE(topDown(l.rectGSensor).y(), 541.0);
        QCOMPARE(topDown(l.rectDirection).y(), 541.0);
    }

    void bothCamerasWithoutFrames()
    {
        // No frame: no division by its size, the bands stay as they are.
        const PrintLayout l = pmPrintLayout(QSizeF(600, 800), 3, QSize(), QSize());
        // Null frame sizes leave both bands at full width, 580, and at their band heights 256 and
        // 270.
        QCOMPARE(topDown(l.rectVideo), QRectF(10, 10, 580, 256));
        QCOMPARE(topDown(l.rectVideo2), QRectF(10, 276, 580, 270));
    }

    void textLinesFitted()
    {
        PrintLayout l = pmPrintLayout(QSizeF(600, 800), 0, QSize(), QSize());
        // Fitting to a 14-point text height shrinks each info line and centres it in its old
        // 20-point slot.
        pmFitPrintTextLines(l, 14);
        // Centring gives 344 + (20 − 14) / 2 = 347.
        QCOMPARE(topDown(l.rectDirection), QRectF(10, 347, 290, 14)); // centred in 344..364
        QCOMPARE(topDown(l.rectDate), QRectF(300, 770, 290, 20));     // the date keeps its band
        // The right half of a rectangle: x 10 + 290 / 2 = 155, width 145, same top and height.
        QCOMPARE(xMakeHalfRect(QRectF(10, 20, 290, 14)), QRectF(155, 20, 145, 14));
    }

    void texts_data()
    {
        QTest::addColumn<std::optional<GpsData>>("sample");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("expected"); // direction, longitude, latitude, altitude, speed

        // A complete sample that every row below alters in one field.
        GpsData ok;
        ok.fLatitude = 48.85837f;
        ok.fLongitude = 2.294481f;
        ok.fSpeed = 100;
        ok.fDirection = 44.6f;
        ok.dAltitude = 35.27;
        // Direction 44.6 rounds to 45 and is shown with its compass point; altitude 35.27 shows
        // one decimal; latitude and longitude show five.
        QTest::newRow("all known, km/h") << std::optional(ok) << 0
                                         << QStringList { "NE 45°", "2.29448°", "48.85837°", "35.3 m", "100 km/h" };
        // Unit 1 is miles per hour: 100 km/h is about 62.1 mph, shown as 62.
        QTest::newRow("mph") << std::optional(ok) << 1
                             << QStringList { "NE 45°", "2.29448°", "48.85837°", "35.3 m", "62 mph" };
        GpsData noLatitude = ok;
        // A zero latitude makes every line a dash, the altitude and speed included, not just the
        // latitude.
        noLatitude.fLatitude = 0;
        QTest::newRow("latitude 0") << std::optional(noLatitude) << 0 << QStringList { "-", "-", "-", "-", "-" };
        GpsData noLongitude = ok;
        noLongitude.fLongitude = 0;
        // A zero longitude likewise blanks all five lines.
        QTest::newRow("longitude 0") << std::optional(noLongitude) << 0 << QStringList { "-", "-", "-", "-", "-" };
        GpsData high = ok;
        // An altitude of 70000 blanks only the altitude line; the other four still print.
        high.dAltitude = 70000;
        QTest::newRow("altitude 70000") << std::optional(high) << 0
                                        << QStringList { "NE 45°", "2.29448°", "48.85837°", "-", "100 km/h" };
        GpsData carried = ok;
        // Speed and direction at −1 blank direction, position and speed, but the altitude still
        // prints.
        carried.fSpeed = -1;
        carried.fDirection = -1;
        QTest::newRow("position carried over")
            << std::optional(carried) << 1 << QStringList { "-", "-", "-", "35.3 m", "-" };
        // No sample at all gives five dashes.
        QTest::newRow("no sample") << std::optional<GpsData>() << 0 << QStringList { "-", "-", "-", "-", "-" };
    }

    void texts()
    {
        QFETCH(std::optional<GpsData>, sample);
        QFETCH(int, unit);
        QFETCH(QStringList, expected);
        // The degree sign is passed in, and it shows on the direction, longitude and latitude
        // lines.
        const PrintTexts t = pmPrintTexts(sample, unit, QStringLiteral("°"));
        QCOMPARE((QStringList { t.direction, t.longitude, t.latitude, t.altitude, t.speed }), expected);
    }

    void titlesAndDate()
    {
        // A title is its label followed by " :".
        QCOMPARE(pmPrintTitle("Direction"), QString("Direction :"));
        // The date is written as year/month/day with zero-padded fields after the label and " : ".
        QCOMPARE(pmPrintDateLine("Print date", QDate(2015, 3, 7)), QString("Print date : 2015/03/07"));
        // A '%' in the label stays literal and is not read as a placeholder; year 987 is padded to
        // four digits.
        QCOMPARE(pmPrintDateLine("100%2", QDate(987, 12, 31)), QString("100%2 : 0987/12/31"));
    }
};

// No widget is created here, so a core application is enough to run the checks.
QTEST_GUILESS_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
