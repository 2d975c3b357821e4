/*
 * Draws and drives the recordings list, using the scroller member for the start index and the
 * scroll bar. The constructor loads the skin images and then lays out the rows; layoutContents
 * runs again on every resize or skin reload. paintEvent draws the stripes, the scroll bar, the
 * selection and one drawRow per filled row. Clicks on a row set the selection and post a
 * notification; other presses go to the scroller. Row rectangles are y-up and counted from the top
 * row, and the paint and press code add the scroller's start index to a row to get the item index.
 */
#include "controls/FileListBox.h"

#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmDraw.h"
#include "controls/pmControlDraw.h"
#include "controls/pmFileListText.h"
#include "library/pmFile.h"
#include "library/pmRecordingCategory.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
// Two rows of stripes: "list_bg_1.png" below, "list_bg_2.png" above.
QImage stripeTile()
{
    const QImage lower = pmLoadSkinImage(QStringLiteral("list_bg_1.png"));
    const QImage upper = pmLoadSkinImage(QStringLiteral("list_bg_2.png"));
    // Both rows take the lower image's height, so the tile is two rows tall and the stripes repeat
    // every second row.
    const int rowHeight = lower.height();
    if (lower.width() <= 0 || rowHeight <= 0)
        return QImage();
    QImage tile(lower.width(), 2 * rowHeight, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    // Points are y-up within the tile; the tile's height is passed so the drawing can turn them
    // over.
    pmDrawImageAt(painter, lower, QPoint(0, 0), tile.height());
    pmDrawImageAt(painter, upper, QPoint(0, rowHeight), tile.height());
    return tile;
}
} // namespace

FileListBox::FileListBox(QWidget *parent)
    : SkinList(parent)
{
    loadImages();
    layoutContents();
}

void FileListBox::loadImages()
{
    backgroundImage = stripeTile();
    loadScrollBarImages();
    selectedImage = pmLoadSkinImage(QStringLiteral("list_d.png"));
    poEvenBitamp = pmLoadSkinImage(QStringLiteral("icon_event.png"));
    poPlayBitamp = pmLoadSkinImage(QStringLiteral("icon_play.png"));
    poParkingBitamp = pmLoadSkinImage(QStringLiteral("icon_parking.png"));
}

void FileListBox::layoutContents()
{
    const int W = width();
    const int H = height();
    nBackgroundWidth = W;
    nBackgroundHeight = H;
    nItemWidth = selectedImage.width();
    nItemHeight = selectedImage.height();
    // Rows for the height there is, whatever it is (none without a row image).
    nItemCount = nItemHeight > 0 ? H / nItemHeight : 0;
    rectItem.resize(size_t(nItemCount));
    // Row 0 is the top row: with H 300 and rows of 60, row 0 spans y 240 to 300 and row 4 spans y
    // 0 to 60.
    for (int i = 0; i < nItemCount; ++i)
        rectItem[size_t(i)] = QRect(0, H - (i + 1) * nItemHeight, nItemWidth, nItemHeight);

    const int spinW = upSpinImage[0].width();
    const int spinH = upSpinImage[0].height();
    const int thumbW = thumbImage[0].width();
    const int thumbH = thumbImage[0].height();
    // The scroll bar is a column at the right edge, as wide as the up-arrow image. The up arrow
    // sits at the top (y H − spinH) and the down arrow at y 0. The thumb starts just below the up
    // arrow and travels from spinH to H − spinH − thumbH. For example, H 300, spinH 20 and thumbH
    // 30 give a thumb at y 250 with a travel of 20 to 250.
    rectScroll = QRect(W - spinW, 0, spinW, H);
    rectListBoxClient = QRect(0, 0, W - spinW, H);
    scroller.setGeometry(QRect(W - spinW, H - spinH, spinW, spinH), QRect(W - spinW, 0, spinW, spinH),
                         QRect(W - spinW, H - thumbH - spinH, thumbW, thumbH), spinH, H - spinH - thumbH);
    // The counts are passed again so that the scroller's enabling and thumb step follow the new
    // number of rows.
    scroller.setCounts(nTotalCount, nItemCount);
}

void FileListBox::resizeEvent(QResizeEvent *)
{
    layoutContents();
}

void FileListBox::relayoutContents(int width, int height)
{
    // The layout is done here directly rather than left to the resize event.
    resize(width, height);
    layoutContents();
    update();
}

void FileListBox::loadSkinBitmap()
{
    loadImages();
    layoutContents();
    update();
}

void FileListBox::showPlayMark(int index)
{
    nPlayVideoIndex = index;
    update();
}

void FileListBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int H = height();
    const int start = scroller.startIndex();

    // Stripes from the top edge down: the first tile lies just above the
    // list, so the top row falls on "list_bg_2.png".
    const int tileH = backgroundImage.height();
    if (tileH > 0) {
        // For example, H 300 and a tile of 120 give n 3 and tiles at y 300, 180, 60 and −60, so
        // the top and bottom edges are both covered.
        const int n = H / tileH + 1;
        for (int k = 0; k <= n; ++k)
            pmDrawImageAt(painter, backgroundImage, QPoint(0, H - k * tileH), H);
    }
    pmTileImageUp(painter, scrollBarImage, rectScroll.topLeft(), pmTileCount(H, scrollBarImage.height()), H, true);
    // The file list does not follow the pointer: normal state images only.
    pmDrawImageAt(painter, upSpinImage[0], scroller.upArrowRect().topLeft(), H, true);
    pmDrawImageAt(painter, downSpinImage[0], scroller.downArrowRect().topLeft(), H, true);
    pmDrawImageAt(painter, thumbImage[0], scroller.thumbRect().topLeft(), H, true);
    // An empty list keeps index 0 selected: no row to show it on.
    if (nCurSelectIndex >= start && nCurSelectIndex < start + nItemCount && nCurSelectIndex < nTotalCount)
        pmDrawImageAt(painter, selectedImage, rectItem[size_t(nCurSelectIndex - start)].topLeft(), H, true);

    // Only rows that hold an item get text and icons; rows past the last item show just the
    // stripes.
    for (int i = 0; i < nItemCount && start + i < nTotalCount; ++i)
        drawRow(painter, i, start + i);
}

void FileListBox::drawRow(QPainter &painter, int row, int item)
{
    const int H = height();
    const QRect r = rectItem[size_t(row)];
    const QString &path = listBoxData[item];
    // For example, a row at y 240 that is 60 tall and an icon 20 tall give y 260.
    auto centredY = [&r](const QImage &image) { return int(r.y() + (r.height() - image.height()) * 0.5); };

    // The play mark goes at x 2, only on the item set by showPlayMark.
    if (item == nPlayVideoIndex)
        pmDrawImageAt(painter, poPlayBitamp, QPoint(2, centredY(poPlayBitamp)), H);
    const int category = pmGetRecordingCategory(path);
    // Only event and parking recordings get an icon; every other category leaves the space at x 28
    // empty.
    const QImage *icon = category == RecordingEvent ? &poEvenBitamp
        : category == RecordingParking              ? &poParkingBitamp
                                                    : nullptr;
    if (icon)
        pmDrawImageAt(painter, *icon, QPoint(28, centredY(*icon)), H);

    const QColor colour = pmListTextColor(item == nCurSelectIndex);
    const QFont nameFont = pmFont(15);
    const QFont smallFont = pmFont(11);
    const int line15 = pmTextLineHeight(nameFont);
    // The name's rectangle is not fitted to a line: its text starts at the
    // rectangle's top, as a plain text drawn in a rectangle does.
    QRect nameRect(65, r.y() + r.height() / 2 - 6, 210, r.height() / 2);
    pmFitTextLine(nameRect, nameFont, 0);
    pmDrawTextLine(painter, pmShortenFileName(pmGetFileName(path, false)), nameRect, H, nameFont, colour,
                   Qt::AlignLeft);

    const QDateTime modified = pmGetFileModificationDate(path);
    QRect dateRect(65, r.y() + 6, 66, line15);
    pmFitTextLine(dateRect, smallFont, 1);
    pmDrawTextLine(painter, pmFormatDate(modified), dateRect, H, smallFont, colour, Qt::AlignLeft);
    QRect timeRect(143, r.y() + 6, 56, line15);
    pmFitTextLine(timeRect, smallFont, 1);
    pmDrawTextLine(painter, pmFormatTime(modified), timeRect, H, smallFont, colour, Qt::AlignLeft);
}

void FileListBox::press(QMouseEvent *event, int clickCount)
{
    // The event is accepted before the button test, so presses with other buttons also end here.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = pmPointToYUp(event->position(), height());
    // Only rows that hold an item can be hit, so a click on an empty row falls through to the
    // scroller.
    const int rows = std::min(nTotalCount, nItemCount);
    for (int i = 0; i < rows; ++i) {
        if (rectItem[size_t(i)].contains(point)) {
            update();
            // For example, with a start index of 3, a click on row 2 selects item 5.
            nCurSelectIndex = scroller.startIndex() + i;
            // Qt sends a double click as a press and then a double-click event, so the first click
            // posts the change and the second posts the double click for the same item.
            const QString &name =
                clickCount == 1 ? Notify::FileListBoxChangedNotification : Notify::FileListBoxDoubleClickNotification;
            NotificationCenter::defaultCenter().post(name, nCurSelectIndex,
                                                     { { Notify::kParentWindow, strParentWindow } });
            return;
        }
    }
    scroller.press(point);
}

void FileListBox::mousePressEvent(QMouseEvent *event)
{
    press(event, 1);
}

void FileListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    press(event, 2);
}

void FileListBox::mouseMoveEvent(QMouseEvent *event)
{
    // Only a held button moves the scroller, which drags the thumb when the press began on it.
    if (event->buttons() != Qt::NoButton)
        scroller.move(pmPointToYUp(event->position(), height()));
}

void FileListBox::mouseReleaseEvent(QMouseEvent *)
{
    // Ends a thumb drag or an arrow's repeat, then repaints.
    scroller.release();
    update();
}

void FileListBox::wheelEvent(QWheelEvent *event)
{
    // The event is accepted even when the list cannot scroll, so the wheel does not pass to the
    // parent.
    event->accept();
    if (!scroller.scrollEnabled())
        return;
    int delta = event->angleDelta().y();
    // When there is no angle delta, the pixel delta is used instead.
    if (delta == 0)
        delta = event->pixelDelta().y();
    if (delta == 0)
        return;
    // One row per event, whatever its size; turning the wheel towards the
    // user (a negative delta) brings the later rows up.
    scroller.step(delta < 0 ? 1 : -1);
    update();
}
