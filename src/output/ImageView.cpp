/*
 * Paints its image scaled to fit, aspect kept and centred, over a dark fill.
 */
#include "output/ImageView.h"

#include <QPainter>

void ImageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void ImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(30, 30, 30));
    if (m_image.isNull())
        return;
    QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    // E.g. 1920×1080 in 600×464 fits 600×337, placed 63 from the top.
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image);
}
