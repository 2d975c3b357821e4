/*
 * Paints every skin image procedurally with QPainter from a Palette, choosing a painter by the
 * image's file stem and, for buttons, its ButtonState. renderSkinImage is the single dispatcher:
 * it tests the stem against fixed names and lookup tables and hands off to one of the helpers in
 * the anonymous namespace. Most helpers open a transparent canvas, set the render hints, draw
 * gradients, plates and Icons glyphs, and return the image. Colours come from the palette's accent
 * and surface colours through shared helpers, so the states of one skin stay consistent. The arrow
 * images and the sensor backgrounds both take their positions from arrowPlace, and renderAppImage
 * adds a few images that do not follow the skin palette; both entry points return a null QImage
 * for an unknown stem.
 */
#include "Render.h"

#include "Icons.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <functional>

using Icons::Kind;

namespace {

// Premultiplied ARGB cleared to transparent, so any pixel a helper does not paint stays
// see-through in the saved image.
QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Most helpers call this straight after opening their painter. listRow, listSelection, scrollTrack
// and infoBar skip it; they only fill axis-aligned rectangles and draw lines on half-pixel
// positions, which need no smoothing.
void prepare(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// The gradient runs from r's top edge to its bottom edge in painter coordinates, so it only lines
// up with the shape it is built for; drawing a different rect with it samples the gradient at that
// rect's own y positions.
QLinearGradient vgrad(const QRectF &r, const QColor &top, const QColor &bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// Sets pen and brush on the painter and leaves them set, so later drawing calls inherit them. The
// pen defaults to none, so the shape is fill only unless a border pen is passed.
void roundRect(QPainter &p, const QRectF &r, double radius, const QBrush &brush, const QPen &pen = Qt::NoPen)
{
    p.setPen(pen);
    p.setBrush(brush);
    p.drawRoundedRect(r, radius, radius);
}

// Flat caps end the stroke exactly at x0 and x1. Callers pass y on a half pixel, such as 0.5 or h
// - 0.5, so a 1-wide line covers exactly one pixel row instead of being split across two.
void hline(QPainter &p, double x0, double x1, double y, const QColor &c, double w = 1)
{
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
}

void vline(QPainter &p, double x, double y0, double y1, const QColor &c, double w = 1)
{
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(x, y0), QPointF(x, y1));
}

// These four accent-derived colours are shared by buttons, tracks, lists and the calendar, so
// changing one changes every image that uses it.
QColor accentLight(const Palette &pal)
{
    return mix(pal.accent, Qt::white, 0.35);
}
QColor accentDark(const Palette &pal)
{
    return mix(pal.accent, Qt::black, 0.35);
}
QColor selectionTop(const Palette &pal)
{
    return mix(pal.accent, Qt::white, 0.74);
}
QColor selectionBottom(const Palette &pal)
{
    return mix(pal.accent, Qt::white, 0.60);
}

// A horizontal strip of a dark surface (play bar, information bar).
void darkStrip(QPainter &p, const Palette &pal, int w, int h)
{
    // A faint white line on the top pixel row and a dark line on the bottom row frame the gradient
    // strip.
    p.fillRect(QRect(0, 0, w, h), vgrad(QRectF(0, 0, w, h), pal.darkTop, pal.darkBottom));
    hline(p, 0, w, 0.5, QColor(255, 255, 255, 26));
    hline(p, 0, w, h - 0.5, QColor(0, 0, 0, 150));
}

// Same structure as darkStrip with the chrome colours. The top highlight drops to a faint alpha
// when chromeDark is set, and the bottom line takes the palette's chromeLine.
void chromeStrip(QPainter &p, const Palette &pal, int w, int h)
{
    p.fillRect(QRect(0, 0, w, h), vgrad(QRectF(0, 0, w, h), pal.chromeTop, pal.chromeBottom));
    hline(p, 0, w, 0.5, pal.chromeDark ? QColor(255, 255, 255, 30) : QColor(255, 255, 255, 200));
    hline(p, 0, w, h - 0.5, pal.chromeLine);
}

// ---------------------------------------------------------------- buttons

enum class Surface { Dark, Chrome };

// Chrome counts as a dark surface when the palette sets chromeDark. Buttons on dark chrome then
// get the same translucent white plates and light-mix rollover colours as buttons on the play bar.
bool onDark(const Palette &pal, Surface s)
{
    return s == Surface::Dark || pal.chromeDark;
}

// Example: a Chrome button on a light-chrome palette in Rollover gives dark = false and returns
// mix(chromeIcon, accentDark, 0.6). The switch handles all four states; the final return is
// reached only for a value outside them.
QColor iconColor(const Palette &pal, Surface s, ButtonState state)
{
    const bool dark = onDark(pal, s);
    // Only Surface::Dark gets the fixed light grey. Chrome uses chromeIcon whether or not it is
    // dark, so both chrome branches give the same base.
    const QColor base = dark ? (s == Surface::Dark ? QColor(236, 236, 236) : pal.chromeIcon) : pal.chromeIcon;
    switch (state) {
    case ButtonState::Normal:
        return base;
    case ButtonState::Rollover:
        return dark ? mix(Qt::white, accentLight(pal), 0.55) : mix(base, accentDark(pal), 0.6);
    case ButtonState::Pressed:
        return dark ? accentLight(pal) : accentDark(pal);
    case ButtonState::Disabled:
        return withAlpha(base, 0.28);
    }
    return base;
}

// The rounded plate behind an icon in the rollover and pressed states.
void statePlate(QPainter &p, const Palette &pal, Surface s, ButtonState state, const QRectF &r, double radius)
{
    const bool dark = onDark(pal, s);
    // Normal and Disabled draw no plate, so those images carry only the icon.
    if (state == ButtonState::Rollover) {
        roundRect(p, r, radius,
                  vgrad(r, dark ? QColor(255, 255, 255, 46) : QColor(255, 255, 255, 230),
                        dark ? QColor(255, 255, 255, 18) : QColor(0, 0, 0, 14)),
                  QPen(dark ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 40), 1));
    } else if (state == ButtonState::Pressed) {
        roundRect(p, r, radius,
                  vgrad(r, dark ? QColor(0, 0, 0, 130) : QColor(0, 0, 0, 46),
                        dark ? QColor(0, 0, 0, 70) : QColor(0, 0, 0, 20)),
                  QPen(dark ? QColor(0, 0, 0, 120) : QColor(0, 0, 0, 60), 1));
        // The light line along the pressed plate's bottom edge is inset by the radius on both
        // ends, so it stays on the straight part and does not cross the rounded corners.
        hline(p, r.left() + radius, r.right() - radius, r.bottom() - 0.5,
              dark ? QColor(255, 255, 255, 30) : QColor(255, 255, 255, 160));
    }
}

// The plate inset is 2.5 left and right and 3.5 top and bottom. For a 40 x 36 image the plate
// spans x 2.5 to 37.5 and y 3.5 to 32.5, centred in the image.
QImage iconButton(const Palette &pal, int w, int h, ButtonState state, Surface s, Kind kind, double iconSize)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    statePlate(p, pal, s, state, QRectF(2.5, 3.5, w - 5, h - 7), 6);
    // Pressed moves the icon 1 px down; the other states keep it centred.
    const double shift = state == ButtonState::Pressed ? 1 : 0;
    Icons::draw(p, kind, QPointF(w / 2.0, h / 2.0 + shift), iconSize, iconColor(pal, s, state));
    return img;
}

