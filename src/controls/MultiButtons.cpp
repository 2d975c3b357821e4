/*
 * Implements a skinned button that holds up to kMaxSets image sets. Each set has normal, pressed,
 * rollover and disabled images and a tooltip. The sets are added in order, and nCurrentButtonIndex
 * picks the set imageFor draws from and the tooltip shown. changeButtonIndex moves cyclically to
 * the next set, setButtonIndex jumps to a given set, and both ignore a button with fewer than two
 * sets. clearBitmaps empties every set.
 */
#include "controls/MultiButtons.h"

#include "Utility/pmDraw.h"
#include "Utility/pmSkinStateNames.h"

#include <QPainter>

MultiButtons::MultiButtons(QWidget *parent)
    : SkinButton(parent)
{
}

MultiButtons *MultiButtons::windowButtonWithSize(int width, int height, QWidget *parent)
{
    return makeWithSize<MultiButtons>(width, height, parent);
}

void MultiButtons::addBitmapButton(const QString &toolTip, const QString &normal, const QString &pressed,
                                   const QString &rollover, const QString &disabled)
{
    // Sets beyond kMaxSets are dropped without notice.
    if (nButtonCount >= kMaxSets)
        return;
    const int i = nButtonCount++;
    strToolTip[i] = toolTip;
    activeImage[i] = pmLoadSkinImage(normal);
    pressedImage[i] = pmLoadSkinImage(pressed);
    rolloverImage[i] = pmLoadSkinImage(rollover);
    inactiveImage[i] = pmLoadSkinImage(disabled);
    // The first set's tooltip becomes the widget's tooltip.
    if (i == 0)
        setToolTip(strToolTip[0]);
    if (i == nCurrentButtonIndex)
        update();
}

void MultiButtons::addStateImages(const QString &toolTip, const QString &stem)
{
    const auto names = pmSkinStateImageNames(stem);
    // The names come in the order normal, pressed, rollover, disabled, matching addBitmapButton's
    // parameters.
    addBitmapButton(toolTip, names[0], names[1], names[2], names[3]);
}

void MultiButtons::clearBitmaps()
{
    for (int i = 0; i < kMaxSets; ++i) {
        strToolTip[i].clear();
        activeImage[i] = QImage();
        inactiveImage[i] = QImage();
        rolloverImage[i] = QImage();
        pressedImage[i] = QImage();
    }
    nButtonCount = 0;
    update();
}

void MultiButtons::changeButtonIndex()
{
    if (nButtonCount < 2)
        return;
    // The index wraps around; for example, with 3 sets, index 2 goes to 0.
    nCurrentButtonIndex = (nCurrentButtonIndex + 1) % nButtonCount;
    setToolTip(strToolTip[nCurrentButtonIndex]);
    // Runs from a click, with the pointer over the button.
    showState(Shown::Rollover);
    update();
}

void MultiButtons::setButtonIndex(int index)
{
    if (nButtonCount < 2 || index < 0 || index >= nButtonCount)
        return;
    if (index != nCurrentButtonIndex) {
        nCurrentButtonIndex = index;
        updateImage();
        update();
    }
}

void MultiButtons::resetButtonState()
{
    // With fewer than two sets this does nothing, but the current set's tooltip is still applied.
    setButtonIndex(0);
    setToolTip(strToolTip[nCurrentButtonIndex]);
    update();
}

void MultiButtons::changeToolTips(const QString &t0, const QString &t1, const QString &t2, const QString &t3,
                                  const QString &t4)
{
    const std::array<const QString *, kMaxSets> texts { &t0, &t1, &t2, &t3, &t4 };
    for (int i = 0; i < kMaxSets; ++i)
        if (!texts[i]->isNull())
            strToolTip[i] = *texts[i];
    setToolTip(strToolTip[nCurrentButtonIndex]);
}

QImage MultiButtons::imageFor(Shown state) const
{
    const int i = nCurrentButtonIndex;
    switch (state) {
    case Shown::Normal:
        return activeImage[i];
    case Shown::Pressed:
        return pressedImage[i];
    case Shown::Rollover:
        return rolloverImage[i];
    case Shown::Disabled:
        return inactiveImage[i];
    case Shown::Nothing:
        break;
    }
    // Shown::Nothing gets a null image.
    return QImage();
}

void MultiButtons::drawTitle(QPainter &painter)
{
    const QFont font = pmFont(14);
    QRect line(0, 0, width(), height());
    pmFitTextLine(line, font, 1);
    pmDrawTextLine(painter, text(), line, height(), font, Qt::white, Qt::AlignHCenter);
}
