#pragma once
// What the skinned lists (ListBox, FileListBox) share: their items, one
// string each, with the selected one; the scroller over the rows shown; and
// the scroll bar's skin images (its background, and the arrows and thumb in
// their four states).

#include "controls/ListScroller.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

class SkinList : public QWidget {
    Q_OBJECT
public:
    void setRealParent(const QString &text) { strParentWindow = text; }
    // Appends `text`; the index is not used.
    void insertString(int index, const QString &text);
    QString getText(int index) const { return listBoxData.value(index); }
    int getCount() const { return nTotalCount; }
    int getCurSel() const { return nCurSelectIndex; }
    // Selects an existing item and scrolls it into view, up or down; other
    // indexes change nothing. Posts nothing.
    void setCurSel(int index);
    // Drops every item; the selection and the scroll position go back to 0.
    void resetContent();
    const QStringList &getListBoxData() const { return listBoxData; }

    int getStartIndex() const { return scroller.startIndex(); }
    const ListScroller &getScroller() const { return scroller; }

protected:
    explicit SkinList(QWidget *parent);

    // Rows the list shows.
    virtual int visibleRowCount() const = 0;
    // Loads the scroll bar's images from the current skin.
    void loadScrollBarImages();

    QImage scrollBarImage;
    std::array<QImage, 4> upSpinImage;
    std::array<QImage, 4> downSpinImage;
    std::array<QImage, 4> thumbImage;
    int nCurSelectIndex = 0;
    int nTotalCount = 0;
    QString strParentWindow;
    QStringList listBoxData;
    ListScroller scroller;
};
