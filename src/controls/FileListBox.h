#pragma once
// The scrolling list of recordings in the file list panel. Each item is a
// recording's full path; each row shows, on striped rows, an optional play
// mark, the event or parking icon, the shortened file name and the file's
// modification date and time. It has the skinned scroll bar of the
// drop-down list and scrolls one row per wheel event. A click on a row posts
// FileListBoxChangedNotification, a double click
// FileListBoxDoubleClickNotification.

#include "controls/SkinList.h"

#include <QImage>
#include <QRect>

#include <array>
#include <vector>

class FileListBox : public SkinList {
    Q_OBJECT
public:
    explicit FileListBox(QWidget *parent = nullptr);

    // The item that gets the play mark; −1 for none.
    void showPlayMark(int index);
    int getPlayMark() const { return nPlayVideoIndex; }
    void relayoutContents(int width, int height);
    void loadSkinBitmap();

    // Rows that fit in the list's height.
    int getVisibleRows() const { return nItemCount; }
    // Row `row` (0 = top), y-up.
    QRect getItemRect(int row) const { return rectItem.at(size_t(row)); }

protected:
    int visibleRowCount() const override { return nItemCount; }
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadImages();
    void layoutContents();
    void press(QMouseEvent *event, int clickCount);
    void drawRow(QPainter &painter, int row, int item);

    QImage backgroundImage;
    QImage selectedImage;
    QImage poEvenBitamp;
    QImage poPlayBitamp;
    QImage poParkingBitamp;
    QRect rectScroll;
    QRect rectListBoxClient;
    std::vector<QRect> rectItem;
    int nItemCount = 0;
    int nItemWidth = 0;
    int nItemHeight = 0;
    int nBackgroundWidth = 0;
    int nBackgroundHeight = 0;
    int nPlayVideoIndex = -1;
};
