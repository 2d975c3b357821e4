/*
 * Paints a 1500 by 520 preview sheet of one skin: a mock-up of the player window assembled from
 * the skin's generated images and its palette. renderPreview places each region at fixed
 * coordinates and passes a shared Mock, which pairs the painter with the image table, to one
 * helper per region. The helpers place named images at pixel offsets, tile backgrounds, and draw
 * sample texts and a sensor trace. All content is sample data, such as a March 2024 calendar and
 * five recordings of 14 March.
 */
#include "Preview.h"

#include "Palette.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

// Holds references only, so the painter and the image table must outlive it. Images are looked up
// by file name; a name missing from the table yields a null QImage.
class Mock {
public:
    Mock(QPainter &painter, const QHash<QString, QImage> &skinImages)
        : p(painter)
        , images(skinImages)
    {
    }

    void image(const QString &name, double x, double y) { p.drawImage(QPointF(x, y), images.value(name)); }

    // Repeats the image sideways from the area's left edge, one image width per step, each copy at
    // full size on the area's top line; the area's height is not used. The named image must be
    // present, since its width is the step.
    void tile(const QString &name, QRect area)
    {
        const QImage img = images.value(name);
        for (int x = area.left(); x < area.right(); x += img.width())
            p.drawImage(QPoint(x, area.top()), img);
    }

    // Text is always centred vertically; align only sets the horizontal placement, e.g. AlignLeft
    // becomes AlignLeft | AlignVCenter. The font and pen set here stay on the painter for later
    // drawing.
    void text(const QString &s, QRectF r, int size, const QColor &c, Qt::Alignment align = Qt::AlignCenter,
              bool bold = false)
    {
        QFont f(QStringLiteral("Helvetica"));
        f.setPixelSize(size);
        f.setBold(bold);
        p.setFont(f);
        p.setPen(c);
        p.drawText(r, int(align | Qt::AlignVCenter), s);
    }

    QPainter &p;
    const QHash<QString, QImage> &images;
};

const QColor kWhite(255, 255, 255);

void toolbar(Mock &m, QPoint o, int w)
{
    // The strip is 45 pixels high. Buttons sit at 45-pixel steps from the left, the open button 15
    // pixels lower, and the window switch 320 pixels before the right end.
    m.tile("toolbar_background.png", QRect(o, QSize(w, 45)));
    m.image("button_open.png", o.x(), o.y() + 15);
    m.image("button_print_f.png", o.x() + 45, o.y());
    m.image("button_backup.png", o.x() + 90, o.y());
    m.image("button_capture_g.png", o.x() + 135, o.y());
    m.image("button_settings.png", o.x() + 180, o.y());
    m.image("button_window_switch.png", o.x() + w - 320, o.y());
}

void playBar(Mock &m, QPoint o, int w)
{
    m.tile("playbar_background.png", QRect(o, QSize(w, 44)));
    m.image("button_previous.png", o.x(), o.y());
    m.image("button_next_f.png", o.x() + 40, o.y());
    m.image("button_pause.png", o.x() + 80, o.y());
    m.image("button_playback1.5.png", o.x() + 120, o.y());
    m.image("icon_volume_on.png", o.x() + 180, o.y());
    // Volume 8 of 10 and time 65 of 180 seconds, thumb 22 wide.
    auto slider = [&](const QString &empty, const QString &full, int x, int pos) {
        m.image(empty, x, o.y());
        const QImage img = m.images.value(full);
        m.p.drawImage(QPointF(x, o.y()), img, QRectF(0, 0, pos + 11, img.height()));
        m.image("volume_button.png", x + pos, o.y());
    };
    // Integer division: the volume thumb sits at 48 * 8 / 10 = 38 and the time thumb at 238 * 65 /
    // 180 = 85.
    slider("volume_bg.png", "volume_full.png", o.x() + 220, 48 * 8 / 10);
    m.image("button_full.png", o.x() + 300, o.y());
    const int sx = o.x() + w - 304;
    slider("track_bar_bg.png", "track_bar_full.png", sx, 238 * 65 / 180);
    // Marker at 120 of 180 seconds: 238 * 120 / 180 = 158, plus the thumb's half width 11, minus
    // 6, gives sx + 163.
    m.image("icon_m1.png", sx + 238 * 120 / 180 + 11 - 6, o.y());
    m.text("01:05", QRectF(sx - 45, o.y(), 44, 44), 14, kWhite);
    m.text("03:00", QRectF(sx + 261, o.y(), 44, 44), 14, kWhite);
}

