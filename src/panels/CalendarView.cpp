/*
 * The calendar panel keeps two dates: the Select year and month name the month on screen, and the
 * Focus triple names the chosen day. Browsing with the arrows or combo boxes goes through
 * showMonth and moves only Select. A click on a day of the shown month moves only Focus and posts
 * CalendarSelChangedNotification. Existence marks stay off until VideoLibIsReady; after that the
 * host is asked cell by cell whenever the month changes. Rectangles are kept y-up against the
 * panel height and flipped only when controls are placed or drawn.
 */
#include "panels/CalendarView.h"

#include "Utility/AppSettings.h"
#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmDraw.h"
#include "Utility/pmText.h"
#include "controls/BitmapButton.h"
#include "controls/ComboBox.h"
#include "controls/ListBox.h"
#include "controls/pmControlDraw.h"
#include "panels/CalendarHost.h"
#include "panels/PanelSizes.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Pixel sizes of the fixed layout; the grid and header distances are measured from the panel's top
// edge.
constexpr int kLabelHeight = 12;
constexpr int kHeaderHeight = 31;
constexpr int kGridTop = 44;
constexpr int kRowHeight = 31;
constexpr int kRowGap = 2;
// The mode button's y-up bottom edge: 210 in the full panel, and 1 when shrunk, where only the
// bottom strip is painted.
constexpr int kModeButtonX = 202;
constexpr int kModeButtonY = 210;
constexpr int kModeButtonShrunkY = 1;

// Bounds of the offered years, used for the clamp and, through the first date, as the fallback
// when no valid today is given.
const QDate kFirstDate(CalendarView::kFirstYear, 1, 1);
const QDate kLastDate(CalendarView::kLastYear, 12, 31);

} // namespace

CalendarView::CalendarView(const QRect &frame, CalendarHost *host, QWidget *parent, const QDate &today)
    : QWidget(parent)
    , m_host(host)
    , m_backgroundPatternImageName(QStringLiteral("calendar_background.png"))
{
    setGeometry(frame);

    const QDate now = today.isValid() ? today : kFirstDate;
    nTodayYear = now.year();
    nTodayMonth = now.month();
    nTodayDay = now.day();
    // A clock outside the years offered shows the nearest end of them.
    const QDate shown = std::clamp(now, kFirstDate, kLastDate);
    // Select and Focus start on the same day; later they separate, with Select following browsing
    // and Focus following clicks.
    nSelectYear = nFocusYear = shown.year();
    nSelectMonth = nFocusMonth = shown.month();
    nSelectDay = nFocusDay = shown.day();
    // Marks are not computed here: bReadyToCheckVideoLib is still false, so every cell starts
    // unmarked.
    pmFillMonthGrid(nSelectYear, nSelectMonth, 1, m_grid);

    // Images come first because the panel's width and height are read from the background image.
    loadImages();
    // Every skin image may be missing: the panel keeps its usual size then.
    nCalendarWidth = m_backgroundPatternImage.isNull() ? PanelSizes::kCalendarWidth : m_backgroundPatternImage.width();
    nCalendarHeight =
        m_backgroundPatternImage.isNull() ? PanelSizes::kCalendarHeight : m_backgroundPatternImage.height();
    // Order matters: the label and cell metrics need the size, setupButtons sizes the buttons from
    // the rectangles set here, and changeTextColor needs the mode button.
    computeGeometry();
    setRectPosition();
    setupButtons();
    changeTextColor();
}

