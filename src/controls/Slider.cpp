/*
 * Maps integer values to thumb pixels and back. computeThumbPos() spreads the value over the empty
 * track's width minus the thumb's; paintEvent() draws track, fill, event mark and thumb in y-up
 * coordinates; the mouse handlers turn pointer travel into values over nSliderLength. setRange()
 * takes nSliderLength from the current width and thumb width, so it needs both set first. User
 * changes go through changeValueByUser(), which clamps and posts SliderChangedNotification.
 */
#include "controls/Slider.h"

#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmDraw.h"
#include "controls/pmControlDraw.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

Slider::Slider(QWidget *parent)
    : QWidget(parent)
{
}

void Slider::loadBitmaps(const QString &full, const QString &empty, const QString &thumb)
{
    poSliderFullBitmap = pmLoadSkinImage(full);
    poSliderEmptyBitmap = pmLoadSkinImage(empty);
    poThumbBitmap = pmLoadSkinImage(thumb);
    poEventBitmap = pmLoadSkinImage(QStringLiteral("icon_m1.png"));
    nBackgroundWidth = poSliderEmptyBitmap.width();
    nThumbWidth = poThumbBitmap.width();
    nThumbHeight = poThumbBitmap.height();
    computeThumbPos();
    update();
}

void Slider::setRange(int min, int max)
{
    nMinValue = min;
    nMaxValue = max;
    bInDragMode = false;
    nSliderLength = width() - nThumbWidth;
}

void Slider::setCurrentValue(int value)
{
    nCurrentValue = value;
    update();
}

int Slider::getCurrentPos()
{
    computeThumbPos();
    return nThumbXPos;
}

void Slider::computeThumbPos()
{
    // The range always starts at 0, so the value itself is the offset.
    const int range = nMaxValue - nMinValue;
    // qint64 keeps pixels times value from overflowing int on long ranges; a 200-pixel track,
    // 20-pixel thumb, range 0..100 and value 50 give (200−20)·50/100 = 90.
    nThumbXPos = range != 0 ? int(qint64(nBackgroundWidth - nThumbWidth) * nCurrentValue / range) : 0;
}

void Slider::setEventMarkPos(int value)
{
    if (value == -1) {
        nEventPos = -1;
        return;
    }
    const int range = nMaxValue - nMinValue;
    const int offset = range != 0 ? int(qint64(nBackgroundWidth - nThumbWidth) * value / range) : 0;
    // nEventPos holds the mark's centre, so half the thumb width is added to the left-edge offset.
    nEventPos = offset + nThumbWidth / 2;
}

void Slider::paintEvent(QPaintEvent *)
{
    computeThumbPos();
    QPainter painter(this);
    const int h = height();
    pmDrawImageAt(painter, poSliderEmptyBitmap, QPoint(0, 0), h);
    // The fill runs to the thumb's centre, clamped so copy() never asks for more than the filled
    // image's width.
    const int fullWidth = std::clamp(nThumbXPos + nThumbWidth / 2, 0, poSliderFullBitmap.width());
    if (fullWidth > 0)
        pmDrawImageAt(painter, poSliderFullBitmap.copy(0, 0, fullWidth, poSliderFullBitmap.height()), QPoint(0, 0), h);
    if (nEventPos != -1 && !poEventBitmap.isNull()) {
        // Hangs from the top edge, centred on the mark's position.
        const QPoint at(int(nEventPos - poEventBitmap.width() * 0.5), h - poEventBitmap.height());
        pmDrawImageAt(painter, poEventBitmap, at, h);
    }
    pmDrawImageAt(painter, poThumbBitmap, QPoint(nThumbXPos, 0), h);
}

void Slider::startDrag(QPoint point)
{
    nStartValue = nCurrentValue;
    bInDragMode = true;
    ptLastPoint = point;
}

void Slider::changeValueByKey(int delta)
{
    if (m_bEnabled)
        changeValueByUser(int(nCurrentValue) + delta, false);
}

void Slider::changeValueByUser(int value, bool postWhenUnchanged)
{
    const int clamped = std::clamp(value, nMinValue, std::max(nMinValue, nMaxValue));
    if (clamped == nCurrentValue && !postWhenUnchanged)
        return;
    nCurrentValue = clamped;
    update();
    NotificationCenter::defaultCenter().post(
        Notify::SliderChangedNotification, int(nCurrentValue),
        { { Notify::kParentWindow, strParentWindow }, { Notify::kSliderWindow, pmIdentityText(this) } });
}

void Slider::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint point = pmPointToYUp(event->position(), height());
    if (!m_bEnabled || event->button() != Qt::LeftButton)
        return;
    computeThumbPos();
    // A press on the thumb itself starts a drag without changing the value.
    if (QRect(nThumbXPos, 0, nThumbWidth, nThumbHeight).contains(point)) {
        startDrag(point);
        return;
    }
    if (point.x() >= nThumbXPos && point.x() <= nThumbXPos + nThumbWidth)
        return; // above or below the thumb
    if (nSliderLength <= 0)
        return; // no travel to turn the pointer into a value
    // A press beside the thumb centres it on the pointer: range 0..100, a 20-pixel thumb and
    // nSliderLength 180 turn x = 100 into 100·(100−10)/180 = 50, posted even when unchanged.
    const int value = nMinValue + int(qint64(nMaxValue - nMinValue) * (point.x() - nThumbWidth / 2) / nSliderLength);
    changeValueByUser(value, true);
    startDrag(point);
}

void Slider::mouseMoveEvent(QMouseEvent *event)
{
    if (!bInDragMode || nSliderLength <= 0)
        return;
    // Travel is measured from the press point against the value at the press, not step by step, so
    // rounding does not build up during a long drag.
    const int dx = int(event->position().x()) - ptLastPoint.x();
    changeValueByUser(nStartValue + int(qint64(nMaxValue - nMinValue) * dx / nSliderLength), false);
}

void Slider::mouseReleaseEvent(QMouseEvent *)
{
    bInDragMode = false;
}