void calendar(Mock &m, const Palette &pal, QPoint o)
{
    m.p.fillRect(QRect(o, QSize(291, 240)), Qt::black);
    m.image("calendar_background.png", o.x(), o.y());
    m.image("button_calendar_back.png", o.x(), o.y());
    m.image("button_calendar_next.png", o.x() + 31, o.y());
    // Year and month fields. Each box is 67 wide; its drop button sits 18 + 4 pixels from the
    // right edge and 4 pixels down, and the label is centred in the remaining 49 pixels.
    for (auto [x, label] : { std::pair { 62, "2024" }, std::pair { 131, "3" } }) {
        m.image("enter_calendar.png", o.x() + x, o.y() + 3);
        m.image("button_enter.png", o.x() + x + 67 - 18 - 4, o.y() + 3 + 4);
        m.text(label, QRectF(o.x() + x, o.y() + 3, 67 - 18, 27), 12, Qt::black);
    }
    m.image("button_calendar.png", o.x() + 202, o.y());
    m.text("All", QRectF(o.x() + 202, o.y(), 85, 30), 14, pal.chromeDark ? kWhite : QColor(Qt::black));
    static const char *week[] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    // Weekend headers are darker than weekday headers.
    for (int i = 0; i < 7; ++i)
        m.text(week[i], QRectF(o.x() + 2 + i * 41, o.y() + 31, 41, 12), 12,
               (i == 0 || i == 6) ? QColor(85, 77, 75) : QColor(172, 171, 171));
    // March 2024: 1 March is a Friday.
    for (int cell = 0; cell < 42; ++cell) {
        // Cell 5 holds day 1, since column 5 is Friday in a week starting on Sunday. Days before 1
        // show the end of February 2024, which has 29 days: cell 0 gives day -4 and shows 25. Days
        // after 31 restart at 1: cell 41 gives day 37 and shows 6.
        const int day = cell - 5 + 1;
        const bool inMonth = day >= 1 && day <= 31;
        const int shown = inMonth ? day : (day < 1 ? 29 + day : day - 31);
        const int col = cell % 7, row = cell / 7;
        const QRectF r(o.x() + 2 + col * 41, o.y() + 44 + row * 33, 41, 31);
        const bool selected = day == 14;
        if (selected)
            m.image("calendar_pic_d.png", r.x(), r.y());
        // Days 3, 9, 14 and 22 carry a marker, white on the selected day 14 and black elsewhere.
        if (day == 3 || day == 9 || day == 14 || day == 22)
            m.image(selected ? "icon_calendar_white.png" : "icon_calendar_black.png", r.x(), r.y());
        // Days outside March are grey, and Sunday and Saturday in March are drawn in a fixed gold
        // whatever the skin.
        QColor c = !inMonth ? QColor(172, 171, 171) : (col == 0 || col == 6) ? QColor(181, 160, 113) : QColor(0, 0, 0);
        m.text(QString::number(shown), r, 14, c);
    }
}

void dropList(Mock &m, const Palette &pal, QPoint o)
{
    // Years 2020 to 2027 in eight 18-pixel rows with alternating backgrounds. 2024 is highlighted
    // with black text; the other rows use white text only on skins with dark lists.
    for (int i = 0; i < 8; ++i) {
        const int item = 2020 + i;
        const QPoint row(o.x(), o.y() + i * 18);
        m.image(i % 2 ? "calendar_list_bg_1.png" : "calendar_list_bg_2.png", row.x(), row.y());
        const bool sel = item == 2024;
        if (sel)
            m.image("calendar_list_d.png", row.x(), row.y());
        m.text(QString::number(item), QRectF(row, QSizeF(51, 18)), 12,
               sel || !pal.darkLists ? QColor(Qt::black) : kWhite);
    }
    for (int i = 0; i < 8; ++i)
        m.image("scrollbar_background.png", o.x() + 51, o.y() + i * 18);
    m.image("button_bar_up.png", o.x() + 51, o.y());
    // The down button is placed at 144 - 16 = 128, so its bottom meets the bottom of the eight
    // rows.
    m.image("button_bar_down_f.png", o.x() + 51, o.y() + 144 - 16);
    m.image("slider.png", o.x() + 51, o.y() + 16 + 30);
}

