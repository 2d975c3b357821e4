/*
 * A header of four category toggle buttons sits above a file list box that fills the rest of the
 * panel. Rectangles are y-up against nBackgroundHeight and turned into widget geometry by
 * pmFlipRect, so that height must be current before placeControls runs. A toggle flips its flag,
 * checks its button and posts FileListViewCheckBoxNotification; the list itself is not filtered
 * here. A double click in this panel's list marks the row as playing and is reposted with its
 * index as FileListViewDoubleClickNotification.
 */
#include "panels/FileListView.h"

#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmDraw.h"
#include "Utility/pmText.h"
#include "controls/BitmapButton.h"
#include "controls/FileListBox.h"
#include "controls/pmControlDraw.h"
#include "panels/PanelSizes.h"

#include <QPainter>

namespace {

constexpr int kHeaderHeight = 31;
constexpr int kButtonSize = 20;
constexpr int kButtonTop = 26; // from the panel's top edge to the buttons' top

// Builds both file names from one stem: "ic_list_event" gives ic_list_event_n.png and
// ic_list_event_s.png.
void setCategoryImages(BitmapButton *button, const char *stem)
{
    // Normal, rollover and disabled are the one "_n" image; pressed (and
    // checked) is the "_s" image.
    const QString normal = QString::fromLatin1(stem) + QStringLiteral("_n.png");
    const QString selected = QString::fromLatin1(stem) + QStringLiteral("_s.png");
    button->setBitmapButton(normal, selected, normal, normal);
}

} // namespace

FileListView::FileListView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
    , strHeaderImageName(QStringLiteral("bg_calendar_title.png"))
{
    setGeometry(frame);
    oHeaderImage = pmLoadSkinImage(strHeaderImageName);
    nBackgroundWidth = frame.width();
    nBackgroundHeight = frame.height();
    bSupportParking = true;
    // The header is the top 31 px at the file list's fixed width, not the frame's width.
    rectHeader = QRect(0, nBackgroundHeight - kHeaderHeight, PanelSizes::kFileListWidth, kHeaderHeight);
    relayoutCheckBox();

    // The list takes everything below the header, from the bottom edge up.
    rectFileList = QRect(0, 0, PanelSizes::kFileListWidth, nBackgroundHeight - kHeaderHeight);
    oFileListBox = new FileListBox(this);
    oFileListBox->setGeometry(pmFlipRect(rectFileList, nBackgroundHeight));
    // fileListBoxDoubleClick later compares against this panel's identity to pick out
    // notifications from its own list.
    oFileListBox->setRealParent(pmIdentityText(this));

    setupButtons();
}

FileListView::~FileListView()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void FileListView::relayoutCheckBox()
{
    const int y = nBackgroundHeight - kButtonTop;
    // A 400-high panel puts the buttons at y-up 374..394, which is 6 to 26 px below the top edge;
    // x steps by 71.
    rectEvent = QRect(28, y, kButtonSize, kButtonSize);
    rectNormal = QRect(99, y, kButtonSize, kButtonSize);
    rectParking = QRect(170, y, kButtonSize, kButtonSize);
    rectAdventure = QRect(241, y, kButtonSize, kButtonSize);
}

void FileListView::setButtonImages()
{
    setCategoryImages(oEventBtn, "ic_list_event");
    setCategoryImages(oNormalBtn, "ic_list_normal");
    setCategoryImages(oParkingBtn, "ic_list_parking");
    setCategoryImages(oAdventureBtn, "ic_list_manual");
}

void FileListView::setupButtons()
{
    oEventBtn = BitmapButton::windowButtonWithSize(kButtonSize, kButtonSize, this);
    oNormalBtn = BitmapButton::windowButtonWithSize(kButtonSize, kButtonSize, this);
    oParkingBtn = BitmapButton::windowButtonWithSize(kButtonSize, kButtonSize, this);
    oAdventureBtn = BitmapButton::windowButtonWithSize(kButtonSize, kButtonSize, this);
    // Images and tooltips need the buttons to exist; the checked states then mirror the flags that
    // toggleCategory keeps in step.
    setButtonImages();
    changeLanguage();
    connect(oEventBtn, &BitmapButton::clicked, this, &FileListView::onEventButtonPressed);
    connect(oNormalBtn, &BitmapButton::clicked, this, &FileListView::onNormalButtonPressed);
    connect(oParkingBtn, &BitmapButton::clicked, this, &FileListView::onParkingButtonPressed);
    connect(oAdventureBtn, &BitmapButton::clicked, this, &FileListView::onAdventureButtonPressed);
    oEventBtn->checkButton(bShowEventFile);
    oNormalBtn->checkButton(bShowNormalFile);
    oParkingBtn->checkButton(bShowParkingFile);
    oAdventureBtn->checkButton(bShowAdventureFile);
    placeControls();

    // A single click only selects the row inside the list: nothing to do
    // here for FileListBoxChangedNotification.
    NotificationCenter::defaultCenter().addObserver(this, Notify::FileListBoxDoubleClickNotification,
                                                    [this](const Notification &notification) {
        fileListBoxDoubleClick(notification);
    });
}

