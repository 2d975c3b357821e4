/*
 * Computes the page layout top-down in y-down points, then flips every rectangle to y-up in one
 * pass; pmFitPrintTextLines narrows the text bands afterwards, and pmFlipRectF converts back for
 * painting.
 */
#include "output/PrintLayout.h"

#include <array>

namespace {

// Shrinks the band to the frame's proportions, its top-left corner fixed.
// The scales are single precision; the shrunk side is truncated.
void fitFrame(QRectF &band, QSize frame)
{
    if (frame.isEmpty())
        return; // a missing frame draws nothing: keep the band
    const float xScale = float(band.width() / frame.width());
    const float yScale = float(band.height() / frame.height());
    // Example: a 420 × 199.04 band and a 1920 × 1080 frame give xScale 0.21875 and yScale about
    // 0.1843. The height limits, so the width becomes int(0.1843 × 1920) = 353 and the height
    // stays.
    if (yScale < xScale)
        band.setWidth(int(yScale * float(frame.width())));
    else
        band.setHeight(int(xScale * float(frame.height())));
}

} // namespace

PrintLayout pmPrintLayout(QSizeF page, int option, QSize frame1, QSize frame2)
{
    const qreal W = page.width();
    const qreal H = page.height();
    PrintLayout l;

    // Top-down first.
    l.rectVideo = QRectF(10, 10, W - 20, (W - 20) * 0.56);
    if (option == 3) {
        l.rectVideo.setHeight(H * 0.32);
        fitFrame(l.rectVideo, frame1);
        const qreal top2 = l.rectVideo.y() + l.rectVideo.height() + 10;
        // On a 440 × 622 page the second band starts at 10 + 199.04 + 10 = 219.04 and is 416 −
        // 199.04 − 10 = 206.96 high before its own fit.
        l.rectVideo2 = QRectF(10, top2, l.rectVideo.width(), int(H * 0.67) - l.rectVideo.height() - 10);
        fitFrame(l.rectVideo2, frame2);
    } else {
        // The copy lets the G-sensor placement below read rectVideo2 whatever the option.
        l.rectVideo2 = l.rectVideo;
    }

    const qreal halfWidth = W / 2 - 10;
    l.rectGSensor = QRectF(W / 2, l.rectVideo2.y() + l.rectVideo2.height() + 10, halfWidth, halfWidth * 0.62);

    const std::array<QRectF *, 5> lines { &l.rectDirection, &l.rectLongitude, &l.rectLatitude, &l.rectAltitude,
                                          &l.rectSpeed };
    // The five 20-point lines take 100 points, and a quarter of what remains of the G-sensor
    // height goes to each of the four gaps. Example: a 130.2-point picture gives step 7, so the
    // lines span 5 × 20 + 4 × 7 = 128 points.
    const int step = int((l.rectGSensor.height() - 100) * 0.25);
    qreal top = int(l.rectGSensor.y());
    for (QRectF *line : lines) {
        *line = QRectF(10, top, halfWidth, 20);
        top += 20 + step;
    }
    l.rectDate = QRectF(W / 2, H - 30, halfWidth, 20);

    // Then every rectangle to y-up.
    for (QRectF *r : { &l.rectVideo, &l.rectVideo2, &l.rectGSensor, &l.rectDirection, &l.rectLongitude, &l.rectLatitude,
                       &l.rectAltitude, &l.rectSpeed, &l.rectDate })
        *r = pmFlipRectF(*r, H);
    return l;
}

void pmFitPrintTextLines(PrintLayout &layout, qreal lineHeight)
{
    for (QRectF *r : { &layout.rectDirection, &layout.rectLongitude, &layout.rectLatitude, &layout.rectAltitude,
                       &layout.rectSpeed }) {
        r->moveTop(r->y() + (r->height() - lineHeight) * 0.5);
        r->setHeight(lineHeight);
    }
}

QRectF xMakeHalfRect(const QRectF &rect)
{
    return QRectF(rect.x() + rect.width() / 2, rect.y(), rect.width() / 2, rect.height());
}

QRectF pmFlipRectF(const QRectF &rect, qreal pageHeight)
{
    return QRectF(rect.x(), pageHeight - rect.y() - rect.height(), rect.width(), rect.height());
}