// rows must not exceed 5, the number of sample items. Category 1 shows the event icon and 2 the
// parking icon; 0 and 3 show neither.
void fileList(Mock &m, const Palette &pal, QPoint o, int rows)
{
    m.image("bg_calendar_title.png", o.x(), o.y());
    m.image("ic_list_event_s.png", o.x() + 28, o.y() + 6);
    m.image("ic_list_normal_s.png", o.x() + 99, o.y() + 6);
    m.image("ic_list_parking_n.png", o.x() + 170, o.y() + 6);
    m.image("ic_list_manual_s.png", o.x() + 241, o.y() + 6);
    for (int x : { 73, 144, 215 })
        m.p.fillRect(QRect(o.x() + x, o.y() + 5, 1, 21), kWhite);
    const QPoint list(o.x(), o.y() + 31);
    struct Row {
        const char *name;
        int category;
    };
    const Row items[] = { { "FILE20240314-081502E.MP4", 1 },
                          { "FILE20240314-083010.MP4", 0 },
                          { "FILE20240314-090000P.MP4", 2 },
                          { "FILE20240314-091500.MP4", 0 },
                          { "FILE20240314-101530A.MP4", 3 } };
    for (int i = 0; i < rows; ++i) {
        const QPoint r(list.x(), list.y() + i * 46);
        m.image(i % 2 ? "list_bg_1.png" : "list_bg_2.png", r.x(), r.y());
        const bool sel = i == 1;
        if (sel)
            m.image("list_d.png", r.x(), r.y());
        if (i == 0)
            m.image("icon_play.png", r.x() + 2, r.y() + 12);
        if (items[i].category == 1)
            m.image("icon_event.png", r.x() + 28, r.y() + 11);
        if (items[i].category == 2)
            m.image("icon_parking.png", r.x() + 28, r.y() + 11);
        const QColor c = sel || !pal.darkLists ? QColor(Qt::black) : kWhite;
        QString name = QString::fromLatin1(items[i].name);
        // Names longer than 23 characters are cut: the 24-character FILE20240314-081502E.MP4
        // becomes FILE20240314-081502E.MP followed by three dots.
        if (name.size() > 23)
            name = name.left(23) + "...";
        m.text(name, QRectF(r.x() + 65, r.y() + 3, 210, 23), 15, c, Qt::AlignLeft);
        m.text("2024/03/14", QRectF(r.x() + 65, r.y() + 24, 66, 17), 11, c, Qt::AlignLeft);
        // Minutes step by 7 per row: row 0 shows 08:15:02 and row 4 shows 08:43:02.
        m.text(QStringLiteral("08:%1:02").arg(15 + i * 7), QRectF(r.x() + 143, r.y() + 24, 56, 17), 11, c,
               Qt::AlignLeft);
    }
    const int h = rows * 46;
    // The scroll column is tiled in 18-pixel pieces, with the last one cropped. Five rows give 230
    // pixels: twelve full tiles and one 14 pixels high.
    for (int y = 0; y < h; y += 18)
        m.p.drawImage(QPoint(list.x() + 275, list.y() + y), m.images.value("scrollbar_background.png"),
                      QRect(0, 0, 16, std::min(18, h - y)));
    m.image("button_bar_up.png", list.x() + 275, list.y());
    m.image("button_bar_down.png", list.x() + 275, list.y() + h - 16);
    m.image("slider.png", list.x() + 275, list.y() + 16);
}