CalendarView::~CalendarView()
{
    // Drops the combo-box observer whose lambda captures this, so no later notification calls into
    // a destroyed panel.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void CalendarView::loadImages()
{
    m_backgroundPatternImage = pmLoadSkinImage(m_backgroundPatternImageName);
    todayMarkBitmap = pmLoadSkinImage(QStringLiteral("calendar_pic_d.png"));
    videoExistBitmap1 = pmLoadSkinImage(QStringLiteral("icon_calendar_black.png"));
    videoExistBitmap2 = pmLoadSkinImage(QStringLiteral("icon_calendar_white.png"));
}

void CalendarView::computeGeometry()
{
    const int W = nCalendarWidth;
    const int H = nCalendarHeight;
    // D is the column width, and the remainder W % 7 is split to centre the seven columns: W = 300
    // gives D = 42, 6 spare pixels, and columns starting at x = 3.
    const int D = W / 7;
    for (int i = 0; i < 7; ++i)
        rectWeekLabel[size_t(i)] = QRect((W % 7) / 2 + i * D, H - kLabelHeight - kHeaderHeight, D, kLabelHeight);
    nItemStartX = (W - 7 * D) / 2;
    nItemStartY = kGridTop;
    nItemWidth = D;
    nItemHeight = kRowHeight;
    nItemGap = kRowGap;
}

void CalendarView::setRectPosition()
{
    const int H = nCalendarHeight;
    // The combos and the arrow buttons share the top 30 px: they start at y-up H - 30, so they lie
    // within 30 px of the top edge.
    rectYear = QRect(62, H - 30, 67, 27);
    rectMonth = QRect(131, H - 30, 67, 27);
    rectPrev = QRect(0, H - 30, 30, 30);
    rectNext = QRect(31, H - 30, 30, 30);
    rectModeBtn = QRect(kModeButtonX, bShrinkMode ? kModeButtonShrunkY : kModeButtonY, 85, 30);
}

void CalendarView::placeControls()
{
    // resizeEvent also lands here; until setupButtons has created the controls there is nothing to
    // place.
    if (!m_modeButton)
        return;
    // Flipping against the current height keeps the controls at the top edge when the panel is
    // taller than its background.
    const int h = height();
    m_prevButton->setGeometry(pmFlipRect(rectPrev, h));
    m_nextButton->setGeometry(pmFlipRect(rectNext, h));
    m_modeButton->setGeometry(pmFlipRect(rectModeBtn, h));
    oYearComboBox->setGeometry(pmFlipRect(rectYear, h));
    oMonthComboBox->setGeometry(pmFlipRect(rectMonth, h));
    oYearComboBox->relayoutContents();
    oMonthComboBox->relayoutContents();
}

void CalendarView::setupButtons()
{
    m_prevButton = BitmapButton::windowButtonWithSize(rectPrev.width(), rectPrev.height(), this);
    m_prevButton->setStateImages(QStringLiteral("button_calendar_back"));
    connect(m_prevButton, &BitmapButton::clicked, this, &CalendarView::prevButtonPressed);

    m_nextButton = BitmapButton::windowButtonWithSize(rectNext.width(), rectNext.height(), this);
    m_nextButton->setStateImages(QStringLiteral("button_calendar_next"));
    connect(m_nextButton, &BitmapButton::clicked, this, &CalendarView::nextButtonPressed);

    m_modeButton = BitmapButton::windowButtonWithSize(rectModeBtn.width(), rectModeBtn.height(), this);
    m_modeButton->setStateImages(QStringLiteral("button_calendar"));
    m_modeButton->setBitmapTitle(pmLoadString(QStringLiteral("IDS_ALL")));
    connect(m_modeButton, &BitmapButton::clicked, this, &CalendarView::modeButtonPressed);

    // The combos get this panel's identity as real parent; comboBoxSelectChanged then recognises
    // each combo by its own identity text.
    const QString identity = pmIdentityText(this);
    oYearComboBox = new ComboBox(this);
    for (int year = kFirstYear; year <= kLastYear; ++year)
        oYearComboBox->insertString(year - kFirstYear, QString::asprintf("%d", year));
    oYearComboBox->setCurSel(nSelectYear - kFirstYear);
    oYearComboBox->setRealParent(identity);

    oMonthComboBox = new ComboBox(this);
    for (int month = 1; month <= 12; ++month)
        oMonthComboBox->insertString(month - 1, QString::asprintf("%d", month));
    oMonthComboBox->setCurSel(nSelectMonth - 1);
    oMonthComboBox->setRealParent(identity);

    placeControls();

    // Every ComboBoxChangedNotification of the default center arrives here, from any panel;
    // comboBoxSelectChanged filters by sender.
    NotificationCenter::defaultCenter().addObserver(this, Notify::ComboBoxChangedNotification,
                                                    [this](const Notification &notification) {
        comboBoxSelectChanged(notification);
    });
}

void CalendarView::relayoutContents()
{
    computeGeometry();
    setRectPosition();
    placeControls();
    update();
}

void CalendarView::resizeEvent(QResizeEvent *)
{
    // The controls hang from the top edge, or sit in the collapsed strip.
    placeControls();
}

void CalendarView::loadSkinBitmap()
{
    loadImages();
    m_prevButton->setStateImages(QStringLiteral("button_calendar_back"));
    m_nextButton->setStateImages(QStringLiteral("button_calendar_next"));
    m_modeButton->setStateImages(QStringLiteral("button_calendar"));
    oYearComboBox->loadSkinBitmap();
    oMonthComboBox->loadSkinBitmap();
    // The title must read on the new skin's button.
    changeTextColor();
    update();
}

void CalendarView::changeLanguage()
{
    m_modeButton->setBitmapTitle(
        pmLoadString(nCalendarMode == 1 ? QStringLiteral("IDS_CALENDAR") : QStringLiteral("IDS_ALL")));
    update();
}

void CalendarView::changeTextColor()
{
    // Skins 0 and 3 get a white title; every other id gets black.
    const int skin = AppSettings::currentSkinId();
    m_modeButton->setTitleColor(skin == 0 || skin == 3 ? QColor(Qt::white) : QColor(Qt::black));
    m_modeButton->update();
}

// Returns Focus, not the shown month: after browsing with the arrows the two may differ.
void CalendarView::GetSelectDay(qint16 &year, qint16 &month, qint16 &day) const
{
    year = qint16(nFocusYear);
    month = qint16(nFocusMonth);
    day = qint16(nFocusDay);
}

bool CalendarView::acceptsDay(const QDate &day)
{
    // QDate rejects impossible days such as a 31 April, so only real days of 2000..2049 pass.
    return day.isValid() && day.year() >= kFirstYear && day.year() <= kLastYear;
}

void CalendarView::SetActivateDay(int year, int month, int day)
{
    // Only the years the panel offers: a card dated 1980 by a flat clock
    // battery must not move the calendar out of its range.
    if (!acceptsDay(QDate(year, month, day)))
        return;
    nSelectDay = day;
    nFocusYear = year;
    nFocusMonth = month;
    nFocusDay = day;
    showMonth(year, month);
}

void CalendarView::VideoLibIsReady()
{
    // Until this call xCheckVideoExist returns at once and every cell stays unmarked.
    bReadyToCheckVideoLib = true;
    xCheckVideoExist();
    update();
}

void CalendarView::xCheckVideoExist()
{
    if (!bReadyToCheckVideoLib)
        return;
    // The grid is refilled for the shown month so that the marks line up with the cells drawn;
    // days of neighbouring months in the grid are asked too.
    pmFillMonthGrid(nSelectYear, nSelectMonth, 1, m_grid);
    for (int k = 0; k < MonthGrid::kCells; ++k) {
        const size_t i = size_t(k);
        // Without a host every mark is false.
        bShowExistMark[i] = m_host && m_host->isMediaExistByDate(m_grid.nYear[i], m_grid.nMonth[i], m_grid.nDay[i]);
    }
}

void CalendarView::showMonth(int year, int month)
{
    nSelectYear = year;
    nSelectMonth = month;
    oYearComboBox->setCurSel(year - kFirstYear);
    oMonthComboBox->setCurSel(month - 1);
    pmFillMonthGrid(nSelectYear, nSelectMonth, 1, m_grid);
    xCheckVideoExist();
    update();
}

void CalendarView::prevButtonPressed()
{
    // Stops at January 2000, and nextButtonPressed stops at December 2049, so the arrows never
    // take the year outside the combo's range.
    if (nSelectYear <= kFirstYear && nSelectMonth <= 1)
        return;
    if (nSelectMonth == 1)
        showMonth(nSelectYear - 1, 12);
    else
        showMonth(nSelectYear, nSelectMonth - 1);
}

void CalendarView::nextButtonPressed()
{
    if (nSelectYear >= kLastYear && nSelectMonth >= 12)
        return;
    if (nSelectMonth == 12)
        showMonth(nSelectYear + 1, 1);
    else
        showMonth(nSelectYear, nSelectMonth + 1);
}

void CalendarView::comboBoxSelectChanged(const Notification &notification)
{
    const QString combo = notification.userInfo.value(Notify::kComboWindow).toString();
    // The notification object carries the selected index; out-of-range indices are ignored.
    const int index = notification.object.toInt();
    if (combo == pmIdentityText(oYearComboBox)) {
        // Year index 5 shows 2005 with the month kept; a month index i shows month i + 1 of the
        // shown year.
        if (index >= 0 && index <= kLastYear - kFirstYear)
            showMonth(kFirstYear + index, nSelectMonth);
    } else if (combo == pmIdentityText(oMonthComboBox)) {
        if (index >= 0 && index < 12)
            showMonth(nSelectYear, index + 1);
    }
}

void CalendarView::modeButtonPressed()
{
    // Mode 0 is the calendar and 1 is all days; the button's title names the mode a press switches
    // to.
    nCalendarMode = nCalendarMode == 0 ? 1 : 0;
    const bool allDays = nCalendarMode == 1;
    m_modeButton->setBitmapTitle(pmLoadString(allDays ? QStringLiteral("IDS_CALENDAR") : QStringLiteral("IDS_ALL")));
    m_prevButton->setVisible(!allDays);
    m_nextButton->setVisible(!allDays);
    oYearComboBox->setVisible(!allDays);
    oMonthComboBox->setVisible(!allDays);
    update();
    // The host hears of the change after the redraw; a null host leaves only the local toggle.
    if (m_host)
        m_host->showCalendar(!allDays);
}

void CalendarView::shrinkCalendarView(bool flag)
{
    bShrinkMode = flag;
    // Only the mode button moves; the other controls stay where they are, and paintEvent draws
    // just the strip.
    rectModeBtn = QRect(kModeButtonX, flag ? kModeButtonShrunkY : kModeButtonY, 85, 30);
    m_modeButton->setGeometry(pmFlipRect(rectModeBtn, height()));
    update();
}

QRect CalendarView::cellRect(int cell) const
{
    // Cell 9 is row 1, column 2; its y-up bottom is height() - 31 - (33 + 44) = height() - 108, so
    // rows stay tied to the top edge whatever the height.
    const int row = cell / 7;
    const int column = cell % 7;
    return QRect(nItemStartX + column * nItemWidth,
                 height() - nItemHeight - (row * (nItemHeight + nItemGap) + nItemStartY), nItemWidth, nItemHeight);
}

QDate CalendarView::xGetSelectedDate(QPoint point) const
{
    for (int k = 0; k < MonthGrid::kCells; ++k) {
        const int row = k / 7;
        const int column = k % 7;
        // The point is y-down, so row r's top is simply 44 + 33 r below the top edge; the 2-px
        // gaps between rows match no cell.
        const QRect cell(nItemStartX + column * nItemWidth, row * (nItemHeight + nItemGap) + nItemStartY, nItemWidth,
                         nItemHeight);
        if (cell.contains(point)) {
            const size_t i = size_t(k);
            return QDate(m_grid.nYear[i], m_grid.nMonth[i], m_grid.nDay[i]);
        }
    }
    return QDate();
}

QDate CalendarView::xGetSelectedDateInMonth(QPoint point, int year, int month) const
{
    const QDate date = xGetSelectedDate(point);
    // Leading and trailing days of neighbouring months in the grid give a null date.
    return date.isValid() && date.year() == year && date.month() == month ? date : QDate();
}

void CalendarView::mousePressEvent(QMouseEvent *event)
{
    // Accepted even when ignored, so the press does not travel on to the parent.
    event->accept();
    // In all-days mode the grid is hidden: no hidden day may be chosen.
    if (event->button() != Qt::LeftButton || nCalendarMode == 1 || bShrinkMode)
        return;
    const QPointF position = event->position();
    const QDate date = xGetSelectedDateInMonth(QPoint(int(position.x()), int(position.y())), nSelectYear, nSelectMonth);
    if (!date.isValid())
        return;
    nFocusYear = date.year();
    nFocusMonth = date.month();
    nFocusDay = date.day();
    // The payload names this panel; only Focus has changed, and the shown month stays.
    NotificationCenter::defaultCenter().post(Notify::CalendarSelChangedNotification, QVariant(),
                                             { { Notify::kCalendarWindow, pmIdentityText(this) } });
    update();
}

void CalendarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int h = height();
    painter.fillRect(rect(), Qt::black);
    if (bShrinkMode) {
        // Only the header strip with the mode button, at the panel's
        // bottom: the strip fills the collapsed panel exactly.
        const int stripHeight = m_backgroundPatternImage.height() - PanelSizes::kCalendarCollapsedFrom;
        if (stripHeight > 0) {
            const QRect source(0, 0, m_backgroundPatternImage.width(), stripHeight);
            painter.drawImage(pmFlipRect(QRect(QPoint(0, 0), source.size()), h).topLeft(), m_backgroundPatternImage,
                              source);
        }
        return;
    }
    pmDrawImageAt(painter, m_backgroundPatternImage, QPoint(0, 0), h);
    drawWeekLabels(painter);
    xDrawMonthCalendar(painter, nSelectYear, nSelectMonth);
}

