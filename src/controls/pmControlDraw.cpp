/*
 * Wraps the y-up drawing of pmDraw.h with composition-mode control, column tiling, tile counts,
 * pointer conversion and list text colours.
 */
#include "controls/pmControlDraw.h"

#include "Utility/AppSettings.h"
#include "Utility/pmDraw.h"

#include <QRect>

void pmDrawImageAt(QPainter &painter, const QImage &image, QPoint origin, int viewHeight, bool opaque)
{
    // The painter's mode is saved and restored so that an opaque copy does not carry over into
    // later draws.
    const auto mode = painter.compositionMode();
    painter.setCompositionMode(opaque ? QPainter::CompositionMode_Source : QPainter::CompositionMode_SourceOver);
    pmDrawImage(painter, image, origin, viewHeight);
    painter.setCompositionMode(mode);
}

void pmTileImageUp(QPainter &painter, const QImage &image, QPoint origin, int copies, int viewHeight, bool opaque)
{
    for (int i = 0; i < copies; ++i)
        pmDrawImageAt(painter, image, origin + QPoint(0, i * image.height()), viewHeight, opaque);
}

int pmTileCount(int height, int tileHeight)
{
    // Integer division plus one: height 100 with 30-pixel tiles gives 4, and an exact 90 also
    // gives 4.
    return tileHeight > 0 ? int(height / tileHeight + 1) : 0;
}

QPoint pmPointToYUp(const QPointF &widgetPos, int viewHeight)
{
    const QRect pixel(QPoint(int(widgetPos.x()), int(widgetPos.y())), QSize(1, 1));
    return pmFlipRect(pixel, viewHeight).topLeft();
}

QColor pmListTextColor(bool selected)
{
    if (selected)
        return Qt::black;
    const int skin = AppSettings::currentSkinId();
    return (skin == 0 || skin == 3) ? QColor(Qt::white) : QColor(Qt::black);
}