// Play and pause: an accent disc with a dark glyph.
QImage discButton(const Palette &pal, int w, int h, ButtonState state, Kind kind)
{
    // The disc has a fixed radius of 15, and the rollover glow reaches radius 20, whatever w and h
    // are. Only the centre follows the image size.
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    const QPointF c(w / 2.0, h / 2.0);
    const double r = 15;
    QColor top = accentLight(pal), bottom = pal.accent;
    QColor glyph(24, 24, 24);
    if (state == ButtonState::Rollover) {
        top = mix(accentLight(pal), Qt::white, 0.35);
        bottom = accentLight(pal);
        p.setPen(Qt::NoPen);
        // The gradient has stops only at 0.7 and 1.0, so everything inside 70 % of radius 20 (14
        // px) takes the 0.7 colour. It then fades to transparent between 14 and 20 px, and the
        // disc drawn later covers everything up to 15 px.
        QRadialGradient glow(c, r + 5);
        glow.setColorAt(0.7, withAlpha(pal.accent, 0.45));
        glow.setColorAt(1.0, withAlpha(pal.accent, 0.0));
        p.setBrush(glow);
        p.drawEllipse(c, r + 5, r + 5);
    } else if (state == ButtonState::Pressed) {
        top = accentDark(pal);
        bottom = pal.accent;
    } else if (state == ButtonState::Disabled) {
        top = QColor(110, 110, 110, 120);
        bottom = QColor(80, 80, 80, 120);
        glyph = QColor(30, 30, 30, 160);
    }
    // A dark copy of the disc 1 px lower is drawn first, so it shows only as a shadow under the
    // face drawn on top.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(c + QPointF(0, 1), r, r);
    QLinearGradient g(c - QPointF(0, r), c + QPointF(0, r));
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.setPen(QPen(QColor(0, 0, 0, 70), 1));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(255, 255, 255, state == ButtonState::Disabled ? 20 : 90), 1));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, counted counter-clockwise from three o'clock.
    // The arc runs from 30 to 150 degrees, a highlight over the top of a circle inset 2 px from
    // the face.
    p.drawArc(QRectF(c.x() - r + 2, c.y() - r + 2, 2 * r - 4, 2 * r - 4), 30 * 16, 120 * 16);
    const double shift = state == ButtonState::Pressed ? 1 : 0;
    // The Play glyph is moved 1.5 px right so the triangle appears centred in the disc; Pause
    // stays at the exact centre.
    const QPointF glyphCentre = c + QPointF(kind == Kind::Play ? 1.5 : 0, shift);
    Icons::draw(p, kind, glyphCentre, 17, glyph);
    return img;
}

QImage speedButton(const Palette &pal, int w, int h, ButtonState state, const QString &label)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    statePlate(p, pal, Surface::Dark, state, QRectF(2.5, 3.5, w - 5, h - 7), 6);
    const QColor c = iconColor(pal, Surface::Dark, state);
    const double shift = state == ButtonState::Pressed ? 1 : 0;
    // The outlined badge is a fixed 18 px high, centred vertically and moved 1 px down when
    // pressed, with a 4.5 px margin on each side.
    const QRectF badge(4.5, h / 2.0 - 9 + shift, w - 9, 18);
    roundRect(p, badge, 5, Qt::NoBrush, QPen(c, 1.6));
    // Labels longer than two characters are drawn at size 11. For example, "1.5x" (4 characters)
    // gets 11, while "2x" and "¼x" (2 characters) get 12. The 0.2 offset nudges the text down.
    Icons::drawText(p, label, badge.center() + QPointF(0, 0.2), label.size() > 2 ? 11 : 12, c);
    return img;
}

// A pill-shaped plate for buttons that carry a title or stand alone.
QImage pillButton(const Palette &pal, int w, int h, ButtonState state, bool dark, double radius,
                  const std::function<void(QPainter &, QColor)> &content = {})
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    // The 1.5 inset leaves room for the border pen and for the shadow copy drawn 1 px lower.
    const QRectF r(1.5, 1.5, w - 3, h - 3);
    QColor top, bottom, border;
    if (dark) {
        top = QColor(255, 255, 255, 34);
        bottom = QColor(255, 255, 255, 10);
        border = QColor(255, 255, 255, 50);
    } else {
        top = QColor(255, 255, 255);
        bottom = QColor(232, 232, 230);
        border = QColor(0, 0, 0, 60);
    }
    QColor glyph = dark ? QColor(240, 240, 240) : QColor(40, 40, 40);
    // Each state changes the plate's starting colours. Pressed fills with accent colours whatever
    // the dark flag, and it is the only state that turns the glyph pure white.
    switch (state) {
    case ButtonState::Normal:
        break;
    case ButtonState::Rollover:
        border = pal.accent;
        top = dark ? QColor(255, 255, 255, 56) : QColor(255, 255, 255);
        bottom = dark ? QColor(255, 255, 255, 20) : selectionTop(pal);
        break;
    case ButtonState::Pressed:
        top = accentDark(pal);
        bottom = pal.accent;
        border = accentDark(pal);
        glyph = Qt::white;
        break;
    case ButtonState::Disabled:
        // Disabled scales the existing alpha instead of replacing it. The light plate's opaque top
        // drops to 0.45, and the dark plate's top, alpha 34, drops to about 15.
        top = withAlpha(top, top.alphaF() * 0.45);
        bottom = withAlpha(bottom, bottom.alphaF() * 0.45);
        border = withAlpha(border, border.alphaF() * 0.5);
        glyph = withAlpha(glyph, 0.3);
        break;
    }
    p.setPen(Qt::NoPen);
    // The shadow is the same rounded rect moved 1 px down, drawn before the face so only its lower
    // edge shows.
    p.setBrush(QColor(0, 0, 0, dark ? 60 : 25));
    p.drawRoundedRect(r.translated(0, 1), radius, radius);
    roundRect(p, r, radius, vgrad(r, top, bottom), QPen(border, 1));
    // The pressed plate gets no top highlight, so it reads as sunk while the other states look
    // raised.
    if (state != ButtonState::Pressed)
        hline(p, r.left() + radius, r.right() - radius, r.top() + 1.5, QColor(255, 255, 255, dark ? 30 : 180));
    // The content callback is optional. button_calendar and the km_ images pass none and get a
    // plain plate; cameraButton draws its icon and label through it with the state's glyph colour.
    if (content)
        content(p, glyph);
    return img;
}

