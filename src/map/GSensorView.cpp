/*
 * A widget that shows three-axis G-sensor readings as one prepared picture, which paintEvent
 * simply draws. The constructor fixes each axis's legend, letter and value boxes and arrow points,
 * where index 0 is for positive values and 1 for negative ones. It then loads skin images, samples
 * the arrow colours, composes the background and builds a first picture with no readings. Every
 * picture is a PaintList run by compose onto a transparent image of the background's size. Colours
 * must be set before the background, because legends and letters use them, and the background
 * before the picture that draws it.
 */
#include "map/GSensorView.h"

#include "Utility/pmDraw.h"
#include "Utility/pmText.h"
#include "map/MapFormat.h"

#include <QPainter>

namespace {

const QString kNoDataTextId = QStringLiteral("IDS_ERR_NO_GSENSOR_DATA");

// A line of `font` centred vertically in `box` (pmFitTextLine mode 1), for a
// box given from the top of a picture `pictureHeight` high.
QRect fittedLine(const QRect &box, const QFont &font, int pictureHeight)
{
    // The box is flipped with pmFlipRect for pmFitTextLine and flipped back, so the result is
    // again measured from the top.
    QRect yUp = pmFlipRect(box, pictureHeight);
    pmFitTextLine(yUp, font, 1);
    return pmFlipRect(yUp, pictureHeight);
}

} // namespace

GSensorView::GSensorView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    m_x.name = QStringLiteral("X");
    m_y.name = QStringLiteral("Y");
    m_z.name = QStringLiteral("Z");
    m_x.legend = QRect(302, 10, 10, 10);
    m_y.legend = QRect(302, 30, 10, 10);
    m_z.legend = QRect(302, 50, 10, 10);
    m_x.letter = QRect(317, 10, 10, 10);
    m_y.letter = QRect(317, 30, 10, 10);
    m_z.letter = QRect(317, 50, 10, 10);
    m_x.valueRect = { QRect(64, 182, 48, 14), QRect(232, 92, 48, 14) };
    m_y.valueRect = { QRect(232, 182, 48, 14), QRect(58, 94, 48, 14) };
    m_z.valueRect = { QRect(146, 74, 48, 14), QRect(146, 196, 48, 14) };
    m_x.arrowPoint = { QPoint(114, 168), QPoint(210, 105) };
    m_y.arrowPoint = { QPoint(210, 169), QPoint(107, 104) };
    m_z.arrowPoint = { QPoint(162, 90), QPoint(162, 170) };
    loadImages();
    xCheckArrowColor();
    xCreateBackgroundBitmap();
    // The first picture shows no arrows; nIndicatorPos stays -1 until drawIndicator sets it.
    createGensorBitmap(0, 0, 0);
    nIndicatorPos = -1;
}

void GSensorView::loadImages()
{
    const QImage background = pmLoadSkinImage(backgroundImageName);
    // Without its skin image the picture keeps the panel's size.
    nBackgroundWidth = background.isNull() ? width() : background.width();
    nBackgroundHeight = background.isNull() ? height() : background.height();
    // The raw skin image is held here only until xCreateBackgroundBitmap replaces it with the
    // composed background.
    poBackgroundBitmap = background;

    const QString noData = pmLoadString(kNoDataTextId);
    // The "no data" text is drawn into copies, so the loaded images stay unchanged.
    poDisableBitmap = xCombineBitmapWithText(pmLoadAppImage(QStringLiteral("G-Sensor Screen_disable.png")), noData);
    poDefaultUnknownBmp = pmLoadSkinImage(QStringLiteral("G-Sensor Screen_default_d.png"));
    poDisableMotoBmp = xCombineBitmapWithText(poDefaultUnknownBmp, noData);

    m_x.arrow = { pmLoadSkinImage(QStringLiteral("arrow_x1.png")), pmLoadSkinImage(QStringLiteral("arrow_x2.png")) };
    m_y.arrow = { pmLoadSkinImage(QStringLiteral("arrow_y1.png")), pmLoadSkinImage(QStringLiteral("arrow_y2.png")) };
    m_z.arrow = { pmLoadSkinImage(QStringLiteral("arrow_z1.png")), pmLoadSkinImage(QStringLiteral("arrow_z2.png")) };
}

void GSensorView::xCheckArrowColor()
{
    for (Axis *a : { &m_x, &m_y, &m_z }) {
        const QImage &arrow = a->arrow[0];
        // The colour is the centre pixel of the positive arrow, e.g. (10, 5) for a 20x10 image, or
        // white when the image is missing. Alpha is then forced opaque.
        a->color =
            arrow.isNull() ? QColor(Qt::white) : arrow.pixelColor(int(arrow.width() * 0.5), int(arrow.height() * 0.5));
        a->color.setAlpha(255);
    }
}

QImage GSensorView::xCombineBitmapWithText(const QImage &image, const QString &text)
{
    // A null image gets no text and stays null.
    if (image.isNull())
        return image;
    QImage combined = image.copy();
    PaintList list;
    // The text is wrapped and centred in a band 62 pixels high, starting 8 pixels from the top.
    list.text(text, QRect(0, 8, image.width(), 62), pmFont(16), pmColorFromRGB(103, 103, 103),
              int(Qt::AlignHCenter | Qt::AlignTop) | Qt::TextWordWrap);
    QPainter painter(&combined);
    list.run(painter);
    return combined;
}