void dashboard(Mock &m, const Palette &pal, QPoint o)
{
    m.p.fillRect(QRect(o, QSize(346, 212)), Qt::black);
    m.image("gps_panel_bg.png", o.x(), o.y());
    // Converts a y measured up from the panel's 212-pixel bottom to a painter y: yUp(193, 15) is
    // o.y() + 212 - 193 - 15 = o.y() + 4.
    auto yUp = [&](int y, int h) { return o.y() + 212 - y - h; };
    m.text("Speed", QRectF(o.x() + 20, yUp(193, 15), 346, 15), 12, pal.accent, Qt::AlignLeft);
    // Two digit images 60 pixels apart make the speed 62, the same value the map information bar
    // shows.
    m.image("ovl_speedno_6.png", o.x() + 64 + 60, yUp(108, 85));
    m.image("ovl_speedno_2.png", o.x() + 64 + 120, yUp(108, 85));
    m.image("km_gps.png", o.x() + 246, yUp(109, 25));
    m.text("km/h", QRectF(o.x() + 246, yUp(109, 25), 70, 25), 20, kWhite);
    m.text("Direction", QRectF(o.x() + 20, yUp(93, 15), 130, 15), 12, pal.accent, Qt::AlignLeft);
    m.text("Altitude", QRectF(o.x() + 150, yUp(93, 15), 130, 15), 12, pal.accent, Qt::AlignLeft);
    m.text("Latitude", QRectF(o.x() + 20, yUp(46, 15), 130, 15), 12, pal.accent, Qt::AlignLeft);
    m.text("Longitude", QRectF(o.x() + 150, yUp(46, 15), 130, 15), 12, pal.accent, Qt::AlignLeft);
    m.text(QString::fromUtf8("NE 47°"), QRectF(o.x() + 20, yUp(61, 32), 130, 32), 20, kWhite);
    m.text("132.5  m", QRectF(o.x() + 150, yUp(61, 32), 130, 32), 20, kWhite);
    m.text(QString::fromUtf8("N 48°51'24.1\""), QRectF(o.x() + 20, yUp(14, 32), 130, 32), 18, kWhite);
    m.text(QString::fromUtf8("E 2°21'07.8\""), QRectF(o.x() + 150, yUp(14, 32), 130, 32), 18, kWhite);
    m.image("gps_link.png", o.x() + 346 - 40, o.y() + 212 - 40);
}

void sensor(Mock &m, const Palette &pal, QPoint o, const QImage &grid)
{
    m.image("G-Sensor Screen_bg.png", o.x(), o.y());
    // A made-up trace over the grid.
    QImage graph = grid;
    {
        QPainter g(&graph);
        g.setRenderHint(QPainter::Antialiasing);
        const QColor colors[3] = { pal.axisX, pal.axisY, pal.axisZ };
        for (int axis = 0; axis < 3; ++axis) {
            QPainterPath path;
            for (int x = 0; x <= 238; ++x) {
                // A sine per axis with amplitudes 10, 7 and 4 and periods set by 9, 13 and 17; Z
                // is shifted down by 5. Within 6 pixels of x = 150 a bump is added, 22 for X and 8
                // for the others. At x = 150, X gives about -8.2 + 22 = 13.8.
                const double v = std::sin(x / (9.0 + axis * 4)) * (10 - axis * 3) + (axis == 2 ? -5 : 0)
                    + (std::abs(x - 150) < 6 ? (axis == 0 ? 22 : 8) : 0);
                // Plots at 32 - v, so larger values go up: v = 13.8 lands at about y 18.2.
                const QPointF pt(x, 63 - (31 + v));
                x == 0 ? path.moveTo(pt) : path.lineTo(pt);
            }
            g.setPen(QPen(colors[axis], 1));
            g.drawPath(path);
        }
        g.setPen(QPen(Qt::red, 1));
        // The red line marks x = 150, where the bump is.
        g.drawLine(150, 0, 150, 62);
    }
    m.p.drawImage(QPoint(o.x() + 51, o.y() + 3), graph);
    const QColor colors[3] = { pal.axisX, pal.axisY, pal.axisZ };
    for (int i = 0; i < 3; ++i) {
        m.p.fillRect(QRect(o.x() + 302, o.y() + 10 + 20 * i, 10, 10), colors[i]);
        // Legend squares with the letters X, Y and Z, each in its axis colour.
        m.text(QString(QChar('X' + i)), QRectF(o.x() + 317, o.y() + 10 + 20 * i, 10, 10), 14, colors[i]);
    }
    m.text("2.0G", QRectF(o.x(), o.y() + 5, 46, 16), 12, kWhite);
    m.text("0.0", QRectF(o.x(), o.y() + 28, 46, 16), 12, kWhite);
    m.text("-2.0G", QRectF(o.x(), o.y() + 50, 46, 16), 12, kWhite);
    m.p.fillRect(QRect(o.x() + 51 + 90, o.y() + 3, 1, 63), kWhite);
    m.image("arrow_x2.png", o.x() + 210, o.y() + 105);
    m.text("-0.512", QRectF(o.x() + 232, o.y() + 92, 48, 14), 12, pal.axisX);
    m.image("arrow_y1.png", o.x() + 210, o.y() + 169);
    m.text("0.231", QRectF(o.x() + 232, o.y() + 182, 48, 14), 12, pal.axisY);
    m.image("arrow_z1.png", o.x() + 162, o.y() + 90);
    m.text("1.004", QRectF(o.x() + 146, o.y() + 74, 48, 14), 12, pal.axisZ);
}

