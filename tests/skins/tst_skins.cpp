// Skin images (names, sizes, light and dark rules, axis colours, states),
// the skin lookup and the drawing helpers.
#include "SkinCatalog.h"
#include "TestSettings.h"
#include "Utility/AppSettings.h"
#include "Utility/pmDraw.h"
#include "Utility/pmSettings.h"
#include "Utility/pmText.h"
#include "panels/PanelSizes.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Builds the resource path from the ":/skins/" root, the skin's prefix and the file name. A
// missing resource gives a null QImage of size 0x0. The checks below treat that as a failure,
// either directly or because 0x0 misses every size range.
QImage skinImage(int skin, const QString &name)
{
    return QImage(QStringLiteral(":/skins/") + SkinCatalog::skinPrefix(skin) + name);
}

// Converts each sRGB channel to linear light: values up to 0.03928 are divided by 12.92, larger
// ones go through the 2.4 power curve. It then weights green most and blue least, so black gives 0
// and white gives 1.
double luminance(const QColor &c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Each luminance is offset by 0.05 and the lighter is divided by the darker, so the order of the
// arguments does not matter. The ratio runs from 1 for equal colours to 21 for black against white
// (1.05 / 0.05). The thresholds used below are 3, 4.5 and 7.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour of a pixel as seen over black (images are drawn over the
// black-filled panels or opaque strips).
QColor seen(const QImage &image, int x, int y)
{
    // Multiplying each channel by alpha is the same as compositing over black. A half-transparent
    // white pixel reads as (0.5, 0.5, 0.5), and a fully transparent one reads as black.
    const QColor c = image.pixelColor(x, y);
    return QColor::fromRgbF(c.redF() * c.alphaF(), c.greenF() * c.alphaF(), c.blueF() * c.alphaF());
}

// Every image the program names: four-state buttons, three-state buttons,
// the category buttons and single images.
QStringList namedImages()
{
    // Each stem in the first list gets four names, with the suffix placed before the extension.
    // For example, "button_play" gives button_play.png, button_play_d.png, button_play_f.png and
    // button_play_g.png. The 28 stems give 112 names.
    QStringList names;
    for (const char *stem : { "button_previous",      "button_next",
                              "button_play",          "button_pause",
                              "button_playback1",     "button_playback1.5",
                              "button_playback2",     "button_playback",
                              "button_playback1-2",   "icon_volume_on",
                              "icon_volume_off",      "button_full",
                              "button_full1",         "button_open",
                              "button_print",         "button_backup",
                              "button_capture",       "button_settings",
                              "button_window_switch", "button_calendar_back",
                              "button_calendar_next", "button_calendar",
                              "button_enter",         "button_bar_up",
                              "button_bar_down",      "slider",
                              "button_full_map",      "button_full1_map" })
        for (const char *suffix : { "", "_d", "_f", "_g" })
            names << QString::fromLatin1(stem) + suffix + ".png";
    // These stems have only three variants, with no "_g" file, so seven stems give 21 names.
    for (const char *stem : { "button_google_map", "km_map", "km_gps", "gps_link", "button_print_camera1",
                              "button_print_camera2", "button_print_camera12" })
        for (const char *suffix : { "", "_d", "_f" })
            names << QString::fromLatin1(stem) + suffix + ".png";
    // The list-type icons come in two variants, "_n" and "_s", giving eight names.
    for (const char *stem : { "ic_list_event", "ic_list_normal", "ic_list_parking", "ic_list_manual" })
        for (const char *suffix : { "_n", "_s" })
            names << QString::fromLatin1(stem) + suffix + ".png";
    // These names already carry their extension and are added as given. One of them is a .bmp, so
    // not every skin image is a PNG.
    for (const char *name : { "playbar_background.png",
                              "track_bar_bg.png",
                              "track_bar_full.png",
                              "volume_bg.png",
                              "volume_full.png",
                              "volume_button.png",
                              "icon_m1.png",
                              "toolbar_background.png",
                              "calendar_background.png",
                              "calendar_pic_d.png",
                              "icon_calendar_black.png",
                              "icon_calendar_white.png",
                              "enter_calendar.png",
                              "calendar_list_bg_1.png",
                              "calendar_list_bg_2.png",
                              "calendar_list_d.png",
                              "scrollbar_background.png",
                              "bg_calendar_title.png",
                              "list_bg_1.png",
                              "list_bg_2.png",
                              "list_d.png",
                              "icon_play.png",
                              "icon_event.png",
                              "icon_parking.png",
                              "bg_map.png",
                              "bg_map_info.bmp",
                              "gps_panel_bg.png",
                              "map_disable.png",
                              "map_no_gps.png",
                              "G-Sensor Screen_bg.png",
                              "G-Sensor Screen_default.png",
                              "G-Sensor Screen_default_d.png",
                              "G-Sensor Screen_disable.png",
                              "arrow_x1.png",
                              "arrow_x2.png",
                              "arrow_y1.png",
                              "arrow_y2.png",
                              "arrow_z1.png",
                              "arrow_z2.png" })
        names << QString::fromLatin1(name);
    // Ten digit images, "ovl_speedno_0.png" through "ovl_speedno_9.png", are composed from the
    // loop counter.
    for (int digit = 0; digit <= 9; ++digit)
        names << QStringLiteral("ovl_speedno_%1.png").arg(digit);
    return names;
}

} // namespace

