#pragma once
// The drop-down list of a ComboBox: eight skinned rows with a scroll bar
// (arrows, page areas, thumb, auto-repeat while an arrow is held). A click on
// a row posts ListBoxChangedNotification with the item's index. While the
// list is open (setCaptureMouseEvent) it watches every left-button press of
// the application: a press outside the list is swallowed and posts the
// notification with −1, which makes the owning combo box close it.

#include "controls/SkinList.h"

#include <QImage>
#include <QRect>

#include <array>

class ListBox : public SkinList {
    Q_OBJECT
public:
    static constexpr int kVisibleRows = 8;
    // Image states: 0 normal, 2 pointer over.
    static constexpr int kStateNormal = 0;
    static constexpr int kStateOver = 2;

    explicit ListBox(QWidget *parent = nullptr);
    ~ListBox() override;

    void loadSkinBitmap();
    void relayoutContents();
    void setCaptureMouseEvent();
    void clearCaptureMouseEvent();
    bool isCapturingMouse() const;
    // True while any list (an open drop-down) watches the application's
    // presses.
    static bool isAnyCapturingMouse();
    int getUpSpinState() const { return nUpSpinState; }
    int getDownSpinState() const { return nDownSpinState; }
    int getThumbState() const { return nThumbState; }
    // Row `row` (0 = top), y-up.
    QRect getItemRect(int row) const { return rectItem[row]; }

protected:
    int visibleRowCount() const override { return kVisibleRows; }
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadImages();
    void buildBackground();
    void postChanged(int index);
    void setHoverStates(QPoint point);

    QImage backgroundImage;
    QImage selectedImage;
    QRect rectListBox;
    QRect rectScroll;
    std::array<QRect, 10> rectItem;
    int nThumbW = 0;
    int nThumbH = 0;
    int nSpinWidth = 0;
    int nSpinHeight = 0;
    int nItemWidth = 0;
    int nItemHeight = 0;
    int nBackgroundWidth = 0;
    int nBackgroundHeight = 0;
    int nUpSpinState = kStateNormal;
    int nDownSpinState = kStateNormal;
    int nThumbState = kStateNormal;
};