QImage GSensorView::compose(const PaintList &list) const
{
    QImage picture(nBackgroundWidth, nBackgroundHeight, QImage::Format_ARGB32_Premultiplied);
    // Areas no command paints stay transparent.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    list.run(painter);
    return picture;
}

PaintList GSensorView::backgroundList() const
{
    PaintList list;
    QString base;
    // Motor type 1, 2 or any other value picks the base image; the same choice selects the
    // placeholder in pictureList.
    switch (m_nMotorType) {
    case 1:
        base = QStringLiteral("G-Sensor Screen_bg.png");
        break;
    case 2:
        base = QStringLiteral("G-Sensor Screen_default.png");
        break;
    default:
        base = QStringLiteral("G-Sensor Screen_default_d.png");
        break;
    }
    list.image(base, pmLoadSkinImage(base), QPoint(0, 0));
    for (int i = 0; i < 3; ++i)
        list.fill(axis(i).legend, axis(i).color);
    const QFont letterFont = pmFont(14);
    for (int i = 0; i < 3; ++i)
        list.text(axis(i).name, fittedLine(axis(i).letter, letterFont, nBackgroundHeight), letterFont, axis(i).color,
                  int(Qt::AlignHCenter | Qt::AlignVCenter));
    const QFont labelFont = pmFont(12);
    const auto label = [&](const QString &text, const QRect &box) {
        list.text(text, fittedLine(box, labelFont, nBackgroundHeight), labelFont, Qt::white,
                  int(Qt::AlignHCenter | Qt::AlignVCenter));
    };
    // The top and bottom labels follow fDisplayGValue; the middle label is always "0.0".
    label(pmGRangeMaxLabel(fDisplayGValue), rectMax);
    label(pmGRangeMinLabel(fDisplayGValue), rectMin);
    label(QStringLiteral("0.0"), rectMean);
    return list;
}

void GSensorView::xCreateBackgroundBitmap()
{
    poBackgroundBitmap = compose(backgroundList());
}

PaintList GSensorView::pictureList(int x, int y, int z) const
{
    PaintList list;
    list.image(QStringLiteral("background"), poBackgroundBitmap, QPoint(0, 0));
    // The graph is shown when there is one; otherwise a placeholder is chosen by motor type.
    if (!poGraphicBitmap.isNull()) {
        list.image(QStringLiteral("graphic"), poGraphicBitmap, rectGraphic.topLeft());
    } else {
        switch (m_nMotorType) {
        case 1:
            list.image(QStringLiteral("disable"), poDisableBitmap, QPoint(0, 0));
            break;
        case 2:
            list.image(QStringLiteral("disable moto"), poDisableMotoBmp, QPoint(0, 0));
            break;
        default:
            list.image(QStringLiteral("default unknown"), poDefaultUnknownBmp, QPoint(0, 0));
            break;
        }
    }
    const QFont valueFont = pmFont(12);
    const int values[] = { x, y, z };
    for (int i = 0; i < 3; ++i) {
        // A zero reading draws neither an arrow nor a number.
        if (values[i] == 0)
            continue;
        // Negative x uses index 1, the image "arrow_x2.png" at its second arrow point, with the
        // number in its second value box.
        const int sign = values[i] > 0 ? 0 : 1;
        const Axis &a = axis(i);
        list.image(QStringLiteral("arrow_%1%2.png").arg(a.name.toLower()).arg(sign + 1), a.arrow[sign],
                   a.arrowPoint[sign]);
        list.text(pmGValueText(values[i]), fittedLine(a.valueRect[sign], valueFont, nBackgroundHeight), valueFont,
                  a.color, int(Qt::AlignHCenter | Qt::AlignVCenter));
    }
    return list;
}

void GSensorView::createGensorBitmap(int x, int y, int z)
{
    poGensorBitmap = compose(pictureList(x, y, z));
}

void GSensorView::setGensorGraphic(const QImage &graph, int motorType, float fullScale)
{
    fDisplayGValue = fullScale;
    poGraphicBitmap = graph.copy();
    m_nMotorType = qint16(motorType);
    // The background is rebuilt only for a non-null graph, because its labels depend on the scale
    // and motor type just set; with a null graph the previous background stays.
    if (!poGraphicBitmap.isNull())
        xCreateBackgroundBitmap();
    createGensorBitmap(0, 0, 0);
    update();
}

void GSensorView::drawIndicator(double position, int x, int y, int z)
{
    // The position is stored even when there is no graph to mark.
    nIndicatorPos = pmIndicatorX(position);
    if (poGraphicBitmap.isNull())
        return;
    // The picture is rebuilt from the readings first, so the earlier marker line disappears. A
    // white line spanning rectGraphic's height is then drawn at the new x, and the painter is
    // ended before update.
    createGensorBitmap(x, y, z);
    PaintList marker;
    marker.line(QLine(nIndicatorPos, rectGraphic.top(), nIndicatorPos, rectGraphic.top() + rectGraphic.height() - 1),
                Qt::white);
    QPainter painter(&poGensorBitmap);
    marker.run(painter);
    painter.end();
    update();
}

void GSensorView::loadSkinBitmap()
{
    // Clearing the graph makes the placeholder show; the steps that follow repeat the
    // constructor's order.
    poGraphicBitmap = QImage();
    loadImages();
    xCheckArrowColor();
    xCreateBackgroundBitmap();
    createGensorBitmap(0, 0, 0);
    update();
}

void GSensorView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Only the prepared picture is drawn, at the top left and unscaled.
    painter.drawImage(QPoint(0, 0), poGensorBitmap);
}
