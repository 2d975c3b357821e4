#pragma once
// What a panel draws, in order, in Qt's y-down coordinates of the panel. The
// panel builds it for its current state, its paintEvent runs it, and the tests
// read it to check what goes where.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QList>
#include <QRect>
#include <QString>

class QPainter;

struct PaintOp {
    enum class Kind { Image, Text, Fill, Line };
    Kind kind = Kind::Fill;
    QString name; // image: its skin name; text: the text
    QImage image;
    QRect source; // image: the part drawn
    QRect rect;   // image: where that part goes; text: its box; fill
    QLine line;
    QFont font;
    QColor color;
    int flags = 0; // text: Qt::Alignment and Qt::TextFlag bits
};

class PaintList {
public:
    // The whole image (or its `source` part) unscaled with its top-left
    // corner at `topLeft`. A null image adds nothing.
    void image(const QString &name, const QImage &image, const QPoint &topLeft, const QRect &source = QRect());
    // Text in `box`, clipped to it; `flags` holds the horizontal and vertical
    // alignment and may ask for word wrap (Qt::TextWordWrap).
    void text(const QString &text, const QRect &box, const QFont &font, const QColor &color, int flags);
    void fill(const QRect &rect, const QColor &color);
    // A 1-point line from `line.p1()` to `line.p2()`, both ends included.
    void line(const QLine &line, const QColor &color);

    void run(QPainter &painter) const;

    const QList<PaintOp> &ops() const { return m_ops; }
    // The ops that draw the image or text `name`.
    QList<PaintOp> find(const QString &name) const;

private:
    QList<PaintOp> m_ops;
};
