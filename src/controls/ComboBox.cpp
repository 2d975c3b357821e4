/*
 * A closed field showing the selected text, a spin button that opens a ListBox, and that ListBox
 * placed as a sibling in the parent widget so it can reach past the combo box's bounds. A
 * selection comes back as a ListBoxChangedNotification whose kParentWindow matches this combo
 * box's identity text, given to the list through setRealParent; the combo box then closes the
 * list, shows the chosen text and posts ComboBoxChangedNotification. Rectangles are worked out
 * with y growing upward and turned into Qt's frames with pmFlipRect against the height of the
 * widget that holds them.
 */
#include "controls/ComboBox.h"

#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmDraw.h"
#include "controls/BitmapButton.h"
#include "controls/ListBox.h"
#include "controls/pmControlDraw.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

ComboBox::ComboBox(QWidget *parent)
    : QWidget(parent)
    , backgroundImageName(QStringLiteral("enter_calendar.png"))
{
    // The spin button must exist before loadImages, which gives it its state images.
    m_spinButton = new BitmapButton(this);
    connect(m_spinButton, &BitmapButton::clicked, this, &ComboBox::spinButtonClicked);
    loadImages();
    placeSpinButton();

    // Without a parent yet, the list starts parentless and hidden until a ParentChange event gives
    // it one.
    listBox = new ListBox(parentWidget());
    listBox->hide();
    listBox->setRealParent(pmIdentityText(this));
    placeListBox();

    // The observer captures this and is removed in the destructor.
    NotificationCenter::defaultCenter().addObserver(this, Notify::ListBoxChangedNotification,
                                                    [this](const Notification &notification) {
        listBoxSelectChanged(notification);
    });
}

ComboBox::~ComboBox()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    // The list lives in the parent view; it goes with the combo box.
    delete listBox;
}

void ComboBox::loadImages()
{
    backgroundImage = pmLoadSkinImage(backgroundImageName);
    // The background's size, not the widget's, positions the spin button.
    nBackgroundWidth = backgroundImage.width();
    nBackgroundHeight = backgroundImage.height();
    m_spinButton->setStateImages(QStringLiteral("button_enter"));
    const QImage spin = pmLoadSkinImage(QStringLiteral("button_enter.png"));
    rectSpin.setSize(spin.size());
}

void ComboBox::placeSpinButton()
{
    const int w = rectSpin.width();
    const int h = rectSpin.height();
    // Example: background 120 by 24 and spin 20 by 16 give the spin frame origin (96, 4).
    rectSpin.moveTo(nBackgroundWidth - w - 4, (nBackgroundHeight - h) / 2);
    m_spinButton->setGeometry(pmFlipRect(rectSpin, height()));
}

void ComboBox::placeListBox()
{
    QWidget *parent = parentWidget();
    if (!listBox || !parent)
        return;
    // Directly below the combo box, left edges aligned (y-up in the parent).
    const QRect combo = pmFlipRect(geometry(), parent->height());
    // In y-up terms combo.y() is the combo box's bottom edge, so the list's top touches it.
    const QRect list(combo.x(), combo.y() - kListHeight, kListWidth, kListHeight);
    listBox->setGeometry(pmFlipRect(list, parent->height()));
}

void ComboBox::relayoutContents()
{
    placeSpinButton();
    placeListBox();
}

void ComboBox::moveEvent(QMoveEvent *)
{
    placeListBox();
}

void ComboBox::resizeEvent(QResizeEvent *)
{
    relayoutContents();
}

bool ComboBox::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange && listBox) {
        // A shown list is closed first so its mouse capture ends before it moves to the new
        // parent, where it stays hidden.
        const bool shown = bShowListBox;
        if (shown)
            closeListBox();
        listBox->setParent(parentWidget());
        listBox->hide();
        placeListBox();
    }
    return QWidget::event(event);
}

void ComboBox::insertString(int index, const QString &text)
{
    ++nTotalCount;
    listBox->insertString(index, text);
}

void ComboBox::setCurSel(int index)
{
    // Out-of-range indexes are ignored; the title is taken from the list's text.
    if (index < 0 || index >= listBox->getCount())
        return;
    nCurSelectIndex = index;
    listBox->setCurSel(index);
    m_title = listBox->getText(index);
    update();
}

void ComboBox::resetContent()
{
    listBox->resetContent();
}

void ComboBox::loadSkinBitmap()
{
    loadImages();
    placeSpinButton();
    listBox->loadSkinBitmap();
    update();
}

void ComboBox::spinButtonClicked()
{
    if (bShowListBox) {
        closeListBox();
        return;
    }
    // A list with no parent widget has no view to appear in.
    if (!listBox->parentWidget())
        return; // nowhere to show it
    placeListBox();
    // The user may have scrolled the list away from the selection.
    listBox->setCurSel(listBox->getCurSel());
    listBox->raise();
    listBox->show();
    bShowListBox = true;
    listBox->setCaptureMouseEvent();
}

void ComboBox::closeListBox()
{
    listBox->hide();
    listBox->clearCaptureMouseEvent();
    bShowListBox = false;
}

void ComboBox::listBoxSelectChanged(const Notification &notification)
{
    // Every combo box receives every list's notification; only the one whose identity text matches
    // reacts.
    if (notification.userInfo.value(Notify::kParentWindow).toString() != pmIdentityText(this))
        return;
    const int index = notification.object.toInt();
    nCurSelectIndex = index;
    if (bShowListBox)
        closeListBox();
    // For -1 the list closes and the stored index becomes -1, but the title stays and nothing is
    // posted.
    if (index == -1)
        return;
    m_title = listBox->getText(index);
    update();
    // Both the owner's window text and this combo box's identity go out, so listeners can tell
    // which combo box changed.
    NotificationCenter::defaultCenter().post(
        Notify::ComboBoxChangedNotification, index,
        { { Notify::kParentWindow, strParentWindow }, { Notify::kComboWindow, pmIdentityText(this) } });
}

void ComboBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int h = height();
    // Centred in the bounds (ceilings in single precision).
    const int x = int(std::ceil(float(width()) * 0.5f - float(nBackgroundWidth) * 0.5f));
    const int y = int(std::ceil(float(h) * 0.5f - float(nBackgroundHeight) * 0.5f));
    pmDrawImageAt(painter, backgroundImage, QPoint(x, y), h);
    if (m_title.isEmpty())
        return;
    const QFont font = pmFont(12);
    // The title line leaves out the spin button's width so the text does not run under it.
    QRect line(0, 0, width() - rectSpin.width(), h);
    pmFitTextLine(line, font, 1);
    pmDrawTextLine(painter, m_title, line, h, font, Qt::black, Qt::AlignHCenter);
}
