/*
 * Steps and draws the twelve-spoke spinner. advance moves the leading spoke one position on, and
 * paint draws every spoke with its opacity falling off behind the leading one.
 */
#include "WaitingWindow/SpinningIndicator.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int spokes = 12;
}

void SpinningIndicator::advance()
{
    // Wraps 11 back to 0, so m_step stays in 0..11.
    m_step = (m_step + 1) % spokes;
}

void SpinningIndicator::paint(QPainter &p, const QRectF &bounds)
{
    ++m_paintCount;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(bounds.width(), bounds.height());
    p.translate(bounds.center());
    const double inner = side * 0.22, outer = side * 0.46, thickness = side * 0.085;
    for (int i = 0; i < spokes; ++i) {
        // The leading spoke is opaque; the ones behind it fade out.
        const int age = (m_step - i + spokes) % spokes;
        QColor c = m_color;
        // Age 0 is opaque and age 11 gets alpha 1 - 0.77 = 0.23, so no spoke disappears entirely.
        c.setAlphaF(float(1.0 - age * 0.07));
        p.save();
        p.rotate(i * 360.0 / spokes);
        p.setPen(QPen(c, thickness, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -inner), QPointF(0, -outer));
        p.restore();
    }
    p.restore();
}
