#pragma once
// The month calendar: one month as 6 weeks of 7 days, a mark on every day
// that has a recording, the selected day (the playlist's day), year and month
// combo boxes, previous/next buttons and the mode button that hides the
// calendar for the all-days playlist.
//
// Geometry is computed with y upwards from the panel's lower edge and turned
// into Qt coordinates by pmFlipRect only. The grid's rows lie at fixed
// distances from the panel's top edge: row r at 44 + 33 r, 31 high.

#include "panels/pmCalendar.h"

#include <QDate>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <array>

class BitmapButton;
class CalendarHost;
class ComboBox;
struct Notification;

class CalendarView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFirstYear = 2000;
    static constexpr int kLastYear = 2049;

    // `frame` is the panel's place in its parent (y-down, as Qt's). `today`
    // is the date shown first; a date outside 2000..2049 shows the nearest
    // end of that range. `host` is not owned and may be null.
    CalendarView(const QRect &frame, CalendarHost *host, QWidget *parent = nullptr,
                 const QDate &today = QDate::currentDate());
    ~CalendarView() override;

    void setHost(CalendarHost *host) { m_host = host; }

    void relayoutContents();
    void loadSkinBitmap();
    void changeLanguage();
    void changeTextColor();

    // The selected day (the playlist's day).
    void GetSelectDay(qint16 &year, qint16 &month, qint16 &day) const;
    // Whether the panel can select `day`: a valid date of 2000..2049.
    static bool acceptsDay(const QDate &day);
    // Selects the day and shows its month; days acceptsDay() refuses are
    // ignored.
    void SetActivateDay(int year, int month, int day);
    // The library exists: marks are computed from now on.
    void VideoLibIsReady();
    void xCheckVideoExist();

    void prevButtonPressed();
    void nextButtonPressed();
    void modeButtonPressed();
    void shrinkCalendarView(bool flag);

    // The date of the cell under a point given in Qt coordinates (origin at
    // the top-left corner), or a null date between cells.
    QDate xGetSelectedDate(QPoint point) const;
    // The same, only for days of the shown month.
    QDate xGetSelectedDateInMonth(QPoint point, int year, int month) const;

    int shownYear() const { return nSelectYear; }
    int shownMonth() const { return nSelectMonth; }
    int calendarMode() const { return nCalendarMode; }
    bool isShrunk() const { return bShrinkMode; }
    bool hasExistMark(int cell) const { return bShowExistMark.at(size_t(cell)); }
    const MonthGrid &monthGrid() const { return m_grid; }
    // Cell k's rectangle, y-up.
    QRect cellRect(int cell) const;

    BitmapButton *prevButton() const { return m_prevButton; }
    BitmapButton *nextButton() const { return m_nextButton; }
    BitmapButton *modeButton() const { return m_modeButton; }
    ComboBox *yearComboBox() const { return oYearComboBox; }
    ComboBox *monthComboBox() const { return oMonthComboBox; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadImages();
    void computeGeometry();
    void setRectPosition();
    void placeControls();
    void setupButtons();
    void comboBoxSelectChanged(const Notification &notification);
    // Shows a new month: combo boxes follow silently, marks, redraw.
    void showMonth(int year, int month);
    void xDrawMonthCalendar(QPainter &painter, int year, int month);
    void drawWeekLabels(QPainter &painter);

    CalendarHost *m_host = nullptr;

    int nTodayYear = 0, nTodayMonth = 0, nTodayDay = 0;
    int nSelectYear = 0, nSelectMonth = 0, nSelectDay = 0;
    int nFocusYear = 0, nFocusMonth = 0, nFocusDay = 0;
    int nCalendarMode = 0;
    int nCalendarWidth = 0, nCalendarHeight = 0;
    int nItemStartX = 0, nItemStartY = 0, nItemWidth = 0, nItemHeight = 0, nItemGap = 0;
    std::array<QRect, 7> rectWeekLabel;
    QRect rectPrev, rectNext, rectYear, rectMonth, rectModeBtn;

    QImage todayMarkBitmap;
    QImage videoExistBitmap1; // other days
    QImage videoExistBitmap2; // the selected day
    std::array<bool, MonthGrid::kCells> bShowExistMark {};
    MonthGrid m_grid;

    BitmapButton *m_prevButton = nullptr;
    BitmapButton *m_nextButton = nullptr;
    BitmapButton *m_modeButton = nullptr;
    ComboBox *oYearComboBox = nullptr;
    ComboBox *oMonthComboBox = nullptr;

    QImage m_backgroundPatternImage;
    QString m_backgroundPatternImageName;
    bool bShrinkMode = false;
    bool bReadyToCheckVideoLib = false;
};
