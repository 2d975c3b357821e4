// The G-sensor panel and the trace graph the controller draws for it.
#include "MapTestSupport.h"
#include "SkinGallery.h"

#include "Utility/AppSettings.h"
#include "Utility/pmDraw.h"
#include "Utility/pmText.h"
#include "map/GSensorView.h"
#include "map/MapController.h"
#include "map/MapFormat.h"
#include "panels/PanelSizes.h"

#include <QPainter>

#include <cmath>

namespace {

QRect panelFrame()
{
    return QRect(0, 0, PanelSizes::kGSensorWidth, PanelSizes::kGSensorHeight);
}

bool near(const QColor &a, const QColor &b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// A text box of the picture fitted to one line, as the panel places it.
QRect fitted(const QRect &box, const QFont &font, int pictureHeight)
{
    QRect r = pmFlipRect(box, pictureHeight);
    pmFitTextLine(r, font, 1);
    return pmFlipRect(r, pictureHeight);
}

QImage emptyGraph()
{
    QImage graph(SensorGraph::kWidth, SensorGraph::kHeight, QImage::Format_ARGB32_Premultiplied);
    graph.fill(Qt::black);
    return graph;
}

} // namespace

class TestGSensor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        AppSettings::saveLanguageId(0);
        AppSettings::saveSkinId(0);
    }

    void construction()
    {
        GSensorView view(panelFrame());
        QCOMPARE(view.pictureSize(), QSize(PanelSizes::kGSensorWidth, PanelSizes::kGSensorHeight));
        QCOMPARE(view.getGensorBitmap().size(), view.pictureSize());
        QCOMPARE(view.indicatorPos(), -1);
        QCOMPARE(view.displayGValue(), 2.0f);
        QCOMPARE(view.motorType(), 0);
        QVERIFY(!view.hasGraphic());
    }

    void axisColoursComeFromTheArrows_data() { addSkinRows("skin"); }

    void axisColoursComeFromTheArrows()
    {
        QFETCH(int, skin);
        AppSettings::saveSkinId(skin);
        GSensorView view(panelFrame());
        const QColor colors[] = { view.getXAxisColor(), view.getYAxisColor(), view.getZAxisColor() };
        const char *names[] = { "arrow_x1.png", "arrow_y1.png", "arrow_z1.png" };
        for (int i = 0; i < 3; ++i) {
            const QImage arrow = pmLoadSkinImage(QLatin1String(names[i]));
            QVERIFY(!arrow.isNull());
            QCOMPARE(colors[i].rgb(), arrow.pixelColor(arrow.width() / 2, arrow.height() / 2).rgb());
        }
        QVERIFY(colors[0] != colors[1] && colors[1] != colors[2] && colors[0] != colors[2]);
        AppSettings::saveSkinId(0);
    }

    void values_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QStringList>("arrows");
        QTest::addColumn<QList<QPoint>>("arrowPoints");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<QRect>>("boxes");
        QTest::newRow("X negative") << QList<int> { -512, 0, 0 } << QStringList { "arrow_x2.png" }
                                    << QList<QPoint> { { 210, 105 } } << QStringList { "-0.512" }
                                    << QList<QRect> { { 232, 92, 48, 14 } };
        QTest::newRow("all three") << QList<int> { 40, 250, -1500 }
                                   << QStringList { "arrow_x1.png", "arrow_y1.png", "arrow_z2.png" }
                                   << QList<QPoint> { { 114, 168 }, { 210, 169 }, { 162, 170 } }
                                   << QStringList { "0.040", "0.250", "-1.500" }
                                   << QList<QRect> { { 64, 182, 48, 14 }, { 232, 182, 48, 14 }, { 146, 196, 48, 14 } };
        QTest::newRow("Y and Z the other way")
            << QList<int> { 0, -1, 3 } << QStringList { "arrow_y2.png", "arrow_z1.png" }
            << QList<QPoint> { { 107, 104 }, { 162, 90 } } << QStringList { "-0.001", "0.003" }
            << QList<QRect> { { 58, 94, 48, 14 }, { 146, 74, 48, 14 } };
        QTest::newRow("zero draws nothing")
            << QList<int> { 0, 0, 0 } << QStringList {} << QList<QPoint> {} << QStringList {} << QList<QRect> {};
    }

    void values()
    {
        QFETCH(QList<int>, values);
        QFETCH(QStringList, arrows);
        QFETCH(QList<QPoint>, arrowPoints);
        QFETCH(QStringList, texts);
        QFETCH(QList<QRect>, boxes);
        GSensorView view(panelFrame());
        view.setGensorGraphic(emptyGraph(), 1, 2.0f);
        const PaintList list = view.pictureList(values[0], values[1], values[2]);
        QStringList drawnArrows;
        QStringList drawnTexts;
        for (const PaintOp &op : list.ops()) {
            if (op.name.startsWith(QLatin1String("arrow_")))
                drawnArrows << op.name;
            if (op.kind == PaintOp::Kind::Text)
                drawnTexts << op.name;
        }
        QCOMPARE(drawnArrows, arrows);
        QCOMPARE(drawnTexts, texts);
        const QColor axisColors[] = { view.getXAxisColor(), view.getYAxisColor(), view.getZAxisColor() };
        for (int i = 0; i < arrows.size(); ++i) {
            const PaintOp arrow = list.find(arrows[i]).first();
            QCOMPARE(arrow.rect.topLeft(), arrowPoints[i]);
            const PaintOp text = list.find(texts[i]).first();
            QCOMPARE(text.rect, fitted(boxes[i], text.font, view.pictureSize().height()));
            const int axis = arrows[i][6].unicode() - 'x';
            QCOMPARE(text.color, axisColors[axis]);
        }
    }

    void background_data()
    {
        QTest::addColumn<int>("motorType");
        QTest::addColumn<QString>("base");
        QTest::newRow("none") << 0 << "G-Sensor Screen_default_d.png";
        QTest::newRow("ordinary") << 1 << "G-Sensor Screen_bg.png";
        QTest::newRow("B recordings") << 2 << "G-Sensor Screen_default.png";
    }

    void background()
    {
        QFETCH(int, motorType);
        QFETCH(QString, base);
        GSensorView view(panelFrame());
        view.setGensorGraphic(emptyGraph(), motorType, 1.2f);
        const PaintList list = view.backgroundList();
        QCOMPARE(list.ops().first().name, base);
        const int h = view.pictureSize().height();
        const struct {
            const char *text;
            QRect box;
        } labels[] = { { "1.2G", { 0, 5, 46, 16 } }, { "0.0", { 0, 28, 46, 16 } }, { "-1.2G", { 0, 50, 46, 16 } } };
        for (const auto &label : labels) {
            const QList<PaintOp> ops = list.find(QLatin1String(label.text));
            QCOMPARE(ops.size(), 1);
            QCOMPARE(ops[0].rect, fitted(label.box, ops[0].font, h));
            QCOMPARE(ops[0].color, QColor(Qt::white));
        }
        const QColor colors[] = { view.getXAxisColor(), view.getYAxisColor(), view.getZAxisColor() };
        const char *letters[] = { "X", "Y", "Z" };
        int fills = 0;
        for (const PaintOp &op : list.ops()) {
            if (op.kind != PaintOp::Kind::Fill)
                continue;
            QCOMPARE(op.rect, QRect(302, 10 + 20 * fills, 10, 10));
            QCOMPARE(op.color, colors[fills]);
            ++fills;
        }
        QCOMPARE(fills, 3);
        for (int i = 0; i < 3; ++i) {
            const PaintOp letter = list.find(QLatin1String(letters[i])).first();
            QCOMPARE(letter.color, colors[i]);
            QCOMPARE(letter.rect, fitted(QRect(317, 10 + 20 * i, 10, 10), letter.font, h));
        }
    }

    void noDataPlaceholders_data()
    {
        QTest::addColumn<int>("motorType");
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("none") << 0 << "default unknown";
        QTest::newRow("ordinary") << 1 << "disable";
        QTest::newRow("B recordings") << 2 << "disable moto";
    }

    void noDataPlaceholders()
    {
        QFETCH(int, motorType);
        QFETCH(QString, placeholder);
        GSensorView view(panelFrame());
        view.setGensorGraphic(QImage(), motorType, 0);
        QVERIFY(!view.hasGraphic());
        QCOMPARE(view.pictureList(0, 0, 0).find(placeholder).size(), 1);
        // No marker and no values while there is no graph.
        const QImage before = view.getGensorBitmap();
        view.drawIndicator(100, 500, 500, 500);
        QCOMPARE(view.getGensorBitmap(), before);
    }

    void noDataTextFollowsTheLanguage()
    {
        const auto placeholderPicture = [] {
            GSensorView view(panelFrame());
            view.setGensorGraphic(QImage(), 2, 0);
            return view.getGensorBitmap();
        };
        const QImage base = pmLoadSkinImage(QStringLiteral("G-Sensor Screen_default_d.png"));
        QVERIFY(!base.isNull());
        QVERIFY(GSensorView::xCombineBitmapWithText(base, QStringLiteral("No data")) != base);
        const QImage english = placeholderPicture();
        AppSettings::saveLanguageId(7);
        const QImage french = placeholderPicture();
        AppSettings::saveLanguageId(0);
        QVERIFY(french != english);
        QCOMPARE(placeholderPicture(), english);
        QVERIFY(GSensorView::xCombineBitmapWithText(QImage(), QStringLiteral("x")).isNull());
    }

    void indicator()
    {
        GSensorView view(panelFrame());
        view.setGensorGraphic(emptyGraph(), 1, 2.0f);
        view.createGensorBitmap(0, 0, 0);
        const QImage plain = view.getGensorBitmap();
        view.drawIndicator(10.7, 0, 0, 0);
        QCOMPARE(view.indicatorPos(), 61);
        const QImage marked = view.getGensorBitmap();
        for (int y = 0; y < marked.height(); ++y) {
            for (int x = 55; x < 70; ++x) {
                const bool onMarker = x == 61 && y >= 3 && y <= 65;
                if (onMarker)
                    QCOMPARE(marked.pixel(x, y), qRgb(255, 255, 255));
                else if (marked.pixel(x, y) != plain.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("changed at %1, %2").arg(x).arg(y)));
            }
        }
    }

    void skinChangeDropsTheGraph()
    {
        GSensorView view(panelFrame());
        view.setGensorGraphic(emptyGraph(), 1, 1.5f);
        QVERIFY(view.hasGraphic());
        const QColor before = view.getXAxisColor();
        AppSettings::saveSkinId(1);
        view.loadSkinBitmap();
        AppSettings::saveSkinId(0);
        QVERIFY(!view.hasGraphic());
        QVERIFY(view.getXAxisColor() != before);
        QCOMPARE(view.pictureList(0, 0, 0).find(QStringLiteral("disable")).size(), 1);
    }

    // ---- Trace graph -----------------------------------------------------------

    void traceWithoutData()
    {
        GSensorView view(panelFrame());
        MapController controller(
            nullptr, &view, [] { return 0.0; }, [] { return 0.0; });
        QCOMPARE(controller.xCreateSensorGraphic(-1), 0.0f);
        QVERIFY(controller.sensorBitmap().isNull());
        GpsList list;
        fillList(list, { { 1, 2, 0, 0, 0, 0.5f } }, true, false);
        controller.setGpsList(&list);
        QCOMPARE(controller.xCreateSensorGraphic(-1), 0.0f);
        QVERIFY(controller.sensorBitmap().isNull());

        // One sample: the grid alone, full scale 2.
        fillList(list, { { 1, 2, 0, 0, 0, 0.5f } });
        QCOMPARE(controller.xCreateSensorGraphic(-1), 2.0f);
        QImage grid(SensorGraph::kWidth, SensorGraph::kHeight, QImage::Format_ARGB32_Premultiplied);
        grid.fill(Qt::transparent);
        QPainter(&grid).drawImage(0, 0, pmLoadAppImage(QStringLiteral("GSensorGraphic.png")));
        QCOMPARE(controller.sensorBitmap(), grid);
    }

    void traceScaleAndEventMark()
    {
        GSensorView view(panelFrame());
        MapController controller(
            nullptr, &view, [] { return 0.0; }, [] { return 0.0; });
        QList<TrackPoint> points;
        for (int i = 0; i < 100; ++i)
            points.append({ 1, 2, 0, 0, 0, 0.6f, i == 0 ? -1.2f : 0.0f, i == 1 ? 0.8f : 0.0f });
        GpsList list;
        fillList(list, points);
        controller.setGpsList(&list);
        QCOMPARE(controller.xCreateSensorGraphic(30), 1.2f);
        const QImage graph = controller.sensorBitmap();
        QCOMPARE(graph.size(), QSize(238, 63));
        // 0.6 G of 1.2 full scale: 15 above the centre line (row 31 from the
        // bottom, image row 62 - 46).
        QVERIFY(near(graph.pixelColor(150, 62 - 46), view.getXAxisColor()));
        QVERIFY(near(graph.pixelColor(150, 62 - 31), view.getZAxisColor()));
        // The event mark at 238 / 100 × 30 = 71.4.
        QCOMPARE(graph.pixelColor(71, 0), QColor(Qt::red));
        QCOMPARE(graph.pixelColor(71, 62), QColor(Qt::red));
        QVERIFY(graph.pixelColor(70, 0) != QColor(Qt::red));
        QVERIFY(graph.pixelColor(72, 0) != QColor(Qt::red));

        // Installed in the panel, the labels follow the full scale.
        view.setGensorGraphic(graph, 1, 1.2f);
        QCOMPARE(view.backgroundList().find(QStringLiteral("1.2G")).size(), 1);
    }

    void traceAllZero()
    {
        GSensorView view(panelFrame());
        MapController controller(
            nullptr, &view, [] { return 0.0; }, [] { return 0.0; });
        GpsList list;
        fillList(list, QList<TrackPoint>(10, TrackPoint { 1, 2 }));
        controller.setGpsList(&list);
        QCOMPARE(controller.xCreateSensorGraphic(-1), 0.0f);
        QVERIFY(!controller.sensorBitmap().isNull());
        QVERIFY(near(controller.sensorBitmap().pixelColor(100, 31), view.getZAxisColor()));
        view.setGensorGraphic(controller.sensorBitmap(), 1, 0.0f);
        QCOMPARE(view.backgroundList().find(QStringLiteral("0.0G")).size(), 1);
        QCOMPARE(view.backgroundList().find(QStringLiteral("-0.0G")).size(), 1);
        QCOMPARE(controller.getGSensorBitmap(), view.getGensorBitmap());
    }
    void renderPngs_data() { addSkinRows("skin"); }

    // Pictures for a person to look at (not compared).
    void renderPngs()
    {
        QFETCH(int, skin);
        const CurrentSkin current(skin);
        const QString dir = madeFolder(QStringLiteral(VELOMO_PNG_DIR));
        GSensorView view(panelFrame());
        MapController controller(
            nullptr, &view, [] { return 0.0; }, [] { return 0.0; });
        GpsList list;
        QList<TrackPoint> points;
        for (int i = 0; i < 300; ++i) {
            const float t = float(i);
            const float bump = i > 140 && i < 150 ? -1.1f : 0.0f;
            points.append({ 1, 2, 0, 0, 0, 0.25f * std::sin(t / 9) + bump, 0.15f * std::cos(t / 13),
                            0.9f + 0.05f * std::sin(t) });
        }
        fillList(list, points);
        controller.setGpsList(&list);
        const float scale = controller.xCreateSensorGraphic(145);
        view.setGensorGraphic(controller.sensorBitmap(), 1, scale);
        view.drawIndicator(120, -512, 250, 1020);
        QVERIFY(view.getGensorBitmap().save(QStringLiteral("%1/gsensor_skin%2.png").arg(dir).arg(skin + 1)));
        for (int type = 0; type < 3; ++type) {
            view.setGensorGraphic(QImage(), type, 0);
            QVERIFY(view.getGensorBitmap().save(
                QStringLiteral("%1/gsensor_nodata_type%2_skin%3.png").arg(dir).arg(type).arg(skin + 1)));
        }
    }
};

VELOMO_MAP_TEST_MAIN(TestGSensor)
#include "tst_gsensor.moc"
