/*
 * Keeps the list's strings, selection and scroll position in step: each change to the items passes
 * the new counts and visibleRowCount() to the scroller before repainting, and the scroller's
 * callback repaints whenever it scrolls.
 */
#include "controls/SkinList.h"

#include "Utility/pmDraw.h"
#include "Utility/pmSkinStateNames.h"

namespace {
// Loads one image per name from pmSkinStateImageNames(stem), keeping the order in which the names
// are given.
std::array<QImage, 4> loadStateImages(const QString &stem)
{
    const auto names = pmSkinStateImageNames(stem);
    std::array<QImage, 4> images;
    for (size_t i = 0; i < names.size(); ++i)
        images[i] = pmLoadSkinImage(names[i]);
    return images;
}
} // namespace

SkinList::SkinList(QWidget *parent)
    : QWidget(parent)
    , scroller([this] { update(); })
{
}

void SkinList::loadScrollBarImages()
{
    scrollBarImage = pmLoadSkinImage(QStringLiteral("scrollbar_background.png"));
    upSpinImage = loadStateImages(QStringLiteral("button_bar_up"));
    downSpinImage = loadStateImages(QStringLiteral("button_bar_down"));
    thumbImage = loadStateImages(QStringLiteral("slider"));
}

void SkinList::insertString(int, const QString &text)
{
    listBoxData.append(text);
    nTotalCount = int(listBoxData.size());
    scroller.setCounts(nTotalCount, visibleRowCount());
    update();
}

void SkinList::setCurSel(int index)
{
    if (index < 0 || index >= nTotalCount)
        return;
    nCurSelectIndex = index;
    scroller.scrollIntoView(index, visibleRowCount());
    update();
}

void SkinList::resetContent()
{
    listBoxData.clear();
    nTotalCount = 0;
    nCurSelectIndex = 0;
    scroller.setCounts(0, visibleRowCount());
    // Resetting the start index as well as the counts makes a list that is filled again afterwards
    // show its first rows.
    scroller.setStartIndex(0);
    update();
}