void mapInfoBar(Mock &m, QPoint o, int w)
{
    const QImage info = m.images.value("bg_map_info.bmp"), bar = m.images.value("bg_map.png");
    // Repeats the left strip of bg_map.png, info.width() columns wide, from the left edge until it
    // reaches under the left end of the full bar, which is drawn last at the right end.
    for (int x = 0; x < w - bar.width() + info.width(); x += info.width())
        m.p.drawImage(QPoint(o.x() + x, o.y()), bar, QRect(0, 0, info.width(), 20));
    m.image("bg_map.png", o.x() + w - bar.width(), o.y());
    m.text(QString::fromUtf8("NE 47° [48.85669°N. 2.35217°E]  Alt.132.5m"), QRectF(o.x() + 4, o.y(), 190, 20), 10,
           kWhite, Qt::AlignLeft);
    m.text("62", QRectF(o.x() + 194, o.y(), 38, 20), 10, kWhite, Qt::AlignRight);
    m.image("km_map.png", o.x() + 234, o.y());
    m.text("km/h", QRectF(o.x() + 234, o.y(), 40, 20), 10, kWhite);
    m.image("button_google_map.png", o.x() + w - 59, o.y());
    m.image("button_full_map.png", o.x() + w - 30, o.y());
}

} // namespace

// Both tables are looked up by file name; appImages only supplies the G-sensor grid. The black
// 120-pixel video area fills the gap between the 45-pixel toolbar ending at y 55 and the play bar
// at y 175. The dashboard and sensor panel start 10 pixels below the 44-pixel play bar.
QImage renderPreview(const Palette &pal, const QHash<QString, QImage> &images, const QHash<QString, QImage> &appImages)
{
    QImage sheet(1500, 520, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(60, 62, 66));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    Mock m(p, images);
    toolbar(m, QPoint(10, 10), 689);
    p.fillRect(QRect(10, 55, 689, 120), Qt::black);
    playBar(m, QPoint(10, 175), 689);
    dashboard(m, pal, QPoint(10, 229));
    sensor(m, pal, QPoint(356, 229), appImages.value("GSensorGraphic.png"));
    calendar(m, pal, QPoint(720, 10));
    dropList(m, pal, QPoint(720 + 62, 10 + 30));
    fileList(m, pal, QPoint(720, 250), 5);
    p.fillRect(QRect(1030, 10, 346, 212), QColor(55, 55, 55));
    m.image("map_no_gps.png", 1030, 10);
    m.text("No GPS data", QRectF(1030, 130, 346, 92), 16, QColor(103, 103, 103));
    mapInfoBar(m, QPoint(1030, 240), 346);
    return sheet;
}
