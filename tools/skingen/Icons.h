#pragma once
// Vector icons drawn on a 24 x 24 unit grid, scaled into any square box.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace Icons {

enum class Kind {
    Play,
    Pause,
    Previous,
    Next,
    VolumeOn,
    VolumeOff,
    FullIn,
    FullOut,
    Folder,
    Printer,
    Backup,
    Camera,
    Gear,
    Switch,
    Map,
    Gauge,
    ChevronLeft,
    ChevronRight,
    ChevronUp,
    ChevronDown,
    Expand,
    Collapse,
    Bolt,
    Parking,
    Film,
    Flag,
    Pin,
    PinOff,
    MapOff,
    Globe,
};

// Draws icon `kind` in colour `color`, scaled to fit the square of side
// `size` centred at `center`.
void draw(QPainter &p, Kind kind, QPointF center, double size, const QColor &color);

// A line of text as a filled outline (bold Helvetica at `pixelSize`),
// centred at `center`.
void drawText(QPainter &p, const QString &text, QPointF center, double pixelSize, const QColor &color,
              bool bold = true);

} // namespace Icons
