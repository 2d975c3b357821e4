#include "player/Letterbox.h"

#include <algorithm>

QRectF pmLetterboxFrame(const QRectF &area, const QSize &picture)
{
    const qint64 vw = picture.width();
    const qint64 vh = picture.height();
    if (vw <= 0 || vh <= 0)
        return area;
    const qint64 w = qint64(area.width());
    const qint64 h = qint64(area.height());
    qint64 dw = vw;
    qint64 dh = vh;
    if (vw > w || vh > h) {
        const qint64 r = std::min(w * 1000 / vw, h * 1000 / vh);
        dw = (vw * r + 500) / 1000;
        dh = (vh * r + 500) / 1000;
    }
    // Centring is symmetric, so the margins are the same whichever way the
    // y axis of `area` points.
    return QRectF(area.x() + double(w - dw) / 2.0, area.y() + double(h - dh) / 2.0, double(dw), double(dh));
}
