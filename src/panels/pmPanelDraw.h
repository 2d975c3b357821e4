#pragma once
// Drawing shared by the toolbar and the play control bar.

#include <QImage>

class QPainter;

// Tiles `tile` across a bar `barWidth` wide and `barHeight` high, from x 0 at
// the bar's bottom edge (y-up 0): (int)(barWidth / tile width + 1) copies,
// each at the running x advanced by the tile's width, copied opaquely (the
// tile replaces what is below). A missing or empty tile draws nothing.
// Returns the number of copies drawn.
int pmTileBarBackground(QPainter &painter, const QImage &tile, int barWidth, int barHeight);
