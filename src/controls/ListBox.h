#pragma once
// The drop-down list of a ComboBox: eight skinned rows with a scroll bar
// (arrows, page areas, thumb, auto-repeat while an arrow is held). A click on
// a row posts ListBoxChangedNotification with the item's index. While the
// list is open (setCaptureMouseEvent) it watches every left-button press of
// the application: a press outside the list is swallowed and posts the
// notification with −1, which makes the owning combo box close it.

#include "controls/ListScroller.h"

#include <QImage>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <array>

class ListBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int kVisibleRows = 8;
    // Image states: 0 normal, 2 pointer over.
    static constexpr int kStateNormal = 0;
    static constexpr int kStateOver = 2;

    explicit ListBox(QWidget *parent = nullptr);
    ~ListBox() override;

    void setRealParent(const QString &text) { strParentWindow = text; }
    // Appends `text`; the index is not used.
    void insertString(int index, const QString &text);
    QString getText(int index) const { return listBoxData.value(index); }
    int getCount() const { return nTotalCount; }
    int getCurSel() const { return nCurSelectIndex; }
    // Selects an existing item and scrolls it into view, up or down. Other
    // indexes change nothing.
    void setCurSel(int index);
    void resetContent();
    void loadSkinBitmap();
    void relayoutContents();
    void setCaptureMouseEvent();
    void clearCaptureMouseEvent();
    bool isCapturingMouse() const;
    // True while any list (an open drop-down) watches the application's
    // presses.
    static bool isAnyCapturingMouse();
    const QStringList &getListBoxData() const { return listBoxData; }

    int getStartIndex() const { return scroller.startIndex(); }
    const ListScroller &getScroller() const { return scroller; }
    int getUpSpinState() const { return nUpSpinState; }
    int getDownSpinState() const { return nDownSpinState; }
    int getThumbState() const { return nThumbState; }
    // Row `row` (0 = top), y-up.
    QRect getItemRect(int row) const { return rectItem[row]; }

protected:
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

    std::array<QString, 4> upSpinImageNameArray;
    std::array<QString, 4> downSpinImageNameArray;
    std::array<QString, 4> thumbImageNameArray;
    QImage backgroundImage;
    QImage scrollBarImage;
    std::array<QImage, 4> upSpinImage;
    std::array<QImage, 4> downSpinImage;
    std::array<QImage, 4> thumbImage;
    QImage selectedImage;
    QRect rectListBox;
    QRect rectScroll;
    std::array<QRect, 10> rectItem;
    int nThumbW = 0;
    int nThumbH = 0;
    int nSpinWidth = 0;
    int nSpinHeight = 0;
    int nCurSelectIndex = 0;
    int nTotalCount = 0;
    int nItemWidth = 0;
    int nItemHeight = 0;
    int nBackgroundWidth = 0;
    int nBackgroundHeight = 0;
    int nUpSpinState = kStateNormal;
    int nDownSpinState = kStateNormal;
    int nThumbState = kStateNormal;
    QString strParentWindow;
    QStringList listBoxData;
    ListScroller scroller;
};