QImage scrollArrow(const Palette &pal, int w, int h, ButtonState state, Kind kind)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    // Scroll arrows follow the palette's darkLists flag, not the chrome, since they sit beside the
    // lists.
    const bool dark = pal.darkLists;
    QColor base = dark ? mix(pal.scrollTrack, Qt::white, 0.12) : mix(pal.scrollTrack, Qt::white, 0.55);
    QColor glyph = dark ? QColor(210, 210, 210) : QColor(80, 80, 80);
    if (state == ButtonState::Rollover) {
        base = mix(base, pal.accent, 0.3);
        glyph = dark ? Qt::white : accentDark(pal);
    } else if (state == ButtonState::Pressed) {
        base = pal.accent;
        glyph = Qt::white;
    } else if (state == ButtonState::Disabled) {
        glyph = withAlpha(glyph, 0.3);
    }
    p.fillRect(QRect(0, 0, w, h), vgrad(QRectF(0, 0, w, h), mix(base, Qt::white, 0.08), base));
    vline(p, 0.5, 0, h, pal.listLine);
    // The ChevronUp image gets its separator along its bottom edge; every other kind gets it along
    // the top.
    hline(p, 0, w, kind == Kind::ChevronUp ? h - 0.5 : 0.5, withAlpha(pal.listLine, 0.8));
    // The glyph is moved half a pixel right, offsetting the 1-px border line drawn down the left
    // edge.
    Icons::draw(p, kind, QPointF(w / 2.0 + 0.5, h / 2.0), 11, glyph);
    return img;
}

QImage scrollThumb(const Palette &pal, int w, int h, ButtonState state)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    QColor fillTop = pal.darkLists ? QColor(120, 124, 130) : QColor(188, 192, 182);
    QColor fillBottom = pal.darkLists ? QColor(92, 95, 101) : QColor(166, 170, 160);
    if (state == ButtonState::Rollover) {
        fillTop = accentLight(pal);
        fillBottom = pal.accent;
    } else if (state == ButtonState::Pressed) {
        fillTop = pal.accent;
        fillBottom = accentDark(pal);
    } else if (state == ButtonState::Disabled) {
        fillTop = withAlpha(fillTop, 0.35);
        fillBottom = withAlpha(fillBottom, 0.35);
    }
    // The plate starts 3.5 px from the left, and its width w - 6 leaves 2.5 px on the right, so
    // the thumb sits slightly right of centre, next to the left border of the track.
    const QRectF r(3.5, 1.5, w - 6, h - 3);
    roundRect(p, r, 4.5, vgrad(r, fillTop, fillBottom), QPen(QColor(0, 0, 0, 60), 1));
    // Three grip lines are drawn at h/2 - 3, h/2 and h/2 + 3. For h = 40 they sit at y 17, 20 and
    // 23.
    for (int i = -1; i <= 1; ++i)
        hline(p, 6, w - 5, h / 2.0 + i * 3, QColor(255, 255, 255, state == ButtonState::Disabled ? 40 : 120));
    return img;
}

// ------------------------------------------------------------- tracks

void groove(QPainter &p, int w, bool filled, const Palette &pal)
{
    // The groove is a fixed band from y 19 to 25 whatever h is, inset 4.5 px on each side.
    const QRectF r(4.5, 19, w - 9, 6);
    if (!filled) {
        roundRect(p, r.translated(0, 1), 3, QColor(255, 255, 255, 26));
        roundRect(p, r, 3, vgrad(r, QColor(0, 0, 0, 200), QColor(20, 20, 22, 170)));
    } else {
        // The filled variant adds a faint accent halo 2 px larger on every side, with a larger
        // radius, under the accent groove.
        QRectF glowRect = r.adjusted(-2, -2, 2, 2);
        roundRect(p, glowRect, 5, withAlpha(pal.accent, 0.22));
        roundRect(p, r, 3, vgrad(r, accentLight(pal), accentDark(pal)));
        hline(p, r.left() + 3, r.right() - 3, r.top() + 1.2, QColor(255, 255, 255, 90));
    }
}

// Background and full tracks go through the same groove rectangle for a given w, so the two images
// line up pixel for pixel.
QImage track(const Palette &pal, int w, int h, bool filled)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    groove(p, w, filled, pal);
    return img;
}

// From back to front: a 1.2-px-lower shadow disc of radius 8.5, a white-to-grey face of radius 8,
// and an accent dot of radius 3 at the centre. Only the dot follows the palette.
QImage thumb(const Palette &pal, int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    const QPointF c(w / 2.0, h / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawEllipse(c + QPointF(0, 1.2), 8.5, 8.5);
    QLinearGradient g(c - QPointF(0, 8), c + QPointF(0, 8));
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(206, 208, 212));
    p.setBrush(g);
    p.setPen(QPen(QColor(0, 0, 0, 70), 1));
    p.drawEllipse(c, 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(pal.accent);
    p.drawEllipse(c, 3, 3);
    return img;
}

QImage eventMark(int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    QPainterPath path;
    // A downward-pointing triangle from the two top corners to the bottom centre, outlined in
    // white with round joins.
    path.moveTo(1.5, 1.5);
    path.lineTo(w - 1.5, 1.5);
    path.lineTo(w / 2.0, h - 1);
    path.closeSubpath();
    p.setPen(QPen(Qt::white, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(vgrad(QRectF(0, 0, w, h), mix(eventColor(), Qt::white, 0.2), eventColor()));
    p.drawPath(path);
    return img;
}

// ------------------------------------------------------------- calendar

constexpr int kCellW = 41, kCellH = 31, kGridTop = 44, kRowStep = 33, kGridLeft = 2;

void dot(QPainter &p, QPointF c, double r, const QColor &color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(c, r, r);
}

QImage calendarBackground(const Palette &pal, int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    // Header with the month controls.
    chromeStrip(p, pal, w, 31);
    // Week-day band: dark, the weekend columns on light chips so that both
    // label colours read.
    const QRectF band(0, 31, w, 13);
    // The week-day band sits between the 31-px header and kGridTop (44), so its 13-px height
    // closes the gap exactly.
    p.fillRect(band, vgrad(band, mix(pal.darkTop, Qt::black, 0.15), pal.darkBottom));
    const QColor chip = mix(pal.accent, Qt::white, 0.78);
    // Columns 0 and 6 are treated as the weekend. For column 6 the chip starts at x 2 + 6 * 41 + 3
    // = 251 and is kCellW - 6 = 35 px wide.
    for (int col : { 0, 6 }) {
        const QRectF r(kGridLeft + col * kCellW + 3, 31.5, kCellW - 6, 12);
        roundRect(p, r, 3, chip);
    }
    // Grid: light cells, 2-point gaps between the rows.
    const QRectF grid(0, kGridTop, w, h - kGridTop);
    // The grid is first filled with the gap colour. kRowStep (33) exceeds kCellH (31) by 2, so
    // this colour shows as 2-px gaps between the rows of cells.
    p.fillRect(grid, QColor(214, 215, 212));
    // The layout is 6 rows by 7 columns: the cells span x 2 to 2 + 7 * 41 = 289, and the last row
    // ends at y 44 + 5 * 33 + 31 = 240.
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 7; ++col) {
            const QRectF cell(kGridLeft + col * kCellW, kGridTop + row * kRowStep, kCellW, kCellH);
            const bool weekend = col == 0 || col == 6;
            const QColor top = weekend ? mix(pal.accent, Qt::white, 0.93) : QColor(253, 253, 252);
            const QColor bottom = weekend ? mix(pal.accent, Qt::white, 0.88) : QColor(243, 243, 241);
            p.fillRect(cell, vgrad(cell, top, bottom));
        }
        // Column separators are drawn per row, only between cells (columns 1 to 6), and stop at
        // the cell height, so they do not cross the row gaps.
        for (int col = 1; col < 7; ++col)
            vline(p, kGridLeft + col * kCellW + 0.5, kGridTop + row * kRowStep, kGridTop + row * kRowStep + kCellH,
                  QColor(226, 227, 224));
    }
    return img;
}

QImage calendarSelection(const Palette &pal, int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    const QRectF r(1.5, 1.5, w - 3, h - 3);
    QPainterPath clip;
    clip.addRoundedRect(r, 5, 5);
    // The clip path rounds the corners of both the selection fill and the bottom band in one go.
    p.setClipPath(clip);
    p.fillRect(r, vgrad(r, selectionTop(pal), selectionBottom(pal)));
    // The band at the bottom carries the white recording mark.
    p.fillRect(QRectF(0, h - 8, w, 8), vgrad(QRectF(0, h - 8, w, 8), pal.accent, accentDark(pal)));
    // Clipping is turned off before the outline is stroked. Otherwise the clip would cut away the
    // outer half of the 1.2-px pen.
    p.setClipping(false);
    roundRect(p, r, 5, Qt::NoBrush, QPen(accentDark(pal), 1.2));
    return img;
}

QImage recordingMark(int w, int h, const QColor &color)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    // The dot is centred horizontally and placed 5 px above the bottom edge with radius 2.5, so it
    // covers y from h - 7.5 to h - 2.5.
    dot(p, QPointF(w / 2.0, h - 5), 2.5, color);
    return img;
}

