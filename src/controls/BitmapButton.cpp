/*
 * Feeds SkinButton through its overrides: the image for each state from four skin images, the
 * resting state (pressed while checked, normal otherwise), and a title centred over the whole
 * button.
 */
#include "controls/BitmapButton.h"

#include "Utility/pmDraw.h"
#include "Utility/pmSkinStateNames.h"

#include <QPainter>

BitmapButton::BitmapButton(QWidget *parent)
    : SkinButton(parent)
{
}

BitmapButton *BitmapButton::windowButtonWithSize(int width, int height, QWidget *parent)
{
    return makeWithSize<BitmapButton>(width, height, parent);
}

void BitmapButton::setBitmapButton(const QString &normal, const QString &pressed, const QString &rollover,
                                   const QString &disabled)
{
    // All four images are replaced together and one repaint shows them.
    activeImage = pmLoadSkinImage(normal);
    pressedImage = pmLoadSkinImage(pressed);
    rolloverImage = pmLoadSkinImage(rollover);
    inactiveImage = pmLoadSkinImage(disabled);
    update();
}

void BitmapButton::setStateImages(const QString &stem)
{
    const auto names = pmSkinStateImageNames(stem);
    // The names are passed as normal, pressed, rollover and disabled, in the order setBitmapButton
    // expects.
    setBitmapButton(names[0], names[1], names[2], names[3]);
}

void BitmapButton::setBitmapTitle(const QString &text)
{
    setText(text);
    update();
}

void BitmapButton::checkButton(bool flag)
{
    bButtonChecked = flag;
    // The new resting state is shown at once instead of waiting for the pointer to move.
    showState(flag ? Shown::Pressed : Shown::Normal);
}

QImage BitmapButton::imageFor(Shown state) const
{
    switch (state) {
    case Shown::Normal:
        return activeImage;
    case Shown::Pressed:
        return pressedImage;
    case Shown::Rollover:
        return rolloverImage;
    case Shown::Disabled:
        return inactiveImage;
    // Nothing has no image and gets a null QImage.
    case Shown::Nothing:
        break;
    }
    return QImage();
}

SkinButton::Shown BitmapButton::activeState() const
{
    return bButtonChecked ? Shown::Pressed : Shown::Normal;
}

void BitmapButton::drawTitle(QPainter &painter)
{
    const QFont font = pmFont(m_nFontSize);
    // The title band is one text line of the button's own font size tall.
    const int th = pmTextLineHeight(font);
    // Centred both ways in the whole button; the button's own drawing space
    // has its origin at the top-left corner, like Qt's.
    const QRect rect(0, int((height() - th) * 0.5), width(), th);
    painter.save();
    // Clipping to the band keeps a long title from drawing outside its line.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(m_colorTitle);
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text());
    painter.restore();
}