void FileListView::placeControls()
{
    // Uses the stored height, not height(), so relayoutContents sets nBackgroundHeight before
    // calling this.
    const int h = nBackgroundHeight;
    oEventBtn->setGeometry(pmFlipRect(rectEvent, h));
    oNormalBtn->setGeometry(pmFlipRect(rectNormal, h));
    oParkingBtn->setGeometry(pmFlipRect(rectParking, h));
    oAdventureBtn->setGeometry(pmFlipRect(rectAdventure, h));
}

void FileListView::relayoutContents(int width, int height)
{
    nBackgroundWidth = width;
    nBackgroundHeight = height;
    rectHeader = QRect(0, height - kHeaderHeight, PanelSizes::kFileListWidth, kHeaderHeight);
    relayoutCheckBox();
    placeControls();
    rectFileList = QRect(0, 0, PanelSizes::kFileListWidth, height - kHeaderHeight);
    oFileListBox->setGeometry(pmFlipRect(rectFileList, height));
    oFileListBox->relayoutContents(rectFileList.width(), rectFileList.height());
    update();
}

void FileListView::loadSkinBitmap()
{
    oHeaderImage = pmLoadSkinImage(strHeaderImageName);
    oFileListBox->loadSkinBitmap();
    setButtonImages();
    update();
}

void FileListView::changeLanguage()
{
    oEventBtn->setToolTip(pmLoadString(QStringLiteral("IDS_EVENT")));
    oNormalBtn->setToolTip(pmLoadString(QStringLiteral("IDS_NORMAL")));
    oParkingBtn->setToolTip(pmLoadString(QStringLiteral("IDS_PARKING")));
    oAdventureBtn->setToolTip(pmLoadString(QStringLiteral("IDS_ADVENTURE")));
    update();
}

void FileListView::buildFileList(const QList<AMediaFile> &list)
{
    // Row i holds the path of list[i], so indices from the list box index the given list.
    oFileListBox->resetContent();
    int row = 0;
    for (const AMediaFile &media : list)
        oFileListBox->insertString(row++, media.path());
    // A fresh list has no playing row, and -1 clears the mark.
    showPlayMark(-1);
}

void FileListView::showPlayMark(int index)
{
    nPlayVideoIndex = index;
    oFileListBox->showPlayMark(index);
}

void FileListView::setCurSel(int index, bool mark)
{
    // Out-of-range indices are ignored, including every index of an empty list.
    if (index < 0 || index >= oFileListBox->getCount())
        return;
    // With mark false the selection moves but the play mark stays on its row.
    if (mark)
        showPlayMark(index);
    oFileListBox->setCurSel(index);
    // The list selects and scrolls without redrawing itself.
    oFileListBox->update();
}

int FileListView::getCurSel() const
{
    return oFileListBox->getCurSel();
}

void FileListView::toggleCategory(BitmapButton *button, bool &flag)
{
    flag = !flag;
    button->checkButton(flag);
    // The post carries no data; listeners see only that some category changed.
    NotificationCenter::defaultCenter().post(Notify::FileListViewCheckBoxNotification);
}

void FileListView::onEventButtonPressed()
{
    toggleCategory(oEventBtn, bShowEventFile);
}

void FileListView::onNormalButtonPressed()
{
    toggleCategory(oNormalBtn, bShowNormalFile);
}

void FileListView::onParkingButtonPressed()
{
    toggleCategory(oParkingBtn, bShowParkingFile);
}

void FileListView::onAdventureButtonPressed()
{
    toggleCategory(oAdventureBtn, bShowAdventureFile);
}

void FileListView::fileListBoxDoubleClick(const Notification &notification)
{
    // Double clicks from every list box reach this observer; only those whose parent identity is
    // this panel pass.
    if (notification.userInfo.value(Notify::kParentWindow).toString() != pmIdentityText(this))
        return;
    const int index = notification.object.toInt();
    showPlayMark(index);
    // The play mark is set before the repost, so listeners find the row already marked.
    NotificationCenter::defaultCenter().post(Notify::FileListViewDoubleClickNotification, index);
}

void FileListView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int h = height();
    // rectHeader is relative to nBackgroundHeight; the shift keeps the header at the top edge if
    // the widget's height differs.
    const QRect header = rectHeader.translated(0, h - nBackgroundHeight);
    pmDrawImageAt(painter, oHeaderImage, header.topLeft(), h);
    // Three white separators between the four buttons, 21 long, centred in
    // the header.
    for (const int x : { 73, 144, 215 })
        painter.fillRect(pmFlipRect(QRect(x, header.y() + 5, 1, 21), h), Qt::white);
}