QImage comboField(const Palette &pal, int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    roundRect(p, r, 4, vgrad(r, QColor(255, 255, 255), QColor(238, 238, 236)),
              QPen(pal.chromeDark ? QColor(0, 0, 0, 160) : mix(pal.chromeLine, Qt::black, 0.2), 1));
    // A faint dark line one pixel below the top edge gives the white field an inset look.
    hline(p, 4, w - 4, 1.5, QColor(0, 0, 0, 22));
    return img;
}

QImage dropButton(const Palette &pal, int w, int h, ButtonState state)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    // These defaults are the Normal look. Pressed swaps to a gradient darker at the top, and
    // Disabled only fades the border and the glyph.
    QColor top(246, 246, 245), bottom(218, 219, 216), border(0, 0, 0, 70), glyph(70, 70, 70);
    if (state == ButtonState::Rollover) {
        border = pal.accent;
        glyph = accentDark(pal);
        bottom = selectionTop(pal);
    } else if (state == ButtonState::Pressed) {
        top = QColor(206, 207, 204);
        bottom = QColor(228, 229, 226);
        glyph = accentDark(pal);
    } else if (state == ButtonState::Disabled) {
        glyph = QColor(70, 70, 70, 70);
        border = QColor(0, 0, 0, 30);
    }
    roundRect(p, r, 3, vgrad(r, top, bottom), QPen(border, 1));
    // The chevron sits 0.5 px below centre normally and 1 px below when pressed.
    Icons::draw(p, Kind::ChevronDown, QPointF(w / 2.0, h / 2.0 + (state == ButtonState::Pressed ? 1 : 0.5)), 11, glyph);
    return img;
}

// ------------------------------------------------------------- lists

QImage listRow(const Palette &pal, int w, int h, bool second)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    // second selects listB, so alternating rows can use the two palette list colours.
    const QColor base = second ? pal.listB : pal.listA;
    p.fillRect(QRect(0, 0, w, h), vgrad(QRectF(0, 0, w, h), mix(base, Qt::white, 0.03), base));
    hline(p, 0, w, h - 0.5, pal.listLine);
    // Only dark lists get the faint white line on the top row.
    if (pal.darkLists)
        hline(p, 0, w, 0.5, QColor(255, 255, 255, 10));
    return img;
}

// bar is the width in pixels of the accent stripe on the left edge. The calendar list passes 2 and
// the main list 3.
QImage listSelection(const Palette &pal, int w, int h, int bar)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.fillRect(QRect(0, 0, w, h), vgrad(QRectF(0, 0, w, h), selectionTop(pal), selectionBottom(pal)));
    p.fillRect(QRect(0, 0, bar, h), pal.accent);
    hline(p, 0, w, h - 0.5, accentDark(pal));
    hline(p, 0, w, 0.5, QColor(255, 255, 255, 120));
    return img;
}

QImage scrollTrack(const Palette &pal, int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.fillRect(QRect(0, 0, w, h), pal.scrollTrack);
    vline(p, 0.5, 0, h, pal.listLine);
    // A 3-px groove runs down the middle, starting at w/2 - 1. For w = 16 it covers x 7 to 10,
    // darker on dark lists.
    p.fillRect(QRectF(w / 2.0 - 1, 0, 3, h), pal.darkLists ? QColor(0, 0, 0, 70) : QColor(0, 0, 0, 18));
    return img;
}

// on draws a filled disc in the category colour with a white icon; off draws a grey outline with a
// grey icon. The palette is not read.
QImage categoryButton(const Palette &pal, int w, int h, bool on, Kind kind, const QColor &color)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    const QPointF c(w / 2.0, h / 2.0);
    if (on) {
        QLinearGradient g(c - QPointF(0, 9), c + QPointF(0, 9));
        g.setColorAt(0, mix(color, Qt::white, 0.25));
        g.setColorAt(1, mix(color, Qt::black, 0.1));
        p.setPen(QPen(QColor(0, 0, 0, 90), 1));
        p.setBrush(g);
        p.drawEllipse(c, 9.2, 9.2);
        Icons::draw(p, kind, c, 12, Qt::white);
    } else {
        p.setPen(QPen(QColor(150, 150, 150), 1.2));
        p.setBrush(QColor(255, 255, 255, 12));
        p.drawEllipse(c, 8.8, 8.8);
        Icons::draw(p, kind, c, 12, QColor(150, 150, 150));
    }
    Q_UNUSED(pal);
    return img;
}

QImage rowBadge(int w, int h, Kind kind, const QColor &color)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    // The badge uses the same insets as the iconButton plate. It has a dark shadow copy 1 px
    // lower, and its border is the category colour mixed towards black.
    const QRectF r(2.5, 3.5, w - 5, h - 7);
    roundRect(p, r.translated(0, 1), 5, QColor(0, 0, 0, 50));
    roundRect(p, r, 5, vgrad(r, mix(color, Qt::white, 0.2), mix(color, Qt::black, 0.1)),
              QPen(mix(color, Qt::black, 0.3), 1));
    Icons::draw(p, kind, r.center(), 14, Qt::white);
    return img;
}

