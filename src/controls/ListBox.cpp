/*
 * Implements the drop-down list of eight skinned rows. The background is built once from two
 * alternating row images, and the rows and scroll-bar column are placed from that background's
 * size. A press on a filled row sets the selection and posts ListBoxChangedNotification with the
 * item's index; other presses go to the scroller. While the list is open, an application-wide
 * event filter is held by at most one list through g_capturingList; it swallows left presses
 * outside this widget and posts −1. Hover over the arrows or the thumb switches them to their "_f"
 * images until the button is released.
 */
#include "controls/ListBox.h"

#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmDraw.h"
#include "controls/pmControlDraw.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {
// The one list that watches the application's presses.
QPointer<ListBox> g_capturingList;

// The image of a state: 0 normal, 2 pointer over (the "_f" image).
const QImage &stateImage(const std::array<QImage, 4> &images, int state)
{
    // Any state other than kStateOver gets the normal image; images 1 and 3 are not used here.
    return state == ListBox::kStateOver ? images[2] : images[0];
}
} // namespace

ListBox::ListBox(QWidget *parent)
    : SkinList(parent)
{
    loadImages();
    relayoutContents();
}

ListBox::~ListBox()
{
    // If this list holds the application's presses, it gives them up.
    clearCaptureMouseEvent();
}

void ListBox::loadImages()
{
    buildBackground();
    loadScrollBarImages();
    selectedImage = pmLoadSkinImage(QStringLiteral("calendar_list_d.png"));
}

void ListBox::buildBackground()
{
    const QImage odd = pmLoadSkinImage(QStringLiteral("calendar_list_bg_1.png"));
    const QImage even = pmLoadSkinImage(QStringLiteral("calendar_list_bg_2.png"));
    const int rowHeight = odd.height();
    nBackgroundWidth = odd.width();
    // The background is as wide as the odd-row image and eight rows tall; for example, rows of 18
    // give 144 pixels.
    nBackgroundHeight = rowHeight * kVisibleRows;
    if (nBackgroundWidth <= 0 || nBackgroundHeight <= 0) {
        backgroundImage = QImage();
        return;
    }
    backgroundImage = QImage(nBackgroundWidth, nBackgroundHeight, QImage::Format_ARGB32_Premultiplied);
    backgroundImage.fill(Qt::transparent);
    QPainter painter(&backgroundImage);
    // Row r counted from the bottom; the bottom row is "calendar_list_bg_1.png".
    for (int r = 0; r < kVisibleRows; ++r)
        pmDrawImageAt(painter, r % 2 == 0 ? odd : even, QPoint(0, r * rowHeight), nBackgroundHeight);
}

void ListBox::relayoutContents()
{
    const int frameHeight = height();
    // W and H come from the background rather than the widget, so the rows and the scroll bar
    // follow the images. The widget's height sets only the hit area and the scroll column's
    // height.
    const int W = nBackgroundWidth;
    const int H = nBackgroundHeight;
    nItemWidth = selectedImage.width();
    nItemHeight = selectedImage.height();
    nSpinWidth = upSpinImage[0].width();
    nSpinHeight = upSpinImage[0].height();
    nThumbW = thumbImage[0].width();
    nThumbH = thumbImage[0].height();

    rectListBox = QRect(0, 0, width(), frameHeight);
    // All ten slots are laid out, with slot 0 at the top. With H 144 and rows of 18, slot 0 is at
    // y 126 and slot 7 at y 0, while slots 8 and 9 fall below zero.
    for (int i = 0; i < int(rectItem.size()); ++i)
        rectItem[i] = QRect(0, H - (i + 1) * nItemHeight, nItemWidth, nItemHeight);
    // The scroll-bar column starts just to the right of the background and runs the widget's full
    // height.
    rectScroll = QRect(W, 0, nSpinWidth, frameHeight);
    scroller.setGeometry(QRect(W, H - nSpinHeight, nSpinWidth, nSpinHeight),
                         QRect(W, H - frameHeight, nSpinWidth, nSpinHeight),
                         QRect(W, H - nThumbH - nSpinHeight, nThumbW, nThumbH), nSpinHeight, H - nSpinHeight - nThumbH);
    update();
}

void ListBox::resizeEvent(QResizeEvent *)
{
    relayoutContents();
}

void ListBox::loadSkinBitmap()
{
    loadImages();
    relayoutContents();
}

void ListBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int h = height();
    const int start = scroller.startIndex();
    pmDrawImageAt(painter, backgroundImage, QPoint(0, 0), h);
    pmTileImageUp(painter, scrollBarImage, rectScroll.topLeft(), kVisibleRows, h, true);
    pmDrawImageAt(painter, stateImage(upSpinImage, nUpSpinState), scroller.upArrowRect().topLeft(), h, true);
    pmDrawImageAt(painter, stateImage(downSpinImage, nDownSpinState), scroller.downArrowRect().topLeft(), h, true);
    pmDrawImageAt(painter, stateImage(thumbImage, nThumbState), scroller.thumbRect().topLeft(), h);
    // The selection bar is drawn only while the selected item is among the eight rows shown.
    if (nCurSelectIndex >= start && nCurSelectIndex < start + kVisibleRows)
        pmDrawImageAt(painter, selectedImage, rectItem[nCurSelectIndex - start].topLeft(), h, true);

    const QFont font = pmFont(12);
    for (int i = 0; i < kVisibleRows && start + i < nTotalCount; ++i) {
        QRect line = rectItem[i];
        pmFitTextLine(line, font, 1);
        pmDrawTextLine(painter, listBoxData[start + i], line, h, font, pmListTextColor(start + i == nCurSelectIndex),
                       Qt::AlignHCenter);
    }
}

void ListBox::postChanged(int index)
{
    // The index goes out with the parent window's name. An index of −1 means the press was outside
    // the list.
    NotificationCenter::defaultCenter().post(Notify::ListBoxChangedNotification, index,
                                             { { Notify::kParentWindow, strParentWindow } });
}

void ListBox::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = pmPointToYUp(event->position(), height());
    // Only rows that hold an item can be hit; with 3 items, presses on rows 3 to 7 go to the
    // scroller.
    const int rows = std::min(nTotalCount, int(kVisibleRows));
    for (int i = 0; i < rows; ++i) {
        if (rectItem[i].contains(point)) {
            update();
            nCurSelectIndex = scroller.startIndex() + i;
            postChanged(nCurSelectIndex);
            return;
        }
    }
    scroller.press(point);
}

void ListBox::setHoverStates(QPoint point)
{
    const int up = scroller.upArrowRect().contains(point) ? kStateOver : kStateNormal;
    const int down = scroller.downArrowRect().contains(point) ? kStateOver : kStateNormal;
    const int thumb = scroller.thumbRect().contains(point) ? kStateOver : kStateNormal;
    // The list repaints only when one of the three states changes, so moves within the same part
    // cost nothing.
    if (up == nUpSpinState && down == nDownSpinState && thumb == nThumbState)
        return;
    nUpSpinState = up;
    nDownSpinState = down;
    nThumbState = thumb;
    update();
}

void ListBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = pmPointToYUp(event->position(), height());
    // With a button held, a move drags the thumb; without one, it sets the hover states, but only
    // in a list that can scroll.
    if (event->buttons() != Qt::NoButton)
        scroller.move(point);
    else if (scroller.scrollEnabled())
        setHoverStates(point);
}

void ListBox::mouseReleaseEvent(QMouseEvent *)
{
    // All parts go back to normal on release; the next move without a button sets the hover states
    // again.
    nUpSpinState = nDownSpinState = nThumbState = kStateNormal;
    update();
    scroller.release();
}

void ListBox::setCaptureMouseEvent()
{
    // Only one list watches the application at a time, so another list's capture is taken away
    // first.
    if (g_capturingList && g_capturingList != this)
        g_capturingList->clearCaptureMouseEvent();
    // Mouse tracking delivers moves without a button held, which the hover states need.
    setMouseTracking(true);
    // The filter is installed only when this list does not hold it yet, so repeated calls change
    // only the tracking.
    if (g_capturingList != this) {
        qApp->installEventFilter(this);
        g_capturingList = this;
    }
}

void ListBox::clearCaptureMouseEvent()
{
    // Tracking is switched off even when this list does not hold the capture.
    setMouseTracking(false);
    if (g_capturingList == this) {
        qApp->removeEventFilter(this);
        g_capturingList = nullptr;
    }
}

bool ListBox::isAnyCapturingMouse()
{
    return !g_capturingList.isNull();
}

bool ListBox::isCapturingMouse() const
{
    return g_capturingList == this;
}

bool ListBox::eventFilter(QObject *watched, QEvent *event)
{
    // Presses reach the window first and then the widget under the pointer;
    // they are judged once, on their way to the widget. A double click's
    // second press counts as a press.
    const auto type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) || !watched->isWidgetType())
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPointF local = mapFromGlobal(mouse->globalPosition());
    // The test covers the whole widget, so presses on the rows and the scroll bar pass on to
    // mousePressEvent.
    if (rectListBox.contains(pmPointToYUp(local, height())))
        return false;
    // Returning true stops the press, so the press that closes the list does not also reach the
    // control under the pointer.
    mouse->accept();
    postChanged(-1);
    return true;
}