void CalendarView::drawWeekLabels(QPainter &painter)
{
    const QFont font = pmFont(12);
    for (int i = 0; i < 7; ++i) {
        const bool weekend = i == 0 || i == 6;
        const QColor color = weekend ? pmColorFromRGB(85, 77, 75) : pmColorFromRGB(172, 171, 171);
        // Label rectangles were computed against the background height; the shift by height() -
        // nCalendarHeight keeps them under the top edge in a taller panel. Columns 0 and 6 get the
        // darker weekend colour.
        pmDrawTextLine(painter, pmLoadString(QStringLiteral("IDS_WEEK_%1").arg(i + 1)),
                       rectWeekLabel[size_t(i)].translated(0, height() - nCalendarHeight), height(), font, color,
                       Qt::AlignHCenter);
    }
}

void CalendarView::xDrawMonthCalendar(QPainter &painter, int year, int month)
{
    pmFillMonthGrid(year, month, 1, m_grid);
    const int h = height();
    const QFont font = pmFont(14);
    for (int k = 0; k < MonthGrid::kCells; ++k) {
        const size_t i = size_t(k);
        const QRect cell = cellRect(k);
        // Weekend numbers are coloured only in the shown month; days of other months are all grey.
        const int column = k % 7;
        const bool inMonth = m_grid.nYear[i] == year && m_grid.nMonth[i] == month;
        QColor color = Qt::black;
        if (!inMonth)
            color = pmColorFromRGB(172, 171, 171);
        else if (column == 0 || column == 6)
            color = pmColorFromRGB(181, 160, 113);
        const bool selected =
            m_grid.nYear[i] == nFocusYear && m_grid.nMonth[i] == nFocusMonth && m_grid.nDay[i] == nFocusDay;
        // Drawing order is the selected-day image, then the mark, then the number on top; the mark
        // switches to its selected variant over the focus image.
        if (selected)
            pmDrawImageAt(painter, todayMarkBitmap, cell.topLeft(), h);
        if (bShowExistMark[i])
            pmDrawImageAt(painter, selected ? videoExistBitmap2 : videoExistBitmap1, cell.topLeft(), h);
        pmDrawTextLine(painter, QString::asprintf("%d", int(m_grid.nDay[i])), cell, h, font, color, Qt::AlignHCenter);
    }
}