QImage playMark(const Palette &pal, int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    const QPointF c(w / 2.0, h / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(c + QPointF(0, 1), 9.5, 9.5);
    QLinearGradient g(c - QPointF(0, 9), c + QPointF(0, 9));
    g.setColorAt(0, accentLight(pal));
    g.setColorAt(1, accentDark(pal));
    p.setBrush(g);
    p.setPen(QPen(mix(accentDark(pal), Qt::black, 0.3), 1));
    p.drawEllipse(c, 9.5, 9.5);
    // The Play glyph is moved 1 px right, as in discButton, so the triangle looks centred.
    Icons::draw(p, Kind::Play, c + QPointF(1, 0), 11, Qt::white);
    return img;
}

// ------------------------------------------------------------- dashboard

// Seven-segment digit in the 60 x 85 box of the speed digits.
QPainterPath segmentPath(int segment)
{
    // The digit lives in the box x 10 to 50 and y 6 to 79, with middle ym = 42.5. t is the segment
    // thickness and g the gap left at each segment end. For example, a horizontal segment's
    // pointed ends sit at x 15.6 and 44.4.
    const double x0 = 10, x1 = 50, y0 = 6, y1 = 79, ym = (y0 + y1) / 2, t = 8, g = 1.6;
    auto hseg = [&](double y) {
        QPolygonF poly { { x0 + g + t / 2, y }, { x0 + g + t, y - t / 2 }, { x1 - g - t, y - t / 2 },
                         { x1 - g - t / 2, y }, { x1 - g - t, y + t / 2 }, { x0 + g + t, y + t / 2 } };
        QPainterPath path;
        path.addPolygon(poly);
        path.closeSubpath();
        return path;
    };
    auto vseg = [&](double x, double ya, double yb) {
        QPolygonF poly { { x, ya + g + t / 2 }, { x + t / 2, ya + g + t }, { x + t / 2, yb - g - t },
                         { x, yb - g - t / 2 }, { x - t / 2, yb - g - t }, { x - t / 2, ya + g + t } };
        QPainterPath path;
        path.addPolygon(poly);
        path.closeSubpath();
        return path;
    };
    QPainterPath path;
    // Segment indices 0 to 6 map to the letters a to g in the trailing comments. Any other index
    // also falls through to g.
    switch (segment) {
    case 0:
        path = hseg(y0 + t / 2);
        break; // a
    case 1:
        path = vseg(x1 - t / 2, y0, ym);
        break; // b
    case 2:
        path = vseg(x1 - t / 2, ym, y1);
        break; // c
    case 3:
        path = hseg(y1 - t / 2);
        break; // d
    case 4:
        path = vseg(x0 + t / 2, ym, y1);
        break; // e
    case 5:
        path = vseg(x0 + t / 2, y0, ym);
        break; // f
    default:
        path = hseg(ym);
        break; // g
    }
    // A slight italic slant, pivoting on the digit's middle.
    return QTransform(1, 0, -0.07, 1, 0.07 * ym, 0).map(path);
}

QPainterPath digitPath(int digit)
{
    // Each string lists the lit segments of digits 0 to 9 in order. digit indexes the table
    // directly, so it must be in 0 to 9.
    static const char *segments[] = { "abcdef", "bc",     "abged", "abgcd",   "fgbc",
                                      "afgcd",  "afgedc", "abc",   "abcdefg", "abcdfg" };
    QPainterPath path;
    // Each letter minus 'a' gives a segment index; for example, digit 7 uses "abc", which is
    // segments 0, 1 and 2.
    for (const char *s = segments[digit]; *s; ++s)
        path.addPath(segmentPath(*s - 'a'));
    return path;
}

// All seven segments together, the shape of an 8, which the dashboard draws faintly as the unlit
// digit behind each column.
QPainterPath allSegments()
{
    QPainterPath path;
    for (int s = 0; s < 7; ++s)
        path.addPath(segmentPath(s));
    return path;
}

QImage speedDigit(const Palette &pal, int w, int h, int digit)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    const QPainterPath path = digitPath(digit);
    p.setBrush(Qt::NoBrush);
    // Three translucent accent strokes of widths 7, 4 and 2 stack up, so the glow is strongest
    // close to the outline, where all three overlap, and fades outward.
    for (double width : { 7.0, 4.0, 2.0 }) {
        p.setPen(QPen(withAlpha(pal.accent, 0.16), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    // The fill gradient spans the whole image height, not the digit's own bounds, so it matches
    // across all ten digit images of the same size.
    p.setBrush(vgrad(QRectF(0, 0, w, h), QColor(255, 255, 255), mix(Qt::white, pal.accent, 0.25)));
    p.drawPath(path);
    return img;
}

QImage dashboard(const Palette &pal, int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    p.fillRect(QRect(0, 0, w, h), vgrad(QRectF(0, 0, w, h), pal.darkTop, pal.darkBottom));
    // The vignette is centred at 35 % of the height with radius 0.7 w, brightening the upper
    // middle and darkening towards the edges.
    QRadialGradient vignette(QPointF(w / 2.0, h * 0.35), w * 0.7);
    vignette.setColorAt(0, QColor(255, 255, 255, 16));
    vignette.setColorAt(1, QColor(0, 0, 0, 40));
    p.fillRect(QRect(0, 0, w, h), vignette);
    // Speed window behind the three digit columns (x 64..244, top 19..104).
    const QRectF lcd(58.5, 14.5, 185, 88);
    roundRect(p, lcd, 8, vgrad(lcd, QColor(0, 0, 0, 150), QColor(0, 0, 0, 100)), QPen(QColor(255, 255, 255, 22), 1));
    hline(p, lcd.left() + 8, lcd.right() - 8, lcd.bottom() + 1, QColor(255, 255, 255, 18));
    // The three unlit digit columns start at x 64, 124 and 184, 60 px apart (the width of the
    // digit box), with their tops at y 19.
    for (int col = 0; col < 3; ++col) {
        p.save();
        // save and restore keep each translation local, so the next column is again measured from
        // the panel origin.
        p.translate(64 + col * 60, 19);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 13));
        p.drawPath(allSegments());
        p.restore();
    }
    // Field separators.
    const QColor line(255, 255, 255, 26);
    hline(p, 20, 280, 150.5, QColor(255, 255, 255, 14));
    vline(p, 146.5, 108, 200, line);
    // Accent tick before the speed label.
    p.setPen(Qt::NoPen);
    p.setBrush(pal.accent);
    p.drawRoundedRect(QRectF(14, 6, 3, 11), 1.5, 1.5);
    return img;
}

QImage mapPlaceholder(int w, int h, Kind kind)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    // The plate is centred at a fixed y of 62 whatever h is, with an outer glow of radius 46 and a
    // dashed ring of radius 38.
    const QPointF c(w / 2.0, 62);
    QRadialGradient plate(c, 46);
    plate.setColorAt(0, QColor(255, 255, 255, 26));
    plate.setColorAt(0.85, QColor(255, 255, 255, 12));
    plate.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(plate);
    p.drawEllipse(c, 46, 46);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1.2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 38, 38);
    Icons::draw(p, kind, c, 44, QColor(200, 200, 200));
    return img;
}

