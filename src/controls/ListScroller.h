#pragma once
// The scroll state and scroll-bar behaviour shared by the skinned lists
// (ListBox, FileListBox): which item is in the top row, the thumb's travel,
// the parts of the bar a press can hit (arrows, page areas, thumb), thumb
// drags and the 0.2 s auto-repeat of a held arrow. Geometry is y-up, in the
// owning list's coordinates; the owner draws and calls changed() to redraw.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include <functional>

class ListScroller : public QObject {
    Q_OBJECT
public:
    enum Part { None = 0, UpArrow = 1, DownArrow = 2, PageUp = 3, PageDown = 4, Thumb = 5 };
    static constexpr int kRepeatIntervalMs = 200;

    explicit ListScroller(std::function<void()> changed, QObject *parent = nullptr);

    // Arrows and the thumb at the top of its travel; the travel runs from
    // dragBegin to dragEnd (thumb pixels).
    void setGeometry(const QRect &upArrow, const QRect &downArrow, const QRect &thumbBegin, int dragBegin, int dragEnd);
    // Item and visible-row counts; scrolling is enabled with more items than rows.
    void setCounts(int totalCount, int visibleRows);

    int startIndex() const { return nListBoxStartIndex; }
    // Clamped to 0..count − rows.
    void setStartIndex(int start);
    // Scrolls as little as shows `index` among `visibleRows` rows: to the
    // bottom row from above, to the top row from below.
    void scrollIntoView(int index, int visibleRows);
    int maxStart() const;
    bool scrollEnabled() const { return bScrollEnable; }
    float thumbGap() const { return fThumbGap; }
    bool dragging() const { return bDragging; }
    bool repeating() const { return hScrollTimer.isActive(); }

    QRect upArrowRect() const { return rectUpSpin; }
    QRect downArrowRect() const { return rectDownSpin; }
    // The thumb where it is drawn for the current start.
    QRect thumbRect() const;
    Part partAt(QPoint point) const;

    // A press outside the rows: applies the part under `point`; returns
    // whether a part was hit.
    bool press(QPoint point);
    // Pointer movement with the button held (thumb drag) or not.
    void move(QPoint point);
    void release();
    // One row up (negative) or down (positive), as the wheel and the arrows do.
    void step(int direction);

private:
    void tick();

    std::function<void()> m_changed;
    QRect rectUpSpin;
    QRect rectDownSpin;
    QRect rectThumbBegin;
    qint16 nDragBegin = 0;
    qint16 nDragEnd = 0;
    int nListBoxStartIndex = 0;
    int nTotalCount = 0;
    int nItemCount = 0;
    bool bScrollEnable = false;
    float fThumbGap = 0.0f;
    bool bDragging = false;
    QPoint ptLastPoint;
    QTimer hScrollTimer;
};
