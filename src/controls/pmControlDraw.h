#pragma once
// Helpers shared by the skinned controls on top of Utility/pmDraw.h: opaque
// image copies, column tiling, list text colours and the conversion of a
// pointer position to the y-up pixel it falls on.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QPointF>

// Draws `image` whole and unscaled with its lower-left corner at the y-up
// point `origin` of a view `viewHeight` high; `opaque` copies the image's
// pixels instead of compositing them source-over. A null image draws nothing.
void pmDrawImageAt(QPainter &painter, const QImage &image, QPoint origin, int viewHeight, bool opaque = false);

// Draws `copies` copies of `image` up a column, the first at `origin`
// (y-up), each following one an image height higher.
void pmTileImageUp(QPainter &painter, const QImage &image, QPoint origin, int copies, int viewHeight, bool opaque);

// How many copies of a tile `tileHeight` high cover `height`:
// (int)(height / tileHeight + 1); 0 for a tile without height.
int pmTileCount(int height, int tileHeight);

// The y-up pixel (origin at the lower-left corner) that a widget position
// falls on, truncated to integers: widget pixel row 0 is y-up row
// viewHeight − 1, so hit tests against y-up rectangles match Qt's pixels.
QPoint pmPointToYUp(const QPointF &widgetPos, int viewHeight);

// Colour of a list row's text: black on the selection; otherwise white on
// the dark skins (0 and 3) and black on the light ones (1 and 2).
QColor pmListTextColor(bool selected);