QImage infoBar(const Palette &pal, int w, int h, bool withSeparator)
{
    // The image starts opaque black, so it has no transparency even where the strip's colours have
    // alpha.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    QPainter p(&img);
    darkStrip(p, pal, w, h);
    if (withSeparator)
        vline(p, w - 59.5, 3, h - 3, QColor(255, 255, 255, 30));
    return img;
}

// ------------------------------------------------------------- G-sensor

struct AxisArrow {
    // Panel coordinates of the arrow image's top-left corner. axisEnd adds half of size to this to
    // get the point the dashed axis lines join.
    QPointF pos; // top-left of the image in the panel
    QSize size;
    QPointF dir; // pointing direction (unit)
};

// Places of the arrow images in the panel, by axis (0 X, 1 Y, 2 Z) and sign
// (0 positive, 1 negative).
AxisArrow arrowPlace(int axis, int sign)
{
    // The tables are indexed [axis][sign]; each axis's negative entry points opposite to its
    // positive one.
    static const QPointF pos[3][2] = { { { 114, 168 }, { 210, 105 } },
                                       { { 210, 169 }, { 107, 104 } },
                                       { { 162, 90 }, { 162, 170 } } };
    static const QPointF dirs[3][2] = { { { -0.8, 0.6 }, { 0.8, -0.6 } },
                                        { { 0.8, 0.6 }, { -0.8, -0.6 } },
                                        { { 0, -1 }, { 0, 1 } } };
    // Z arrows are 16 x 24 and the other axes 22 x 22. axisArrow draws into exactly this size.
    const QSize size = axis == 2 ? QSize(16, 24) : QSize(22, 22);
    return { pos[axis][sign], size, dirs[axis][sign] };
}

QImage axisArrow(const QColor &color, int axis, int sign)
{
    const AxisArrow a = arrowPlace(axis, sign);
    QImage img = canvas(a.size.width(), a.size.height());
    QPainter p(&img);
    prepare(p);
    const QPointF c(a.size.width() / 2.0, a.size.height() / 2.0);
    const double len = axis == 2 ? 22 : 26;
    // The table directions already have length 1 (0.8² + 0.6² = 1). Dividing by the length keeps
    // the arrow geometry correct even if a direction is changed. n is d turned 90 degrees, used to
    // spread the head.
    const QPointF d = a.dir / std::hypot(a.dir.x(), a.dir.y());
    const QPointF n(-d.y(), d.x());
    // Tail and tip sit 1.5 px inside half of len from the centre. For an X arrow (len 26) the tip
    // is 11.5 px from the centre, and the head base is 8 px back from it.
    const QPointF tail = c - d * (len / 2 - 1.5), tip = c + d * (len / 2 - 1.5);
    const QPointF headBase = tip - d * 8;
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(headBase + n * 5.5);
    head.lineTo(headBase - n * 5.5);
    head.closeSubpath();
    p.setPen(QPen(color, 4.2, Qt::SolidLine, Qt::RoundCap));
    // The shaft stops 1 px past the head base, so the round cap is hidden under the head instead
    // of leaving a gap.
    p.drawLine(tail, headBase + d * 1);
    p.setPen(QPen(color, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(color);
    p.drawPath(head);
    // The painter is ended before pixels are written directly into the image with setPixelColor.
    p.end();
    // The centre pixel defines the axis colour: make it exact.
    const int cx = a.size.width() / 2, cy = a.size.height() / 2;
    // The 3 x 3 block around the centre is overwritten with the exact colour, replacing any
    // antialiased blend there.
    for (int y = cy - 1; y <= cy + 1; ++y)
        for (int x = cx - 1; x <= cx + 1; ++x)
            img.setPixelColor(x, y, color);
    return img;
}

QPointF axisEnd(int axis, int sign)
{
    const AxisArrow a = arrowPlace(axis, sign);
    // This returns the arrow image's centre in panel coordinates. sensorBackground joins the
    // positive and negative centres of each axis with a dashed line, so the lines pass through the
    // arrows wherever arrowPlace puts them.
    return a.pos + QPointF(a.size.width() / 2.0, a.size.height() / 2.0);
}

enum class SensorLook { Live, Moto, Idle };

QImage sensorBackground(const Palette &pal, int w, int h, SensorLook look)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    // Idle dims the graph frame, axis lines, halo and body, and it is the only look that draws the
    // empty graph grid.
    const bool idle = look == SensorLook::Idle;
    p.fillRect(QRect(0, 0, w, h), vgrad(QRectF(0, 0, w, h), pal.darkTop, pal.darkBottom));
    // Range-label column, graph frame and legend box along the top.
    roundRect(p, QRectF(1, 2, 46, 65), 4, QColor(0, 0, 0, 70));
    const QRectF frame(50.5, 2.5, 239, 64);
    roundRect(p, frame, 2, QColor(0, 0, 0, idle ? 110 : 60), QPen(QColor(255, 255, 255, 36), 1));
    if (idle) {
        // An empty, dimmed grid where the trace would be.
        for (int i = 1; i < 10; ++i)
            vline(p, 51 + i * 23.8, 3, 66, QColor(255, 255, 255, 10));
        // The dashed rows sit 15 and 30 px above and below the brighter centre line at y 34.5, the
        // same spacing that GSensorGraphic uses.
        for (int dy : { -30, -15, 15, 30 })
            hline(p, 51, 289, 34.5 + dy, QColor(255, 255, 255, 10));
        hline(p, 51, 289, 34.5, QColor(255, 255, 255, 32));
    }
    roundRect(p, QRectF(296, 4, 44, 62), 5, QColor(0, 0, 0, 60), QPen(QColor(255, 255, 255, 18), 1));
    hline(p, 6, w - 6, 72.5, QColor(255, 255, 255, 20));
    // Axis cross of the lower area, with the vehicle at its centre.
    const QColor axes[3] = { pal.axisX, pal.axisY, pal.axisZ };
    for (int axis = 0; axis < 3; ++axis) {
        // In the Live and Moto looks each axis line takes its palette axis colour at 0.45 alpha;
        // Idle uses one faint white for all three.
        const QColor c = idle ? QColor(255, 255, 255, 40) : withAlpha(axes[axis], 0.45);
        p.setPen(QPen(c, 1.4, Qt::DashLine, Qt::RoundCap));
        p.drawLine(axisEnd(axis, 0), axisEnd(axis, 1));
    }
    const QPointF centre(171, 146);
    QRadialGradient halo(centre, 34);
    halo.setColorAt(0, QColor(255, 255, 255, idle ? 14 : 26));
    halo.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(centre, 34, 34);
    p.save();
    p.translate(centre);
    // The rotation is -36.87 + 90 = 53.13 degrees, clockwise on screen. It turns the body's long,
    // local-y axis to match the comment's X axis.
    p.rotate(-36.87 + 90); // along the X axis
    const QColor body = idle ? QColor(120, 120, 120) : QColor(225, 225, 228);
    // The Moto look draws a narrow rounded bar, a crossbar near its top and a dark ellipse. The
    // other looks draw a wider body shaded across its width with two dark panels.
    if (look == SensorLook::Moto) {
        p.setBrush(body);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(-3, -13, 6, 26), 3, 3);
        p.drawRoundedRect(QRectF(-8, -8, 16, 2.5), 1.2, 1.2);
        p.setBrush(QColor(40, 40, 40));
        p.drawEllipse(QPointF(0, -2), 2, 3);
    } else {
        QLinearGradient g(QPointF(-8, 0), QPointF(8, 0));
        g.setColorAt(0, body.darker(125));
        g.setColorAt(0.5, body);
        g.setColorAt(1, body.darker(125));
        p.setBrush(g);
        p.setPen(QPen(QColor(0, 0, 0, 120), 1));
        p.drawRoundedRect(QRectF(-8, -14, 16, 28), 5, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 40, 55, 220));
        p.drawRoundedRect(QRectF(-6, -8, 12, 5), 2, 2);
        p.drawRoundedRect(QRectF(-6, 6, 12, 4), 2, 2);
    }
    p.restore();
    return img;
}

