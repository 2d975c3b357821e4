#pragma once
// Where the printed page puts its frames, G-sensor picture and text lines.
// All rectangles are in page points, y-up (origin at the page's lower-left
// corner); the layout is computed top-down first and converted at the end.

#include <QRectF>
#include <QSize>
#include <QSizeF>

struct PrintLayout {
    QRectF rectVideo;
    QRectF rectVideo2;
    QRectF rectGSensor;
    QRectF rectDirection;
    QRectF rectLongitude;
    QRectF rectLatitude;
    QRectF rectAltitude;
    QRectF rectSpeed;
    QRectF rectDate;
};

// The layout of a page `page` (W × H) for a print option (0 one video,
// 1 camera 1, 2 camera 2, 3 both) and the sizes of the two frames; with
// both cameras the frames' bands shrink to keep the frames' proportions
// (a frame without a size keeps its band). The five text lines are 20
// points high; pmFitPrintTextLines reduces them to one line of the font.
PrintLayout pmPrintLayout(QSizeF page, int option, QSize frame1, QSize frame2);

// Reduces each of the five text lines to `lineHeight`, centred in its band.
void pmFitPrintTextLines(PrintLayout &layout, qreal lineHeight);

// The right half of a rectangle: x + w/2, width w/2, same y and height.
QRectF xMakeHalfRect(const QRectF &rect);

// A y-up rectangle of a page `pageHeight` high in Qt's y-down coordinates
// (and back).
QRectF pmFlipRectF(const QRectF &rect, qreal pageHeight);