// QtTest runs init before every slot below, so each test starts from the same stored skin and
// language whatever the previous test changed.
class TestSkins : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The test setting is cleared first so that the saves that follow write into an empty
        // store. Skin 0 and language 0 then make the unsuffixed lookups in later tests resolve to
        // the first skin and the English table.
        removeTestSetting();
        AppSettings::saveSkinId(0);
        AppSettings::saveLanguageId(0);
    }

    void everyNamedImageExistsInEverySkin()
    {
        // Every name from namedImages must load in each of the skinCount skins. The failure
        // message carries prefix plus name, so the one missing file is identified.
        for (int skin = 0; skin < SkinCatalog::skinCount; ++skin)
            for (const QString &name : namedImages())
                QVERIFY2(!skinImage(skin, name).isNull(), qPrintable(SkinCatalog::skinPrefix(skin) + name));
        // Application images are loaded through pmLoadAppImage rather than the skin path.
        // "G-Sensor Screen_disable.png" therefore has to exist both as a skin image in each skin
        // and as an application image.
        for (const char *name : { "icon_logo.png", "G-Sensor Screen_disable.png", "GSensorGraphic.png" })
            QVERIFY2(!pmLoadAppImage(name).isNull(), name);
    }

    void everyImageHasItsDocumentedSize()
    {
        // For every catalog entry, all of its file names (every state of a button) must match the
        // entry's width and height in each skin. This lets any state be swapped in without
        // changing the layout.
        for (int skin = 0; skin < SkinCatalog::skinCount; ++skin)
            for (const SkinCatalog::Entry &e : SkinCatalog::skinEntries())
                for (const QString &name : SkinCatalog::fileNames(e))
                    QVERIFY2(skinImage(skin, name).size() == QSize(e.width, e.height),
                             qPrintable(SkinCatalog::skinPrefix(skin) + name));
        // For application entries only the first file name of each entry is checked, loaded once
        // through pmLoadAppImage.
        for (const SkinCatalog::Entry &e : SkinCatalog::appEntries())
            QCOMPARE(pmLoadAppImage(SkinCatalog::fileNames(e).first()).size(), QSize(e.width, e.height));
    }

    // Sizes the panels' geometry depends on.
    void sizesFitTheGeometry_data()
    {
        // Each row gives a file name and inclusive width and height ranges. The rows added through
        // exact have min equal to max.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("minW");
        QTest::addColumn<int>("maxW");
        QTest::addColumn<int>("minH");
        QTest::addColumn<int>("maxH");
        // Names the row after the file and repeats each dimension as both bounds. For example,
        // exact("gps_link.png", 40, 40) requires exactly 40x40.
        auto exact = [](const char *name, int w, int h) { QTest::newRow(name) << QString(name) << w << w << h << h; };
        exact("button_play.png", 40, 44);
        exact("button_playback1-2_g.png", 40, 44);
        exact("button_open.png", 45, 30);
        exact("button_settings.png", 45, 45);
        exact("track_bar_bg.png", 260, 44);
        exact("track_bar_full.png", 260, 44);
        exact("volume_bg.png", 70, 44);
        exact("volume_button.png", 22, 44);
        exact("ic_list_event_s.png", 20, 20);
        exact("button_calendar_back.png", 30, 30);
        exact("button_calendar.png", 85, 30);
        exact("enter_calendar.png", 67, 27);
        // The panel backgrounds take their sizes from the PanelSizes constants, so the images and
        // the panel geometry are kept equal.
        exact("calendar_background.png", PanelSizes::kCalendarWidth, PanelSizes::kCalendarHeight);
        exact("calendar_pic_d.png", 41, 31);
        exact("icon_calendar_black.png", 41, 31);
        exact("calendar_list_bg_1.png", 51, 18);
        exact("calendar_list_d.png", 51, 18);
        exact("list_bg_1.png", 275, 46);
        exact("list_bg_2.png", 275, 46);
        exact("list_d.png", 275, 46);
        exact("bg_calendar_title.png", 291, 31);
        exact("button_full_map.png", 30, 20);
        exact("button_google_map.png", 30, 20);
        exact("km_map.png", 40, 20);
        exact("gps_link.png", 40, 40);
        exact("km_gps.png", 70, 25);
        exact("button_print_camera12_d.png", 76, 35);
        exact("gps_panel_bg.png", PanelSizes::kMapWidth, PanelSizes::kMapHeight);
        exact("G-Sensor Screen_disable.png", PanelSizes::kGSensorWidth, PanelSizes::kGSensorHeight);
        exact("G-Sensor Screen_bg.png", PanelSizes::kGSensorWidth, PanelSizes::kGSensorHeight);
        // The scroll bar pieces are fixed at 16 pixels wide with an open height from 1 to 999. The
        // track must be at least 18 tall.
        QTest::newRow("scroll arrow") << "button_bar_up.png" << 16 << 16 << 1 << 999;
        QTest::newRow("scroll thumb") << "slider.png" << 16 << 16 << 1 << 999;
        QTest::newRow("scroll track") << "scrollbar_background.png" << 16 << 16 << 18 << 999;
        // For the icons only upper bounds matter. A minimum of 1 still rejects a null image, whose
        // size is 0x0.
        QTest::newRow("play mark") << "icon_play.png" << 1 << 26 << 1 << 46;
        QTest::newRow("event icon") << "icon_event.png" << 1 << 37 << 1 << 46;
        QTest::newRow("parking icon") << "icon_parking.png" << 1 << 37 << 1 << 46;
        QTest::newRow("speed digit") << "ovl_speedno_8.png" << 1 << 60 << 1 << 85;
        QTest::newRow("event mark") << "icon_m1.png" << 1 << 22 << 1 << 18;
    }
    void sizesFitTheGeometry()
    {
        QFETCH(QString, name);
        QFETCH(int, minW);
        QFETCH(int, maxW);
        QFETCH(int, minH);
        QFETCH(int, maxH);
        // The same range applies to every skin. The message reports name, skin and the actual WxH
        // so that an out-of-range image can be found.
        for (int skin = 0; skin < SkinCatalog::skinCount; ++skin) {
            const QSize size = skinImage(skin, name).size();
            QVERIFY2(size.width() >= minW && size.width() <= maxW && size.height() >= minH && size.height() <= maxH,
                     qPrintable(
                         QStringLiteral("%1 skin %2: %3x%4").arg(name).arg(skin).arg(size.width()).arg(size.height())));
        }
    }

    void timeThumbTravelsTheWidthOfTheSensorTrace()
    {
        // The travel is the track bar width minus the volume_button width. With the 260 and 22
        // required above this is 238 pixels, which must equal the width of the application's
        // GSensorGraphic.png.
        const int travel = skinImage(0, "track_bar_bg.png").width() - skinImage(0, "volume_button.png").width();
        QCOMPARE(travel, pmLoadAppImage("GSensorGraphic.png").width());
        // Marker x in the window = G-sensor panel x + 51 + thumb position;
        // thumb centre = play bar width - 304 + position + 11.
        QCOMPARE(-304 + 11, -PanelSizes::kGSensorWidth + 51);
    }

    void listRowsAreDarkOrLightBySkin()
    {
        for (int skin = 0; skin < SkinCatalog::skinCount; ++skin) {
            // Skins 0 and 3 draw row text in white and skins 1 and 2 in black. The row background
            // is judged by its centre pixel as seen over black and must reach a 7:1 ratio against
            // that text colour.
            const QColor text = (skin == 0 || skin == 3) ? QColor(Qt::white) : QColor(Qt::black);
            for (const char *name :
                 { "list_bg_1.png", "list_bg_2.png", "calendar_list_bg_1.png", "calendar_list_bg_2.png" }) {
                const QImage row = skinImage(skin, name);
                const QColor c = seen(row, row.width() / 2, row.height() / 2);
                QVERIFY2(contrast(c, text) >= 7, qPrintable(QStringLiteral("%1 skin %2").arg(name).arg(skin)));
            }
            // Selected rows are light everywhere: their text is black.
            for (const char *name : { "list_d.png", "calendar_list_d.png" }) {
                // The selected-row images are checked the same way, but always against black.
                const QImage row = skinImage(skin, name);
                QVERIFY2(contrast(seen(row, row.width() / 2, row.height() / 2), Qt::black) >= 7, name);
            }
        }
    }

    void fixedTextColoursReadOnTheirBackgrounds()
    {
        for (int skin = 0; skin < SkinCatalog::skinCount; ++skin) {
            // Each check below samples a single pixel at fixed coordinates in one image. The label
            // carries the skin number so that a failure names both the area and the skin.
            const QString where = QStringLiteral(" skin %1").arg(skin);
            // White texts: play bar times, information bar, dashboard values,
            // G-sensor range labels, unit button titles.
            const QImage bar = skinImage(skin, "playbar_background.png");
            // Most white texts need 7:1. The unit button only needs 4.5:1, and the dashboard
            // labels and calendar band labels further down need 3:1.
            QVERIFY2(contrast(seen(bar, 5, 22), Qt::white) >= 7, qPrintable("play bar" + where));
            const QImage info = skinImage(skin, "bg_map.png");
            QVERIFY2(contrast(seen(info, 5, 10), Qt::white) >= 7, qPrintable("info bar" + where));
            const QImage dash = skinImage(skin, "gps_panel_bg.png");
            QVERIFY2(contrast(seen(dash, 85, 212 - 151 - 16), Qt::white) >= 7, qPrintable("dashboard" + where));
            const QImage sensor = skinImage(skin, "G-Sensor Screen_bg.png");
            QVERIFY2(contrast(seen(sensor, 23, 13), Qt::white) >= 7, qPrintable("range labels" + where));
            const QImage unit = skinImage(skin, "km_gps.png");
            QVERIFY2(contrast(seen(unit, 35, 12), Qt::white) >= 4.5, qPrintable("unit button" + where));
            // Dashboard labels in the skin's label colour.
            static const QColor labels[] = { { 181, 160, 113 }, { 155, 198, 56 }, { 160, 127, 73 }, { 39, 182, 233 } };
            // There is one label colour per skin id 0..3, picked by the loop's skin index.
            QVERIFY2(contrast(seen(dash, 60, 212 - 93 - 8), labels[skin]) >= 3, qPrintable("labels" + where));
            // Calendar: black day numbers on the grid and on the selection,
            // week labels on their band, the combo field's black text.
            const QImage cal = skinImage(skin, "calendar_background.png");
            // The sample x is 2 + 41 * 3 + 20 = 145, which is 20 pixels into the fourth
            // 41-pixel-wide cell (41 matches calendar_pic_d.png's width). The y is 44 + 15 = 59,
            // and the pixel must read black text at 7:1.
            QVERIFY2(contrast(seen(cal, 2 + 41 * 3 + 20, 44 + 15), Qt::black) >= 7, qPrintable("grid" + where));
            QVERIFY2(contrast(seen(cal, 2 + 41 * 3 + 20, 37), QColor(172, 171, 171)) >= 3,
                     qPrintable("weekday" + where));
            // The first band cell (x = 22) and the seventh (x = 2 + 246 + 20 = 268) at y 37 are
            // checked against a darker label colour than the weekday cells in between.
            QVERIFY2(contrast(seen(cal, 2 + 20, 37), QColor(85, 77, 75)) >= 3, qPrintable("Sunday" + where));
            QVERIFY2(contrast(seen(cal, 2 + 41 * 6 + 20, 37), QColor(85, 77, 75)) >= 3, qPrintable("Saturday" + where));
            const QImage sel = skinImage(skin, "calendar_pic_d.png");
            QVERIFY2(contrast(seen(sel, 20, 12), Qt::black) >= 4.5, qPrintable("selected day" + where));
            // The recording marks read where they are drawn: white on the
            // selection's band, black on the grid.
            QVERIFY2(contrast(seen(sel, 20, 31 - 3), Qt::white) >= 3, qPrintable("white mark" + where));
            const QImage combo = skinImage(skin, "enter_calendar.png");
            QVERIFY2(contrast(seen(combo, 20, 13), Qt::black) >= 7, qPrintable("combo" + where));
            const QImage mark = skinImage(skin, "icon_calendar_black.png");
            // The black mark pixel must be fully opaque, so its raw colour is exactly what gets
            // drawn. It is then compared with the calendar grid one cell to the right (x = 2 + 20
            // + 41 = 63), at y 70.
            QVERIFY(mark.pixelColor(20, 31 - 5).alpha() == 255);
            QVERIFY(contrast(mark.pixelColor(20, 31 - 5), seen(cal, 2 + 20 + 41, 44 + 26)) >= 4.5);
            // The mode button's title: white on skins 0 and 3, black on 1 and 2.
            const QImage mode = skinImage(skin, "button_calendar.png");
            // This uses the same skin split as the list rows: white titles on skins 0 and 3, black
            // on 1 and 2.
            const QColor modeTitle = (skin == 0 || skin == 3) ? QColor(Qt::white) : QColor(Qt::black);
            // The title's background combines two images. Each channel is the button pixel at (42,
            // 15) plus the calendar pixel under it at x = 202 + 42 = 244, scaled by (1 - button
            // alpha). The title is judged against that combined colour.
            QColor behind = seen(cal, 202 + 42, 15);
            const QColor plate = mode.pixelColor(42, 15);
            behind = QColor::fromRgbF(plate.redF() + behind.redF() * (1 - plate.alphaF()),
                                      plate.greenF() + behind.greenF() * (1 - plate.alphaF()),
                                      plate.blueF() + behind.blueF() * (1 - plate.alphaF()));
            QVERIFY2(contrast(behind, modeTitle) >= 4.5, qPrintable("mode button" + where));
        }
    }

    // Texts drawn into fixed rectangles fit them in every language.
    void textsFitTheirControls_data()
    {
        // Each row gives a text id, a pixel font size and the usable width. The width is written
        // as control width minus margin, for example 85 - 8 = 77 for the 85-pixel mode button.
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("width");
        QTest::newRow("mode button: all") << "IDS_ALL" << 14 << 85 - 8;
        QTest::newRow("mode button: calendar") << "IDS_CALENDAR" << 14 << 85 - 8;
        // Seven rows, IDS_WEEK_1 to IDS_WEEK_7, are generated. Each must fit 41 - 4 = 37 pixels at
        // size 12.
        for (int day = 1; day <= 7; ++day)
            QTest::newRow(qPrintable(QStringLiteral("week day %1").arg(day)))
                << QStringLiteral("IDS_WEEK_%1").arg(day) << 12 << 41 - 4;
        for (const char *id : { "IDS_DIRECTION", "IDS_ALTITUDE", "IDS_LATITUDE", "IDS_LONGITUDE", "IDS_SPEED" })
            QTest::newRow(id) << id << 12 << 130 - 4;
        // The no-GPS message must fit 346 - 20 = 326 pixels at size 16.
        QTest::newRow("no GPS data") << "IDS_ERR_NO_GPS_DATA" << 16 << 346 - 20;
    }
    void textsFitTheirControls()
    {
        QFETCH(QString, id);
        QFETCH(int, size);
        QFETCH(int, width);
        // Languages 0, 7 and 12 are the ones pmIsSupportedLanguage accepts in the text tests.
        // Saving each one before the lookup makes pmLoadString read from that language's table.
        for (int language : { 0, 7, 12 }) {
            AppSettings::saveLanguageId(language);
            const QString text = pmLoadString(id);
            // pmGetTextWidth adds one to the advance before truncating (see textWidth), so this
            // bound already includes that extra pixel.
            QVERIFY2(pmGetTextWidth(pmFont(size), text) <= width, qPrintable(text));
        }
    }

    void infoTileIsABitmap()
    {
        // This opens the first skin's info tile by its full resource name and requires
        // QImageReader to report the bmp format for it.
        QImageReader reader(":/skins/skin_01_bg_map_info.bmp");
        QCOMPARE(reader.format(), QByteArray("bmp"));
    }

    void arrowCentresGiveDistinctAxisColours()
    {
        for (int skin = 0; skin < SkinCatalog::skinCount; ++skin) {
            QList<QColor> colours;
            for (const char *name : { "arrow_x1.png", "arrow_y1.png", "arrow_z1.png" }) {
                const QImage arrow = skinImage(skin, name);
                // The centre pixel is at the truncated half of each dimension; for example, a
                // width of 15 gives x 7.
                const QColor c = arrow.pixelColor(int(arrow.width() * 0.5), int(arrow.height() * 0.5));
                QCOMPARE(c.alpha(), 255);
                // Each centre colour must be opaque and reach 3:1 against the G-sensor background
                // pixel at (300, 150) as seen over black.
                QVERIFY2(contrast(c, seen(skinImage(skin, "G-Sensor Screen_bg.png"), 300, 150)) >= 3, name);
                colours << c;
            }
            // The three comparisons cover every pair, so the x, y and z arrows all have different
            // centre colours.
            QVERIFY(colours[0] != colours[1] && colours[1] != colours[2] && colours[0] != colours[2]);
        }
    }

    void buttonStatesLookDifferent()
    {
        for (const SkinCatalog::Entry &e : SkinCatalog::skinEntries()) {
            const QStringList names = SkinCatalog::fileNames(e);
            // Entries with a single file have no states to compare.
            if (names.size() < 2)
                continue;
            // Every pair of state files is compared in each skin. Four states give 6 pairs and
            // three give 3, so no two states of a button may have identical image data.
            for (int skin = 0; skin < SkinCatalog::skinCount; ++skin)
                for (int a = 0; a < names.size(); ++a)
                    for (int b = a + 1; b < names.size(); ++b)
                        QVERIFY2(skinImage(skin, names[a]) != skinImage(skin, names[b]),
                                 qPrintable(names[a] + " / " + names[b]));
        }
    }

    void lookupUsesTheCurrentSkin()
    {
        // The resource numbers are the skin ids plus one: skin 0 maps to "skin_01_" and skin 3 to
        // "skin_04_".
        QCOMPARE(pmSkinResourceName(0, "button_play.png"), QString(":/skins/skin_01_button_play.png"));
        QCOMPARE(pmSkinResourceName(3, "button_play.png"), QString(":/skins/skin_04_button_play.png"));
        AppSettings::saveSkinId(2);
        const QImage slider = pmLoadSkinImage("slider.png");
        QVERIFY(!slider.isNull());
        // Both sides are converted to ARGB32, so a difference in stored pixel format alone does
        // not fail the comparison.
        QCOMPARE(slider.convertToFormat(QImage::Format_ARGB32),
                 QImage(":/skins/skin_03_slider.png").convertToFormat(QImage::Format_ARGB32));
        // Loading a different name gives a different image, so the lookup really uses the name and
        // not just the skin.
        QVERIFY(slider != pmLoadSkinImage("button_play.png"));
        // A stored skin id outside 0..3 is read as the first skin, and the
        // stored value is left alone.
        for (const int stored : { 7, -1, 4 }) {
            pmSetSettingInt("SKIN_ID", stored);
            QCOMPARE(AppSettings::getSkinId(), 0);
            QCOMPARE(AppSettings::currentSkinId(), 0);
            QCOMPARE(pmLoadSkinImage("slider.png").convertToFormat(QImage::Format_ARGB32),
                     QImage(":/skins/skin_01_slider.png").convertToFormat(QImage::Format_ARGB32));
            // The fallback happens only on reading. The raw stored value survives unchanged.
            QCOMPARE(pmGetSettingInt("SKIN_ID", 0), stored);
        }
        AppSettings::saveSkinId(1);
        QVERIFY(!pmLoadSkinImage("slider.png").isNull());
        // A name missing from the skin, an application image and an empty name all give a null
        // image.
        QVERIFY(pmLoadSkinImage("no_such_image.png").isNull());
        QVERIFY(pmLoadSkinImage("icon_logo.png").isNull()); // an application image, not a skin image
        QVERIFY(pmLoadSkinImage("").isNull());
    }

    void textLinePlacement_data()
    {
        // Each row gives the rect height, the line height, the placement mode and the expected
        // shift of the rect's y. Mode 1 gives (30 - 18) / 2 = 6, mode 2 gives 0, and mode 0 and
        // any unknown mode give 30 - 18 = 12.
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("dy");
        QTest::newRow("centre") << 30 << 18 << 1 << 6;
        QTest::newRow("bottom") << 30 << 18 << 2 << 0;
        QTest::newRow("top") << 30 << 18 << 0 << 12;
        QTest::newRow("any other mode is top") << 30 << 18 << 5 << 12;
        // (31 - 18) / 2 = 6.5 is truncated to 6.
        QTest::newRow("centre truncates") << 31 << 18 << 1 << 6;
        // (10 - 18) / 2 = -4, so a line taller than the rect extends past it on both sides.
        QTest::newRow("line taller than the rect") << 10 << 18 << 1 << -4;
    }
    void textLinePlacement()
    {
        QFETCH(int, height);
        QFETCH(int, line);
        QFETCH(int, mode);
        QFETCH(int, dy);
        QRect r(7, 100, 50, height);
        pmPlaceTextLine(r, line, mode);
        // Only y and height change: the rect keeps its x and width and takes the line's height.
        QCOMPARE(r, QRect(7, 100 + dy, 50, line));
    }

    void fitTextLineUsesTheFontsLineHeight()
    {
        const QFont font = pmFont(14);
        QCOMPARE(font.pixelSize(), 14);
        // The line height is the font's fractional line height truncated to an int.
        const int line = int(QFontMetricsF(font).height());
        QCOMPARE(pmTextLineHeight(font), line);
        QRect r(3, 40, 120, 44);
        pmFitTextLine(r, font, 1);
        // pmFitTextLine centres a line of that height in the 44-pixel rect. For example, a
        // 17-pixel line would move y by int(27 * 0.5) = 13.
        QCOMPARE(r, QRect(3, 40 + int((44 - line) * 0.5), 120, line));
    }

    void textWidth()
    {
        const QFont font = pmFont(15);
        const QFontMetricsF fm(font);
        // The width is the advance plus 1, truncated, so an empty string measures 1 and no text
        // measures 0.
        QCOMPARE(pmGetTextWidth(font, "FILE0001.MP4"), int(fm.horizontalAdvance("FILE0001.MP4") + 1.0));
        QCOMPARE(pmGetTextWidth(font, ""), 1);
        QVERIFY(pmGetTextWidth(font, "WWWW") > pmGetTextWidth(font, "iiii"));
        QVERIFY(pmGetTextWidth(pmFont(20), "km/h") > pmGetTextWidth(pmFont(10), "km/h"));
    }

    void fontIsHelvetica()
    {
        QCOMPARE(pmGetFontName(), QString("Helvetica"));
        const QFontInfo info(pmFont(14));
        // The resolved family depends on the fonts installed on the machine. The pixel-size check
        // runs only when the expected substitute family was found.
        if (!info.family().contains("Nimbus Sans"))
            QSKIP("fonts-urw-base35 is not installed: Helvetica falls back to another family");
        QCOMPARE(info.pixelSize(), 14);
    }

    void yUpFlip_data()
    {
        QTest::addColumn<QRect>("yUp");
        QTest::addColumn<int>("parentHeight");
        QTest::addColumn<QRect>("yDown");
        // The flip maps y to parentHeight - y - height. Here 212 - 0 - 20 = 192, and in the last
        // row 50 - (-10) - 2 = 58.
        QTest::newRow("bottom strip") << QRect(0, 0, 100, 20) << 212 << QRect(0, 192, 100, 20);
        QTest::newRow("top strip") << QRect(0, 182, 291, 30) << 212 << QRect(0, 0, 291, 30);
        QTest::newRow("middle") << QRect(10, 20, 30, 40) << 100 << QRect(10, 40, 30, 40);
        QTest::newRow("below the parent") << QRect(0, -10, 2, 2) << 50 << QRect(0, 58, 2, 2);
    }
    void yUpFlip()
    {
        QFETCH(QRect, yUp);
        QFETCH(int, parentHeight);
        QFETCH(QRect, yDown);
        QCOMPARE(pmFlipRect(yUp, parentHeight), yDown);
        // Applying the same formula twice gives back the original rect, so the flip is its own
        // inverse.
        QCOMPARE(pmFlipRect(yDown, parentHeight), yUp);
        // A point has no height, so it flips to parentHeight - y.
        QCOMPARE(pmFlipPoint(yUp.topLeft(), parentHeight), QPoint(yUp.x(), parentHeight - yUp.y()));
    }

    void drawImageAtAYUpPoint()
    {
        QImage canvas(50, 50, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QImage red(10, 10, QImage::Format_ARGB32_Premultiplied);
        red.fill(Qt::red);
        QPainter p(&canvas);
        // The point is the image's lower-left corner in y-up coordinates. In a 50-pixel canvas, y
        // 0 puts the 10x10 image at x 5..14 and rows 40..49.
        pmDrawImage(p, red, QPoint(5, 0), 50);      // lower-left corner at the bottom edge
        pmDrawImage(p, QImage(), QPoint(0, 0), 50); // draws nothing
        p.end();
        QCOMPARE(canvas.pixelColor(5, 49), QColor(Qt::red));
        QCOMPARE(canvas.pixelColor(14, 40), QColor(Qt::red));
        // The row just above the image and the column just left of it stay transparent, which pins
        // the exact placement.
        QCOMPARE(canvas.pixelColor(5, 39).alpha(), 0);
        QCOMPARE(canvas.pixelColor(4, 49).alpha(), 0);
    }

    void drawTextLineIsClipped()
    {
        QImage canvas(100, 40, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter p(&canvas);
        // The 40 is the parent height. The y-up rect (0, 0, 30, 20) lands on canvas rows 20..39,
        // which is why every painted pixel must have y >= 20 and x < 30, even though ten W glyphs
        // are wider than 30 pixels.
        pmDrawTextLine(p, "WWWWWWWWWW", QRect(0, 0, 30, 20), 40, pmFont(14), Qt::black, Qt::AlignLeft);
        p.end();
        bool inside = false;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x) {
                if (canvas.pixelColor(x, y).alpha() == 0)
                    continue;
                QVERIFY2(x < 30 && y >= 20, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                inside = true;
            }
        // Requiring at least one painted pixel stops an empty canvas from passing the bounds
        // check.
        QVERIFY(inside);
    }

    void colourFromRgb()
    {
        const QColor c = pmColorFromRGB(181, 160, 113);
        QCOMPARE(c.red(), 181);
        QCOMPARE(c.green(), 160);
        QCOMPARE(c.blue(), 113);
        // The colour is built opaque, with alpha 255.
        QCOMPARE(c.alpha(), 255);
    }

    void messageBox_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("button");
        // With no title, the headline is the application's name. Language 12 changes only the
        // button's text.
        QTest::newRow("no title: the application's") << 0 << QString() << "Velomo Manager"
                                                     << "OK";
        QTest::newRow("given title") << 0 << "Backup"
                                     << "Backup"
                                     << "OK";
        QTest::newRow("Spanish button") << 12 << QString() << "Velomo Manager"
                                        << "Aceptar";
    }
    void messageBox()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, headline);
        QFETCH(QString, button);
        AppSettings::saveLanguageId(language);
        QString seenHeadline, seenBody;
        QStringList buttons;
        // A zero-delay timer fires once pmMessageBox's modal loop is running. It records the
        // active box's texts and buttons, then clicks the first button; without that click the
        // call would never return.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenHeadline = box->text();
            seenBody = box->informativeText();
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            box->buttons().first()->click();
        });
        // The message goes into the informative text, while the headline is the given title or the
        // application's name. The call returns 1 once the box is closed.
        QCOMPARE(pmMessageBox("The folder is read-only.", title), 1);
        QCOMPARE(seenHeadline, headline);
        QCOMPARE(seenBody, QString("The folder is read-only."));
        QCOMPARE(buttons, QStringList({ button }));
    }
};

// QTEST_MAIN creates a QApplication, which the label, message box and font checks need.
QTEST_MAIN(TestSkins)
#include "tst_skins.moc"