QImage cameraButton(const Palette &pal, int w, int h, ButtonState state, const QString &label)
{
    // pillButton calls the lambda before it returns, while the captured label and state are still
    // in scope.
    return pillButton(pal, w, h, state, false, 8, [&](QPainter &p, QColor glyph) {
        const double shift = state == ButtonState::Pressed ? 1 : 0;
        // A one-character label puts the icon at x 28 and the text at x 48. Longer labels such as
        // "1+2" move the icon left to x 24 and the text right to x 50, so both fit.
        Icons::draw(p, Kind::Camera, QPointF(label.size() > 1 ? 24 : 28, h / 2.0 + shift), 19, glyph);
        Icons::drawText(p, label, QPointF(label.size() > 1 ? 50 : 48, h / 2.0 + shift), 13, glyph);
    });
}

} // namespace

QImage renderSkinImage(const Palette &pal, const QString &stem, int w, int h, ButtonState state)
{
    using S = Surface;
    // Static tables are built once per process. Stems are matched by exact full name, so
    // "button_full" and "button_full_map" reach different branches.
    static const QHash<QString, Kind> playBarIcons = {
        { "button_previous", Kind::Previous },  { "button_next", Kind::Next },   { "icon_volume_on", Kind::VolumeOn },
        { "icon_volume_off", Kind::VolumeOff }, { "button_full", Kind::FullIn }, { "button_full1", Kind::FullOut },
    };
    static const QHash<QString, QString> speeds = {
        { "button_playback1", "1x" },
        { "button_playback1.5", "1.5x" },
        { "button_playback2", "2x" },
        { "button_playback", QString::fromUtf8("¼x") },
        { "button_playback1-2", QString::fromUtf8("½x") },
    };
    static const QHash<QString, Kind> toolbarIcons = {
        { "button_open", Kind::Folder },    { "button_print", Kind::Printer }, { "button_backup", Kind::Backup },
        { "button_capture", Kind::Camera }, { "button_settings", Kind::Gear }, { "button_window_switch", Kind::Switch },
    };

    if (playBarIcons.contains(stem))
        return iconButton(pal, w, h, state, S::Dark, playBarIcons.value(stem), 22);
    if (stem == "button_play")
        return discButton(pal, w, h, state, Kind::Play);
    if (stem == "button_pause")
        return discButton(pal, w, h, state, Kind::Pause);
    if (speeds.contains(stem))
        return speedButton(pal, w, h, state, speeds.value(stem));
    if (toolbarIcons.contains(stem))
        return iconButton(pal, w, h, state, S::Chrome, toolbarIcons.value(stem), stem == "button_settings" ? 26 : 21);
    if (stem == "button_calendar_back")
        return iconButton(pal, w, h, state, S::Chrome, Kind::ChevronLeft, 16);
    if (stem == "button_calendar_next")
        return iconButton(pal, w, h, state, S::Chrome, Kind::ChevronRight, 16);
    if (stem == "button_calendar")
        return pillButton(pal, w, h, state, pal.chromeDark, 7);
    if (stem == "button_full_map")
        return iconButton(pal, w, h, state, S::Dark, Kind::Expand, 14);
    if (stem == "button_full1_map")
        return iconButton(pal, w, h, state, S::Dark, Kind::Collapse, 14);
    if (stem == "button_google_map")
        return iconButton(pal, w, h, state, S::Dark, Kind::Gauge, 16);
    if (stem == "km_map" || stem == "km_gps")
        return pillButton(pal, w, h, state, true, stem == "km_map" ? 6 : 8);
    if (stem == "gps_link") {
        // The map glyph is painted onto the finished pill with a second painter. It uses
        // accentLight in every state except Pressed, which gets white and a 1-px downward shift.
        QImage img = pillButton(pal, w, h, state, true, 12);
        QPainter p(&img);
        Icons::draw(p, Kind::Map, QPointF(w / 2.0, h / 2.0 + (state == ButtonState::Pressed ? 1 : 0)), 22,
                    state == ButtonState::Pressed ? Qt::white : accentLight(pal));
        return img;
    }
    if (stem == "button_print_camera1")
        return cameraButton(pal, w, h, state, "1");
    if (stem == "button_print_camera2")
        return cameraButton(pal, w, h, state, "2");
    if (stem == "button_print_camera12")
        return cameraButton(pal, w, h, state, "1+2");
    if (stem == "button_bar_up")
        return scrollArrow(pal, w, h, state, Kind::ChevronUp);
    if (stem == "button_bar_down")
        return scrollArrow(pal, w, h, state, Kind::ChevronDown);
    if (stem == "slider")
        return scrollThumb(pal, w, h, state);
    if (stem == "button_enter")
        return dropButton(pal, w, h, state);

    // From here on, images with only two looks take Pressed as on and every other state as off.
    const bool on = state == ButtonState::Pressed;
    if (stem == "ic_list_event")
        return categoryButton(pal, w, h, on, Kind::Bolt, eventColor());
    if (stem == "ic_list_normal")
        return categoryButton(pal, w, h, on, Kind::Film, pal.accent);
    if (stem == "ic_list_parking")
        return categoryButton(pal, w, h, on, Kind::Parking, parkingColor());
    if (stem == "ic_list_manual")
        return categoryButton(pal, w, h, on, Kind::Flag, adventureColor());

    if (stem == "playbar_background" || stem == "toolbar_background" || stem == "bg_calendar_title") {
        // Strips start opaque black, so the image stays opaque even if a palette colour has alpha.
        QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::black);
        QPainter p(&img);
        if (stem == "toolbar_background")
            chromeStrip(p, pal, w, h);
        else
            darkStrip(p, pal, w, h);
        return img;
    }
    if (stem == "track_bar_bg" || stem == "volume_bg")
        return track(pal, w, h, false);
    if (stem == "track_bar_full" || stem == "volume_full")
        return track(pal, w, h, true);
    if (stem == "volume_button")
        return thumb(pal, w, h);
    if (stem == "icon_m1")
        return eventMark(w, h);
    if (stem == "calendar_background")
        return calendarBackground(pal, w, h);
    if (stem == "calendar_pic_d")
        return calendarSelection(pal, w, h);
    if (stem == "icon_calendar_black")
        return recordingMark(w, h, QColor(40, 40, 40));
    if (stem == "icon_calendar_white")
        return recordingMark(w, h, Qt::white);
    if (stem == "enter_calendar")
        return comboField(pal, w, h);
    if (stem == "calendar_list_bg_1" || stem == "list_bg_1")
        return listRow(pal, w, h, false);
    if (stem == "calendar_list_bg_2" || stem == "list_bg_2")
        return listRow(pal, w, h, true);
    if (stem == "calendar_list_d")
        return listSelection(pal, w, h, 2);
    if (stem == "list_d")
        return listSelection(pal, w, h, 3);
    if (stem == "scrollbar_background")
        return scrollTrack(pal, w, h);
    if (stem == "icon_play")
        return playMark(pal, w, h);
    if (stem == "icon_event")
        return rowBadge(w, h, Kind::Bolt, eventColor());
    if (stem == "icon_parking")
        return rowBadge(w, h, Kind::Parking, parkingColor());
    if (stem == "bg_map")
        return infoBar(pal, w, h, true);
    if (stem == "bg_map_info")
        return infoBar(pal, w, h, false);
    if (stem == "gps_panel_bg")
        return dashboard(pal, w, h);
    if (stem == "map_disable")
        return mapPlaceholder(w, h, Kind::MapOff);
    if (stem == "map_no_gps")
        return mapPlaceholder(w, h, Kind::PinOff);
    if (stem.startsWith("ovl_speedno_"))
        return speedDigit(pal, w, h, stem.mid(12).toInt());
    if (stem == "G-Sensor Screen_bg")
        return sensorBackground(pal, w, h, SensorLook::Live);
    if (stem == "G-Sensor Screen_default")
        return sensorBackground(pal, w, h, SensorLook::Moto);
    if (stem == "G-Sensor Screen_default_d" || stem == "G-Sensor Screen_disable")
        return sensorBackground(pal, w, h, SensorLook::Idle);
    // A stem such as "arrow_y1" has 8 characters. Character 6 minus 'x' gives the axis (x 0, y 1,
    // z 2) and must be one of those three letters, because it indexes colors. Character 7 of '1'
    // selects the positive arrow; anything else selects the negative one.
    if (stem.startsWith("arrow_") && stem.size() == 8) {
        const int axis = stem.at(6).unicode() - 'x';
        const int sign = stem.at(7) == QLatin1Char('1') ? 0 : 1;
        const QColor colors[3] = { pal.axisX, pal.axisY, pal.axisZ };
        return axisArrow(colors[axis], axis, sign);
    }
    // An unknown stem yields a null QImage, which callers can detect with isNull.
    return {};
}

