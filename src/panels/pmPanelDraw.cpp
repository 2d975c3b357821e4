/*
 * Paints a bar's background by repeating one tile side by side from the left edge.
 */
#include "panels/pmPanelDraw.h"

#include "controls/pmControlDraw.h"

int pmTileBarBackground(QPainter &painter, const QImage &tile, int barWidth, int barHeight)
{
    const int tileWidth = tile.width();
    if (tile.isNull() || tileWidth <= 0)
        return 0;
    const int copies = pmTileCount(barWidth, tileWidth);
    int x = 0;
    // For a 700-wide bar and a 64-wide tile, 11 copies sit at x 0, 64 … 640, and the last runs
    // past the edge.
    for (int i = 0; i < copies; ++i, x += tileWidth)
        pmDrawImageAt(painter, tile, QPoint(x, 0), barHeight, true);
    return copies;
}
