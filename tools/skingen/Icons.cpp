/*
 * Draws the skin's vector icons and lines of text as painter paths. Every icon is described on a
 * 24 by 24 unit grid: draw saves the painter, maps that grid onto the requested square and picks
 * the icon's geometry in a switch. Small helpers build the shared pieces (speaker, corner
 * brackets, gear) and paint them either filled or as round-capped outlines. drawText turns text
 * into an outline path and centres its inked bounds on a point.
 */
#include "Icons.h"
#include "Palette.h"

#include <QFont>
#include <QPainterPath>
#include <QtMath>

namespace Icons {
namespace {

// Closes the polygon into a path. It is only ever drawn through fill, whose 1.2-unit round-joined
// pen is what gives the polygon its soft corners.
QPainterPath roundedPolygon(const QPolygonF &poly)
{
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

// Paints the interior and also outlines it in the same colour. Filled shapes therefore grow by
// half the pen width (0.6 grid units) on every side, and their corners come out round.
void fill(QPainter &p, const QPainterPath &path, const QColor &c)
{
    p.setPen(QPen(c, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c);
    p.drawPath(path);
}

// Outline only: with no brush set, closed subpaths stay hollow. The width is in grid units, so it
// scales with the icon.
void stroke(QPainter &p, const QPainterPath &path, const QColor &c, double width)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// Speaker body shared by both volume icons: a box from x 3 to 7 and a cone widening to x 12,
// spanning y 4.5 to 19.5. This leaves the right half of the grid free for the waves or the cross.
QPainterPath speaker()
{
    QPainterPath s;
    s.moveTo(3, 9);
    s.lineTo(7, 9);
    s.lineTo(12, 4.5);
    s.lineTo(12, 19.5);
    s.lineTo(7, 15);
    s.lineTo(3, 15);
    s.closeSubpath();
    return s;
}

// Four L-shaped brackets, one per grid corner, where dx and dy point inward. With outward true,
// each bend sits on the corner itself, e.g. (4,4), and both 6-unit arms run toward the middle.
// Otherwise each bend is pushed 5.5 units inward from (3,3), e.g. to (8.5,8.5), and the arms run
// back out to the lines x or y = 3 and 21.
QPainterPath corners(bool outward)
{
    QPainterPath path;
    const double a = outward ? 4 : 3, b = outward ? 20 : 21, l = outward ? 6 : 5.5;
    struct C {
        double x, y, dx, dy;
    };
    const C cs[] = { { a, a, 1, 1 }, { b, a, -1, 1 }, { a, b, 1, -1 }, { b, b, -1, -1 } };
    for (const C &c : cs) {
        if (outward) {
            path.moveTo(c.x, c.y + c.dy * l);
            path.lineTo(c.x, c.y);
            path.lineTo(c.x + c.dx * l, c.y);
        } else {
            const double x = c.x + c.dx * l, y = c.y + c.dy * l;
            path.moveTo(c.x, y);
            path.lineTo(x, y);
            path.lineTo(x, c.y);
        }
    }
    return path;
}

// Gear outline made of 32 points spaced 11.25 degrees apart, starting straight up at minus 90
// degrees (y grows downward). In every group of four points, the middle two lie on the 10.5 outer
// radius and the other two on the 8.0 inner radius, giving 8 flat-topped teeth. A circle of radius
// 3.6 is then cut from the centre.
QPainterPath gear()
{
    QPainterPath path;
    const int teeth = 8;
    const QPointF c(12, 12);
    const double rOut = 10.5, rIn = 8.0;
    for (int i = 0; i < teeth * 4; ++i) {
        // Example: i = 1 lies at -90 + 11.25 = -78.75 degrees, and its phase 1 puts it on the
        // outer radius.
        const double ang = (i / double(teeth * 4)) * 2 * M_PI - M_PI / 2;
        const int phase = i % 4;
        const double r = (phase == 1 || phase == 2) ? rOut : rIn;
        const QPointF pt = c + QPointF(std::cos(ang) * r, std::sin(ang) * r);
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 3.6, 3.6);
    return path.subtracted(hole);
}

} // namespace

// Each icon is defined for size 24. Translating to the box's top-left corner and then scaling by
// size / 24 maps the grid onto the square: size 48 centred at (100,100) sends grid (0,0) to
// (76,76) and grid (12,12) to (100,100). The painter is saved first and restored at the end, so
// the transform, pen, brush, hint and composition mode set here don't reach the caller.
void draw(QPainter &p, Kind kind, QPointF center, double size, const QColor &color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(center.x() - size / 2, center.y() - size / 2);
    p.scale(size / 24.0, size / 24.0);
    switch (kind) {
    case Kind::Play:
        fill(p, roundedPolygon({ { 7.5, 4.5 }, { 19.5, 12 }, { 7.5, 19.5 } }), color);
        break;
    case Kind::Pause: {
        QPainterPath path;
        // Two bars 4.2 wide, ending at 10.2 and starting at 13.8, symmetric about x = 12.
        path.addRoundedRect(QRectF(6, 4.5, 4.2, 15), 1.2, 1.2);
        path.addRoundedRect(QRectF(13.8, 4.5, 4.2, 15), 1.2, 1.2);
        fill(p, path, color);
        break;
    }
    case Kind::Previous:
    case Kind::Next: {
        QPainterPath path;
        path.addRoundedRect(QRectF(4.5, 5.5, 3, 13), 1, 1);
        path.addPath(roundedPolygon({ { 19.5, 5.5 }, { 9, 12 }, { 19.5, 18.5 } }));
        // Next reuses the Previous shape mirrored across x = 12: the transform maps x to 24 - x,
        // so the bar at x 4.5 to 7.5 moves to 16.5 to 19.5.
        if (kind == Kind::Next)
            path = QTransform(-1, 0, 0, 1, 24, 0).map(path);
        fill(p, path, color);
        break;
    }
    case Kind::VolumeOn: {
        fill(p, speaker(), color);
        QPainterPath waves;
        // Two arcs, centred at (13.5,12) and (15,12), to the right of the cone. Each starts 50 or
        // 52 degrees above the 3 o'clock direction and sweeps clockwise (negative sweep) by twice
        // that, so it ends mirrored below.
        waves.arcMoveTo(QRectF(9, 7.5, 9, 9), 50);
        waves.arcTo(QRectF(9, 7.5, 9, 9), 50, -100);
        waves.arcMoveTo(QRectF(8, 3.5, 14, 17), 52);
        waves.arcTo(QRectF(8, 3.5, 14, 17), 52, -104);
        stroke(p, waves, color, 1.9);
        break;
    }
    case Kind::VolumeOff: {
        fill(p, speaker(), color);
        QPainterPath x;
        // Cross made of the two diagonals of the square x 15 to 21, y 9 to 15.
        x.moveTo(15, 9);
        x.lineTo(21, 15);
        x.moveTo(21, 9);
        x.lineTo(15, 15);
        stroke(p, x, color, 2.0);
        break;
    }
    case Kind::FullIn:
        // FullIn uses the brackets bent at the grid corners; FullOut uses the brackets bent
        // inward.
        stroke(p, corners(true), color, 2.4);
        break;
    case Kind::FullOut:
        stroke(p, corners(false), color, 2.4);
        break;
    case Kind::Folder: {
        QPainterPath back;
        back.moveTo(2.5, 6);
        back.quadTo(2.5, 4, 4.5, 4);
        back.lineTo(9, 4);
        back.lineTo(11, 6.5);
        back.lineTo(19, 6.5);
        back.quadTo(21, 6.5, 21, 8.5);
        back.lineTo(21, 10);
        back.lineTo(2.5, 10);
        back.closeSubpath();
        // The back flap uses 60 percent of the colour's own alpha, so a half-transparent colour
        // stays proportionally fainter. The full-colour front panel is drawn afterwards, from y 10
        // downward.
        fill(p, back, withAlpha(color, color.alphaF() * 0.6));
        QPainterPath front;
        front.moveTo(2.5, 10);
        front.lineTo(5.5, 10);
        front.lineTo(5.5, 10);
        front.lineTo(22.5, 10);
        front.lineTo(20, 19.5);
        front.quadTo(19.6, 20.5, 18.5, 20.5);
        front.lineTo(4, 20.5);
        front.quadTo(2.5, 20.5, 2.5, 19);
        front.closeSubpath();
        fill(p, front, color);
        break;
    }
    case Kind::Printer: {
        QPainterPath body;
        body.addRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);
        QPainterPath paperIn;
        paperIn.addRect(QRectF(6.5, 3, 11, 6));
        QPainterPath paperOut;
        paperOut.addRect(QRectF(6.5, 13.5, 11, 8));
        // The body has both paper rectangles cut out, and the papers themselves are only outlined,
        // so each sheet shows as an empty region framed by 1.6-unit lines.
        fill(p, body.subtracted(paperOut.united(paperIn)), color);
        stroke(p, paperIn, color, 1.6);
        stroke(p, paperOut, color, 1.6);
        QPainterPath lines;
        lines.moveTo(9, 16.5);
        lines.lineTo(15, 16.5);
        lines.moveTo(9, 19);
        lines.lineTo(13.5, 19);
        stroke(p, lines, color, 1.2);
        break;
    }
    case Kind::Backup: {
        QPainterPath drive;
        drive.addRoundedRect(QRectF(3, 13.5, 18, 7.5), 2, 2);
        QPainterPath led;
        led.addEllipse(QPointF(17.2, 17.25), 1.2, 1.2);
        // The LED circle is cut out of the drive body, leaving a hole where the background shows
        // through.
        fill(p, drive.subtracted(led), color);
        QPainterPath arrow;
        arrow.moveTo(12, 2.5);
        arrow.lineTo(12, 10.5);
        arrow.moveTo(8.2, 7);
        arrow.lineTo(12, 10.8);
        arrow.lineTo(15.8, 7);
        stroke(p, arrow, color, 2.2);
        break;
    }
    case Kind::Camera: {
        QPainterPath body;
        body.moveTo(2.5, 8);
        body.quadTo(2.5, 6.5, 4, 6.5);
        body.lineTo(7.5, 6.5);
        body.lineTo(9.3, 4);
        body.lineTo(14.7, 4);
        body.lineTo(16.5, 6.5);
        body.lineTo(20, 6.5);
        body.quadTo(21.5, 6.5, 21.5, 8);
        body.lineTo(21.5, 18.5);
        body.quadTo(21.5, 20, 20, 20);
        body.lineTo(4, 20);
        body.quadTo(2.5, 20, 2.5, 18.5);
        body.closeSubpath();
        QPainterPath lens;
        lens.addEllipse(QPointF(12, 13), 4.6, 4.6);
        QPainterPath inner;
        inner.addEllipse(QPointF(12, 13), 2.6, 2.6);
        // Subtracting the 4.6 lens circle and then adding back the 2.6 disc leaves a 2-unit
        // transparent ring around a solid centre.
        fill(p, body.subtracted(lens).united(inner), color);
        break;
    }
    case Kind::Gear:
        fill(p, gear(), color);
        break;
    case Kind::Switch: {
        QPainterPath a;
        a.addRoundedRect(QRectF(2.5, 4, 12, 9), 1.5, 1.5);
        QPainterPath b;
        b.addRoundedRect(QRectF(9.5, 11, 12, 9), 1.5, 1.5);
        // The back card is drawn first at 55 percent of the colour's alpha; the full-colour front
        // card then overlaps its lower right corner.
        fill(p, a, withAlpha(color, color.alphaF() * 0.55));
        fill(p, b, color);
        QPainterPath arrows;
        arrows.moveTo(17, 4);
        arrows.quadTo(20.5, 4.3, 20.5, 8);
        arrows.moveTo(18.7, 6.6);
        arrows.lineTo(20.5, 8.6);
        arrows.lineTo(22.3, 6.6);
        stroke(p, arrows, color, 1.5);
        break;
    }
    case Kind::Map:
    case Kind::MapOff: {
        QPainterPath map;
        map.moveTo(2.5, 5.5);
        map.lineTo(8.5, 3.5);
        map.lineTo(15.5, 5.5);
        map.lineTo(21.5, 3.5);
        map.lineTo(21.5, 18.5);
        map.lineTo(15.5, 20.5);
        map.lineTo(8.5, 18.5);
        map.lineTo(2.5, 20.5);
        map.closeSubpath();
        QPainterPath folds;
        folds.moveTo(8.5, 3.5);
        folds.lineTo(8.5, 18.5);
        folds.moveTo(15.5, 5.5);
        folds.lineTo(15.5, 20.5);
        stroke(p, map, color, 1.7);
        stroke(p, folds, color, 1.3);
        // MapOff draws the slash straight over the map, with no gap cut around it, unlike PinOff.
        if (kind == Kind::MapOff) {
            QPainterPath slash;
            slash.moveTo(3, 2.5);
            slash.lineTo(21, 21.5);
            stroke(p, slash, color, 2.0);
        }
        break;
    }
    case Kind::Gauge: {
        QPainterPath arc;
        arc.arcMoveTo(QRectF(2.5, 5, 19, 19), 200);
        // The arc's circle is centred at (12,14.5), the same centre as the hub. It starts at 200
        // degrees, just below 9 o'clock, and sweeps 220 degrees clockwise to -20 degrees, passing
        // over the top.
        arc.arcTo(QRectF(2.5, 5, 19, 19), 200, -220);
        stroke(p, arc, color, 2.0);
        QPainterPath needle;
        needle.moveTo(12, 14.5);
        needle.lineTo(16.5, 9.5);
        stroke(p, needle, color, 2.0);
        QPainterPath hub;
        hub.addEllipse(QPointF(12, 14.5), 1.8, 1.8);
        fill(p, hub, color);
        break;
    }
    case Kind::ChevronLeft:
    case Kind::ChevronRight:
    case Kind::ChevronUp:
    case Kind::ChevronDown: {
        QPainterPath c;
        c.moveTo(14.5, 5.5);
        c.lineTo(8, 12);
        c.lineTo(14.5, 18.5);
        // The base shape points left and the identity transform keeps it that way. Up swaps x and
        // y, turning (8,12) into the apex (12,8). Down maps (x,y) to (y, 24 - x), turning the apex
        // into (12,16). Right mirrors x to 24 - x.
        QTransform t;
        if (kind == Kind::ChevronRight)
            t = QTransform(-1, 0, 0, 1, 24, 0);
        else if (kind == Kind::ChevronUp)
            t = QTransform(0, 1, 1, 0, 0, 0);
        else if (kind == Kind::ChevronDown)
            t = QTransform(0, -1, 1, 0, 0, 24);
        stroke(p, t.map(c), color, 2.6);
        break;
    }
    case Kind::Expand:
    case Kind::Collapse: {
        QPainterPath path;
        // Expand bends its two brackets at the (20,4) and (4,20) corners, with diagonals running
        // inward. Collapse bends them at (13.5,10.5) and (10.5,13.5), with diagonals running out
        // to the corners.
        if (kind == Kind::Expand) {
            path.moveTo(14, 4);
            path.lineTo(20, 4);
            path.lineTo(20, 10);
            path.moveTo(20, 4);
            path.lineTo(13.5, 10.5);
            path.moveTo(10, 20);
            path.lineTo(4, 20);
            path.lineTo(4, 14);
            path.moveTo(4, 20);
            path.lineTo(10.5, 13.5);
        } else {
            path.moveTo(13.5, 4.5);
            path.lineTo(13.5, 10.5);
            path.lineTo(19.5, 10.5);
            path.moveTo(13.5, 10.5);
            path.lineTo(20, 4);
            path.moveTo(10.5, 19.5);
            path.lineTo(10.5, 13.5);
            path.lineTo(4.5, 13.5);
            path.moveTo(10.5, 13.5);
            path.lineTo(4, 20);
        }
        stroke(p, path, color, 2.2);
        break;
    }
    case Kind::Bolt:
        fill(p,
             roundedPolygon({ { 13.5, 2.5 }, { 5.5, 13.5 }, { 11, 13.5 }, { 9.5, 21.5 }, { 18.5, 10 }, { 12.8, 10 } }),
             color);
        break;
    case Kind::Parking: {
        QPainterPath frame;
        frame.addRoundedRect(QRectF(3, 3, 18, 18), 4, 4);
        QPainterPath letter;
        letter.moveTo(9, 17.5);
        letter.lineTo(9, 6.5);
        letter.lineTo(13, 6.5);
        // The bowl of the letter is one cubic curve from (13,6.5) back to (13,12.5); its control
        // points at x 17.2 bulge it to the right.
        letter.cubicTo(17.2, 6.5, 17.2, 12.5, 13, 12.5);
        letter.lineTo(9, 12.5);
        stroke(p, frame, color, 1.8);
        stroke(p, letter, color, 2.3);
        break;
    }
    case Kind::Film: {
        QPainterPath body;
        body.addRoundedRect(QRectF(2.5, 7, 13, 10), 2, 2);
        QPainterPath lens = roundedPolygon({ { 16.5, 10.5 }, { 21.5, 7.5 }, { 21.5, 16.5 }, { 16.5, 13.5 } });
        fill(p, body.united(lens), color);
        break;
    }
    case Kind::Flag: {
        // The pole rises from the mountain's left peak at (9,9.5), and the pennant hangs from its
        // top at y 3.
        QPainterPath mountain = roundedPolygon({ { 2.5, 20 }, { 9, 9.5 }, { 12.5, 14.5 }, { 15.5, 11 }, { 21.5, 20 } });
        fill(p, mountain, color);
        QPainterPath pole;
        pole.moveTo(9, 9.5);
        pole.lineTo(9, 3);
        stroke(p, pole, color, 1.5);
        fill(p, roundedPolygon({ { 9, 3 }, { 14, 4.5 }, { 9, 6 } }), color);
        break;
    }
    case Kind::Pin:
    case Kind::PinOff: {
        QPainterPath pin;
        pin.moveTo(12, 22);
        pin.cubicTo(6, 15, 4.5, 12, 4.5, 9.5);
        pin.cubicTo(4.5, 5.2, 7.8, 2, 12, 2);
        pin.cubicTo(16.2, 2, 19.5, 5.2, 19.5, 9.5);
        pin.cubicTo(19.5, 12, 18, 15, 12, 22);
        pin.closeSubpath();
        QPainterPath dot;
        dot.addEllipse(QPointF(12, 9.5), 3, 3);
        fill(p, pin.subtracted(dot), color);
        if (kind == Kind::PinOff) {
            QPainterPath slash;
            slash.moveTo(3, 2.5);
            slash.lineTo(21, 21);
            // Clear mode ignores the pen colour and makes every pixel under the 4.5-wide stroke
            // transparent on the whole target, not only on the pin. This cuts a gap around where
            // the 1.8-wide slash is then drawn normally. Source-over is set back at once, because
            // restore only runs at the end of draw.
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            stroke(p, slash, Qt::black, 4.5);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            stroke(p, slash, color, 1.8);
        }
        break;
    }
    case Kind::Globe: {
        QPainterPath g;
        g.addEllipse(QPointF(12, 12), 9, 9);
        g.addEllipse(QPointF(12, 12), 4, 9);
        g.moveTo(3, 12);
        g.lineTo(21, 12);
        g.moveTo(4.5, 7.5);
        g.lineTo(19.5, 7.5);
        g.moveTo(4.5, 16.5);
        g.lineTo(19.5, 16.5);
        stroke(p, g, color, 1.5);
        break;
    }
    }
    p.restore();
}

// Builds the text as a path with its baseline at y 0, then centres the bounds of the actual glyph
// outlines on center, so the ink is centred whatever the ascent or descent. For example, bounds
// centred at (20,-6) and center (50,50) give a translation of (30,56). pixelSize is truncated to
// whole pixels. The glyphs are filled with no pen, so unlike fill they keep their exact outline.
void drawText(QPainter &p, const QString &text, QPointF center, double pixelSize, const QColor &color, bool bold)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(int(pixelSize));
    font.setBold(bold);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF b = path.boundingRect();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(center - b.center());
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
    p.restore();
}

} // namespace Icons