QImage renderAppImage(const QString &stem, int w, int h)
{
    if (stem == "G-Sensor Screen_disable") {
        // In the Idle look, sensorBackground reads only darkTop and darkBottom from the palette.
        // Overriding them with fixed greys makes this image the same whatever skin 0's colours
        // are.
        Palette neutral = paletteForSkin(0);
        neutral.darkTop = QColor(58, 58, 60);
        neutral.darkBottom = QColor(34, 34, 36);
        return sensorBackground(neutral, w, h, SensorLook::Idle);
    }
    if (stem == "GSensorGraphic") {
        QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
        img.fill(QColor(18, 20, 23));
        QPainter p(&img);
        prepare(p);
        // Antialiasing is turned off here after prepare, so the integer-coordinate grid lines stay
        // exactly one pixel wide.
        p.setRenderHint(QPainter::Antialiasing, false);
        // Rows by their height above the bottom edge: centre 31, steps of 15.
        auto row = [&](int up) { return h - 1 - up; };
        for (int i = 1; i < 10; ++i) {
            // Nine vertical lines at tenths of the width, rounded down to whole pixels.
            const int x = int(i * w / 10.0);
            p.setPen(QColor(255, 255, 255, 14));
            p.drawLine(x, 0, x, h - 1);
        }
        for (int up : { 1, 16, 46, 61 }) {
            p.setPen(QPen(QColor(255, 255, 255, 26), 1, Qt::DashLine));
            p.drawLine(0, row(up), w - 1, row(up));
        }
        p.setPen(QColor(255, 255, 255, 70));
        p.drawLine(0, row(31), w - 1, row(31));
        return img;
    }
    if (stem == "icon_logo") {
        QImage img = canvas(w, h);
        QPainter p(&img);
        prepare(p);
        // The logo is laid out on a 128-unit grid and scaled by the width alone, so the same
        // factor applies vertically.
        const double s = w / 128.0;
        p.scale(s, s);
        const QRectF r(6, 6, 116, 116);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawRoundedRect(r.translated(0, 2), 26, 26);
        roundRect(p, r, 26, vgrad(r, QColor(44, 62, 92), QColor(14, 20, 32)));
        // Road towards the horizon.
        QPainterPath road;
        road.moveTo(30, 122);
        road.lineTo(58, 78);
        road.lineTo(70, 78);
        road.lineTo(98, 122);
        road.closeSubpath();
        QPainterPath clip;
        clip.addRoundedRect(r, 26, 26);
        // The clip keeps the road, which runs down to y 122, inside the rounded square.
        p.setClipPath(clip);
        p.setBrush(vgrad(QRectF(30, 78, 68, 44), QColor(70, 78, 92), QColor(40, 46, 58)));
        p.drawPath(road);
        // t moves each dash down the road while its height and width grow. For example, t = 0.45
        // gives y 98.9, height 7.05 and width 2.325, centred on x 64.
        for (double t : { 0.15, 0.45, 0.78 }) {
            const double y = 80 + t * 42, hh = 3 + t * 9, ww = 1.2 + t * 2.5;
            p.fillRect(QRectF(64 - ww / 2, y, ww, hh), QColor(255, 205, 86));
        }
        // Clipping is off again before the lens is drawn.
        p.setClipping(false);
        // Lens.
        const QPointF c(64, 52);
        QLinearGradient ring(c - QPointF(0, 30), c + QPointF(0, 30));
        ring.setColorAt(0, QColor(232, 236, 242));
        ring.setColorAt(1, QColor(120, 128, 140));
        p.setBrush(ring);
        p.drawEllipse(c, 30, 30);
        QRadialGradient glass(c + QPointF(-6, -6), 26);
        glass.setColorAt(0, QColor(60, 120, 170));
        glass.setColorAt(0.6, QColor(16, 36, 60));
        glass.setColorAt(1, QColor(6, 12, 22));
        p.setBrush(glass);
        p.drawEllipse(c, 22, 22);
        // A translucent cyan centre and a small white highlight, up and to the left of it, are
        // drawn over the dark glass.
        p.setBrush(QColor(39, 182, 233, 200));
        p.drawEllipse(c, 8, 8);
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawEllipse(c + QPointF(-9, -9), 4, 3);
        return img;
    }
    return {};
}
