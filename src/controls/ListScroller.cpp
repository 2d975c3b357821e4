/*
 * Turns arrow presses, page presses, thumb drags, wheel steps and timer ticks into changes of the
 * start index, kept within 0 to total − rows. The changed callback runs after each press that hits
 * a part, after each drag that moves the start and on every tick. setGeometry applies the counts
 * again, so the thumb step always follows the current travel. The thumb step fThumbGap is the
 * travel in pixels per item scrolled, and thumbRect moves the thumb down by start × fThumbGap.
 */
#include "controls/ListScroller.h"

#include <algorithm>

ListScroller::ListScroller(std::function<void()> changed, QObject *parent)
    : QObject(parent)
    , m_changed(std::move(changed))
{
    hScrollTimer.setInterval(kRepeatIntervalMs);
    connect(&hScrollTimer, &QTimer::timeout, this, &ListScroller::tick);
}

void ListScroller::setGeometry(const QRect &upArrow, const QRect &downArrow, const QRect &thumbBegin, int dragBegin,
                               int dragEnd)
{
    rectUpSpin = upArrow;
    rectDownSpin = downArrow;
    rectThumbBegin = thumbBegin;
    nDragBegin = qint16(dragBegin);
    nDragEnd = qint16(dragEnd);
    setCounts(nTotalCount, nItemCount);
}

void ListScroller::setCounts(int totalCount, int visibleRows)
{
    nTotalCount = totalCount;
    nItemCount = visibleRows;
    bScrollEnable = nTotalCount > nItemCount;
    // For example, a travel of 230 pixels with 20 items and 8 rows gives 230 / 12, about 19.17
    // pixels per row.
    fThumbGap = bScrollEnable ? float(nDragEnd - nDragBegin) / float(nTotalCount - nItemCount) : 0.0f;
    if (!bScrollEnable) {
        hScrollTimer.stop();
        bDragging = false;
    }
    // The start is clamped again so that it stays valid when the list shrinks.
    nListBoxStartIndex = std::clamp(nListBoxStartIndex, 0, maxStart());
}

int ListScroller::maxStart() const
{
    return std::max(0, nTotalCount - nItemCount);
}

void ListScroller::setStartIndex(int start)
{
    nListBoxStartIndex = std::clamp(start, 0, maxStart());
}

void ListScroller::scrollIntoView(int index, int visibleRows)
{
    // For example, with a start of 0 and 8 rows, index 10 moves the start to 3, which shows items
    // 3 to 10.
    if (index >= nListBoxStartIndex + visibleRows)
        setStartIndex(index - visibleRows + 1);
    else if (index < nListBoxStartIndex)
        setStartIndex(index);
}

QRect ListScroller::thumbRect() const
{
    // Moving down in y-up coordinates lowers y.
    const qint16 offset = qint16(int(nListBoxStartIndex * fThumbGap));
    return rectThumbBegin.translated(0, -offset);
}

ListScroller::Part ListScroller::partAt(QPoint point) const
{
    const QRect thumb = thumbRect();
    // In y-up coordinates, a rectangle's top edge is y + height. The page-up area lies between the
    // thumb and the up arrow, and the page-down area between the down arrow and the thumb.
    const int thumbTop = thumb.y() + thumb.height();
    const int downTop = rectDownSpin.y() + rectDownSpin.height();
    const QRect pageUp(thumb.x(), thumbTop, thumb.width(), rectUpSpin.y() - thumbTop);
    const QRect pageDown(thumb.x(), downTop, thumb.width(), thumb.y() - downTop);
    if (rectUpSpin.contains(point))
        return UpArrow;
    if (rectDownSpin.contains(point))
        return DownArrow;
    if (pageUp.contains(point))
        return PageUp;
    if (pageDown.contains(point))
        return PageDown;
    if (thumb.contains(point))
        return Thumb;
    return None;
}

void ListScroller::step(int direction)
{
    if (direction < 0 && nListBoxStartIndex > 0)
        --nListBoxStartIndex;
    else if (direction > 0 && nListBoxStartIndex < nTotalCount - nItemCount)
        ++nListBoxStartIndex;
    nListBoxStartIndex = std::clamp(nListBoxStartIndex, 0, maxStart());
}

bool ListScroller::press(QPoint point)
{
    if (!bScrollEnable)
        return false;
    const Part part = partAt(point);
    switch (part) {
    case UpArrow:
        step(-1);
        break;
    case DownArrow:
        step(1);
        break;
    case PageUp:
        // A page moves the start by a whole page of rows; the clamp after the switch keeps it in
        // range.
        nListBoxStartIndex -= nItemCount;
        break;
    case PageDown:
        nListBoxStartIndex += nItemCount;
        break;
    case Thumb:
        bDragging = true;
        break;
    case None:
        return false;
    }
    nListBoxStartIndex = std::clamp(nListBoxStartIndex, 0, maxStart());
    ptLastPoint = point;
    // Only the arrows repeat. tick steps only while ptLastPoint is still on an arrow, and move
    // updates ptLastPoint.
    if (part == UpArrow || part == DownArrow)
        hScrollTimer.start();
    m_changed();
    return true;
}

void ListScroller::move(QPoint point)
{
    if (bDragging && fThumbGap > 0.0f) {
        const qint16 dy = qint16(ptLastPoint.y() - point.y()); // moving down is positive
        // For example, dragging 40 pixels down with a step of 19.17 moves the start by 2 rows.
        const int start = std::clamp(int(qint16(int(dy / fThumbGap) + nListBoxStartIndex)), 0, maxStart());
        if (start == nListBoxStartIndex)
            return; // the movement keeps adding up
        nListBoxStartIndex = start;
        m_changed();
    }
    ptLastPoint = point;
}

void ListScroller::release()
{
    hScrollTimer.stop();
    bDragging = false;
}

void ListScroller::tick()
{
    if (rectUpSpin.contains(ptLastPoint))
        step(-1);
    else if (rectDownSpin.contains(ptLastPoint))
        step(1);
    m_changed();
}
