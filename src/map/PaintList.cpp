/*
 * Records drawing steps as PaintOp values in call order and replays them on a QPainter in that
 * same order, so later ops paint over earlier ones; find lets callers look up image and text ops
 * by their name field.
 */
#include "map/PaintList.h"

#include <QPainter>

void PaintList::image(const QString &name, const QImage &image, const QPoint &topLeft, const QRect &source)
{
    if (image.isNull())
        return;
    PaintOp op;
    op.kind = PaintOp::Kind::Image;
    op.name = name;
    op.image = image;
    // A null source means the whole image; any other source is clipped to the image, e.g. source
    // (90,0,20,10) on a 100×10 image becomes (90,0,10,10), so a 10×10 patch is drawn at topLeft.
    op.source = source.isNull() ? image.rect() : source.intersected(image.rect());
    op.rect = QRect(topLeft, op.source.size());
    // A source lying wholly outside the image intersects to empty and adds nothing.
    if (op.source.isEmpty())
        return;
    m_ops.append(op);
}

void PaintList::text(const QString &text, const QRect &box, const QFont &font, const QColor &color, int flags)
{
    PaintOp op;
    op.kind = PaintOp::Kind::Text;
    op.name = text;
    op.rect = box;
    op.font = font;
    op.color = color;
    op.flags = flags;
    m_ops.append(op);
}

void PaintList::fill(const QRect &rect, const QColor &color)
{
    PaintOp op;
    op.kind = PaintOp::Kind::Fill;
    op.rect = rect;
    op.color = color;
    m_ops.append(op);
}

void PaintList::line(const QLine &line, const QColor &color)
{
    PaintOp op;
    op.kind = PaintOp::Kind::Line;
    op.line = line;
    op.color = color;
    m_ops.append(op);
}

void PaintList::run(QPainter &painter) const
{
    for (const PaintOp &op : m_ops) {
        switch (op.kind) {
        case PaintOp::Kind::Image:
            painter.drawImage(op.rect.topLeft(), op.image, op.source);
            break;
        case PaintOp::Kind::Text:
            // Save and restore keep this op's clip, font and pen from reaching the ops after it.
            painter.save();
            painter.setClipRect(op.rect);
            painter.setFont(op.font);
            painter.setPen(op.color);
            painter.drawText(op.rect, op.flags, op.name);
            painter.restore();
            break;
        case PaintOp::Kind::Fill:
            painter.fillRect(op.rect, op.color);
            break;
        case PaintOp::Kind::Line:
            painter.save();
            // Antialiasing is off so the width-1 line is drawn on whole pixels.
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(op.color, 1));
            painter.drawLine(op.line);
            painter.restore();
            break;
        }
    }
}

QList<PaintOp> PaintList::find(const QString &name) const
{
    QList<PaintOp> found;
    for (const PaintOp &op : m_ops)
        if ((op.kind == PaintOp::Kind::Image || op.kind == PaintOp::Kind::Text) && op.name == name)
            found.append(op);
    return found;
}
