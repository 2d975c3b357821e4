// CalendarView: day clicks and the grid's hit test, month navigation at the
// limits and across years, SetActivateDay, marks only once the library is
// ready (neighbour-month cells too), the mode round trip with the collapsed
// strip, two calendars side by side, and skin and language changes.

#include "PanelTestKit.h"
#include "Utility/AppSettings.h"
#include "Utility/Notifications.h"
#include "Utility/pmDraw.h"
#include "Utility/pmSettings.h"
#include "Utility/pmText.h"
#include "controls/BitmapButton.h"
#include "controls/ComboBox.h"
#include "controls/ListBox.h"
#include "panels/CalendarHost.h"
#include "panels/CalendarView.h"

#include <QSet>

namespace {

// Records the controller calls; with a view it also resizes and collapses
// the panel as the controller does.
class FakeCalendarHost : public CalendarHost {
public:
    // The dates this fake reports as having media; `queries` counts every `isMediaExistByDate`
    // call, and the tests expect 42 per month refreshed, one for each of the six rows of seven
    // cells.
    QSet<QDate> days;
    int queries = 0;
    // Each `showCalendar` argument, in call order; when `view` is set the fake also resizes and
    // collapses that view.
    QList<bool> shows;
    CalendarView *view = nullptr;

    bool isMediaExistByDate(int year, int month, int day) override
    {
        ++queries;
        // An impossible day builds an invalid QDate, which is never in `days`, so the answer is
        // false.
        return days.contains(QDate(year, month, day));
    }
    void showCalendar(bool show) override
    {
        shows.append(show);
        if (!view)
            return;
        QRect frame = view->geometry();
        // 209 is the part of the frame the calendar takes: 240 - 209 leaves the 31-pixel strip
        // that modeRoundTrip expects.
        frame.setHeight(frame.height() + (show ? 209 : -209));
        view->setGeometry(frame);
        // Hiding the calendar shrinks the view, so the flag is the inverse of `show`.
        view->shrinkCalendarView(!show);
    }
};

// 291 wide and 240 high, the frame every calendar starts with; `cellRect` in withoutSkinImages
// flips y against this height.
const QRect kFrame(0, 0, 291, 240);

// Centre of grid cell k, in Qt coordinates.
QPoint cellCentre(int k)
{
    // Cells are 41 wide and 33 apart, starting at x 2 and y 44, and the offsets land mid-cell. For
    // k = 24 (column 3, row 3) this gives (2 + 123 + 20, 44 + 99 + 15) = (145, 158).
    return QPoint(2 + (k % 7) * 41 + 20, 44 + (k / 7) * 33 + 15);
}

QDate selectedDay(const CalendarView &view)
{
    qint16 y = 0, m = 0, d = 0;
    view.GetSelectDay(y, m, d);
    return QDate(y, m, d);
}

int cellOf(const CalendarView &view, const QDate &date)
{
    // Compares year, month and day of each cell, so grey neighbour-month cells match too; -1 means
    // the date is not in the grid.
    const MonthGrid &grid = view.monthGrid();
    for (int k = 0; k < MonthGrid::kCells; ++k)
        if (QDate(grid.nYear[k], grid.nMonth[k], grid.nDay[k]) == date)
            return k;
    return -1;
}

// Opens the combo box's list and clicks its visible row `row`; returns the
// item index chosen, and where the click fell in the list's parent.
int chooseFromList(ComboBox *combo, int row, QPoint *inParent = nullptr)
{
    // The spin button opens the list; if it stayed shut, -1 tells the caller that nothing was
    // chosen.
    QTest::mouseClick(combo->getSpinButton(), Qt::LeftButton);
    ListBox *list = combo->getListBox();
    if (!combo->isListBoxShown())
        return -1;
    // Adds the start index, so a scrolled list still returns the real item index.
    const int index = list->getStartIndex() + row;
    // The item rectangle is flipped against the list's height into Qt coordinates before the
    // centre is taken.
    const QPoint at = pmFlipRect(list->getItemRect(row), list->height()).center();
    if (inParent)
        *inParent = list->mapToParent(at);
    QTest::mouseClick(list, Qt::LeftButton, {}, at);
    return index;
}

} // namespace

class TestCalendarView : public QObject {
    Q_OBJECT
    TestSkin skin;
    // Only these two notifications are logged; `init` clears the log before each test function.
    NotificationLog log { { Notify::CalendarSelChangedNotification, Notify::ComboBoxChangedNotification } };

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(installPanelSkin(skin, 0));
        // Starts from language 0, which skinAndLanguageChange also restores before it ends.
        AppSettings::saveLanguageId(0);
    }

    void init() { log.clear(); }

    void clicks_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QDate>("selected");
        // March 2024: cell 0 is 25 February, cell 5 is 1 March, cell 24 the 20th.
        QTest::addRow("a day") << cellCentre(24) << QDate(2024, 3, 20);
        // (125, 143) is the top-left pixel of cell 24, so a click on a cell's edge still picks the
        // day.
        QTest::addRow("a day's corner") << QPoint(2 + 3 * 41, 44 + 3 * 33) << QDate(2024, 3, 20);
        // Cell 35 is row 5, column 0; cell 36 holds the first grey April day.
        QTest::addRow("the last day") << cellCentre(35) << QDate(2024, 3, 31);
        // Grey cells of the neighbouring months select nothing.
        QTest::addRow("a grey day before") << cellCentre(0) << QDate();
        QTest::addRow("a grey day after") << cellCentre(36) << QDate();
        // y 75 lies 31 below the first row's top at 44, in the gap between rows that are 33 apart
        // but only 31 high.
        QTest::addRow("the row gap") << QPoint(cellCentre(10).x(), 44 + 31) << QDate();
        // x 1 lies left of the grid, which starts at x 2.
        QTest::addRow("the left margin") << QPoint(1, cellCentre(10).y()) << QDate();
        // y 38 lies above the first row at 44, over the weekday labels.
        QTest::addRow("the week labels") << QPoint(cellCentre(10).x(), 38) << QDate();
    }

    void clicks()
    {
        QFETCH(QPoint, point);
        QFETCH(QDate, selected);
        FakeCalendarHost host;
        // The last argument is the starting day: 15 March 2024 is both selected and shown.
        CalendarView view(kFrame, &host, nullptr, QDate(2024, 3, 15));
        view.show();
        QTest::mouseClick(&view, Qt::LeftButton, {}, point);
        const QList<Notification> posts = log.named(Notify::CalendarSelChangedNotification);
        // An invalid expected date marks a row whose click must change nothing: there is no post,
        // and the 15th stays selected.
        if (!selected.isValid()) {
            QCOMPARE(posts.size(), 0);
            QCOMPARE(selectedDay(view), QDate(2024, 3, 15));
            return;
        }
        QCOMPARE(selectedDay(view), selected);
        QCOMPARE(posts.size(), 1);
        // The post carries no object; the calendar is named in userInfo under `kCalendarWindow` by
        // its identity text.
        QVERIFY(posts[0].object.isNull());
        QCOMPARE(posts[0].userInfo.value(Notify::kCalendarWindow).toString(), pmIdentityText(&view));
        // The month shown and the combo boxes stay.
        QCOMPARE(view.shownMonth(), 3);
        // The year combo index is the year minus 2000, so 2024 gives 24.
        QCOMPARE(view.yearComboBox()->getCurSel(), 24);
    }

    void openYearListOverTheGrid()
    {
        FakeCalendarHost host;
        CalendarView view(kFrame, &host, nullptr, QDate(2024, 3, 15));
        view.show();
        QPoint clicked;
        // Row 5 of the year list drops down over the grid; `clicked` receives the point in the
        // calendar's coordinates.
        const int index = chooseFromList(view.yearComboBox(), 5, &clicked);
        QVERIFY(index >= 0);
        // The row lay over a day of the grid, and the list took the click.
        QVERIFY2(view.xGetSelectedDateInMonth(clicked, view.shownYear(), 3).isValid(),
                 qPrintable(QStringLiteral("%1,%2").arg(clicked.x()).arg(clicked.y())));
        // The list, not the grid, got the click: the year becomes 2000 + index, nothing is
        // selected, and only one combo-box notification is posted.
        QCOMPARE(view.shownYear(), 2000 + index);
        QCOMPARE(view.shownMonth(), 3);
        QCOMPARE(selectedDay(view), QDate(2024, 3, 15));
        QCOMPARE(log.count(Notify::CalendarSelChangedNotification), 0);
        QCOMPARE(log.count(Notify::ComboBoxChangedNotification), 1);
        QVERIFY(!view.yearComboBox()->isListBoxShown());
    }

    void monthNavigation_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<bool>("next");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        // Years run from 2000 to 2049, so going previous from January 2000 or next from December
        // 2049 leaves the month as it is.
        QTest::addRow("previous at January 2000") << QDate(2000, 1, 10) << false << 2000 << 1;
        QTest::addRow("next at December 2049") << QDate(2049, 12, 10) << true << 2049 << 12;
        QTest::addRow("previous from January") << QDate(2024, 1, 10) << false << 2023 << 12;
        QTest::addRow("next from December") << QDate(2023, 12, 10) << true << 2024 << 1;
        QTest::addRow("previous within a year") << QDate(2024, 6, 10) << false << 2024 << 5;
        QTest::addRow("next into 2049") << QDate(2048, 12, 10) << true << 2049 << 1;
    }

    void monthNavigation()
    {
        QFETCH(QDate, start);
        QFETCH(bool, next);
        QFETCH(int, year);
        QFETCH(int, month);
        FakeCalendarHost host;
        CalendarView view(kFrame, &host, nullptr, QDate(2024, 3, 15));
        view.show();
        // The library is made ready first so that the click queries the host; the counter and log
        // are reset so only the click is counted.
        view.VideoLibIsReady();
        view.SetActivateDay(start.year(), start.month(), start.day());
        host.queries = 0;
        log.clear();

        QTest::mouseClick(next ? view.nextButton() : view.prevButton(), Qt::LeftButton);
        QCOMPARE(view.shownYear(), year);
        QCOMPARE(view.shownMonth(), month);
        QCOMPARE(view.yearComboBox()->getCurSel(), year - 2000);
        QCOMPARE(view.yearComboBox()->getTitle(), QString::number(year));
        QCOMPARE(view.monthComboBox()->getCurSel(), month - 1);
        QCOMPARE(view.monthComboBox()->getTitle(), QString::number(month));
        // Neither the selected day nor the playlist changes, and the combo
        // boxes follow silently.
        QCOMPARE(selectedDay(view), start);
        QCOMPARE(log.posts.size(), 0);
        // When the month does not move nothing is queried; otherwise the whole grid of 42 cells
        // is.
        const bool moved = QDate(year, month, 1) != QDate(start.year(), start.month(), 1);
        QCOMPARE(host.queries, moved ? 42 : 0);
    }

    void setActivateDay_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("taken");
        QTest::addRow("2023-05-05") << QDate(2023, 5, 5) << true;
        QTest::addRow("2000-01-01") << QDate(2000, 1, 1) << true;
        QTest::addRow("2049-12-31") << QDate(2049, 12, 31) << true;
        // Dates outside 2000 to 2049 are ignored entirely.
        QTest::addRow("2050-01-01") << QDate(2050, 1, 1) << false;
        QTest::addRow("1980-01-01") << QDate(1980, 1, 1) << false;
        QTest::addRow("1999-12-31") << QDate(1999, 12, 31) << false;
    }

    void setActivateDay()
    {
        QFETCH(QDate, date);
        QFETCH(bool, taken);
        FakeCalendarHost host;
        host.days = { QDate(2023, 5, 5), QDate(2000, 1, 1), QDate(2049, 12, 31) };
        CalendarView view(kFrame, &host, nullptr, QDate(2024, 3, 15));
        view.VideoLibIsReady();
        // Resets the count after the queries that `VideoLibIsReady` makes itself.
        host.queries = 0;
        view.SetActivateDay(date.year(), date.month(), date.day());
        if (!taken) {
            QCOMPARE(view.shownYear(), 2024);
            QCOMPARE(view.shownMonth(), 3);
            QCOMPARE(selectedDay(view), QDate(2024, 3, 15));
            QCOMPARE(host.queries, 0);
            return;
        }
        QCOMPARE(view.shownYear(), date.year());
        QCOMPARE(view.shownMonth(), date.month());
        QCOMPARE(selectedDay(view), date);
        QCOMPARE(view.yearComboBox()->getCurSel(), date.year() - 2000);
        QCOMPARE(view.monthComboBox()->getCurSel(), date.month() - 1);
        // One full grid of queries for the new month, and the day's own cell carries the mark.
        QCOMPARE(host.queries, 42);
        QVERIFY(view.hasExistMark(cellOf(view, date)));
        QCOMPARE(log.posts.size(), 0);
    }

    void impossibleDateIgnored()
    {
        // A null host is accepted here. The 30th of February and a 13th month are both refused.
        CalendarView view(kFrame, nullptr, nullptr, QDate(2024, 3, 15));
        view.SetActivateDay(2024, 2, 30);
        view.SetActivateDay(2024, 13, 1);
        QCOMPARE(selectedDay(view), QDate(2024, 3, 15));
        QCOMPARE(view.shownMonth(), 3);
    }

    void clockOutsideTheRange_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("shown");
        // A clock date outside the range is clamped to the nearest limit: 1980 gives 1 January
        // 2000, and 2077 gives 31 December 2049.
        QTest::addRow("1980") << QDate(1980, 6, 1) << QDate(2000, 1, 1);
        QTest::addRow("2077") << QDate(2077, 1, 1) << QDate(2049, 12, 31);
        QTest::addRow("2024") << QDate(2024, 3, 15) << QDate(2024, 3, 15);
    }

    void clockOutsideTheRange()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, shown);
        CalendarView view(kFrame, nullptr, nullptr, today);
        QCOMPARE(view.shownYear(), shown.year());
        QCOMPARE(view.shownMonth(), shown.month());
        QCOMPARE(selectedDay(view), shown);
        QCOMPARE(view.yearComboBox()->getCurSel(), shown.year() - 2000);
        QCOMPARE(view.monthComboBox()->getCurSel(), shown.month() - 1);
        // Previous and next stay inside the range.
        view.prevButtonPressed();
        view.nextButtonPressed();
        view.nextButtonPressed();
        QVERIFY(view.shownYear() >= 2000 && view.shownYear() <= 2049);
    }

    void marksOnlyOnceTheLibraryIsReady()
    {
        FakeCalendarHost host;
        // 26 February and 1 April are grey cells of March 2024; the 15th is
        // the selected day.
        host.days = { QDate(2024, 2, 26), QDate(2024, 3, 15), QDate(2024, 3, 20), QDate(2024, 4, 1) };
        CalendarView view(kFrame, &host, nullptr, QDate(2024, 3, 15));
        view.show();
        // Before the library is ready, navigation, `SetActivateDay` and a month chosen from the
        // list make no queries and leave no marks.
        view.nextButtonPressed();
        view.prevButtonPressed();
        view.SetActivateDay(2024, 3, 15);
        chooseFromList(view.monthComboBox(), 1);
        view.SetActivateDay(2024, 3, 15);
        QCOMPARE(host.queries, 0);
        for (int k = 0; k < MonthGrid::kCells; ++k)
            QVERIFY(!view.hasExistMark(k));

        // Becoming ready queries each cell of the month shown exactly once.
        view.VideoLibIsReady();
        QCOMPARE(host.queries, 42);
        for (int k = 0; k < MonthGrid::kCells; ++k)
            QCOMPARE(view.hasExistMark(k), k == 1 || k == 19 || k == 24 || k == 36);
        // The black mark on other days, the white one on the selected day.
        QCOMPARE(pixelAt(&view, cellCentre(24) + QPoint(-18, -13)), panelImageColor("icon_calendar_black.png", 0));
        QCOMPARE(pixelAt(&view, cellCentre(19) + QPoint(-18, -13)), panelImageColor("icon_calendar_white.png", 0));
        QCOMPARE(pixelAt(&view, cellCentre(20) + QPoint(-18, -13)), panelImageColor("calendar_background.png", 0));

        // Recomputed at every month change.
        host.days = { QDate(2024, 4, 2) };
        // One more month adds another 42 queries, 84 in total, and marks the 2nd of April.
        view.nextButtonPressed();
        QCOMPARE(host.queries, 84);
        QVERIFY(view.hasExistMark(cellOf(view, QDate(2024, 4, 2))));
    }

    void modeRoundTrip()
    {
        FakeCalendarHost host;
        CalendarView view(kFrame, &host, nullptr, QDate(2024, 3, 15));
        // With `view` set, each `showCalendar` call also resizes and collapses the panel.
        host.view = &view;
        view.show();
        // In calendar mode (0) the button reads IDS_ALL; in all-days mode (1) it reads
        // IDS_CALENDAR.
        QCOMPARE(view.modeButton()->text(), pmLoadString("IDS_ALL"));

        // Entering mode 1 calls `showCalendar(false)`, hides the navigation controls and collapses
        // the panel to 31 high; the mode button keeps its geometry.
        QTest::mouseClick(view.modeButton(), Qt::LeftButton);
        QCOMPARE(view.calendarMode(), 1);
        QCOMPARE(host.shows, QList<bool>({ false }));
        QCOMPARE(view.modeButton()->text(), pmLoadString("IDS_CALENDAR"));
        for (QWidget *w : { static_cast<QWidget *>(view.prevButton()), static_cast<QWidget *>(view.nextButton()),
                            static_cast<QWidget *>(view.yearComboBox()), static_cast<QWidget *>(view.monthComboBox()) })
            QVERIFY(w->isHidden());
        QVERIFY(view.isShrunk());
        QCOMPARE(view.height(), 31);
        QCOMPARE(view.modeButton()->geometry(), QRect(202, 0, 85, 30));
        // The header strip fills the collapsed panel.
        QCOMPARE(pixelAt(&view, QPoint(100, 0)), panelImageColor("calendar_background.png", 0));
        QCOMPARE(pixelAt(&view, QPoint(100, 30)), panelImageColor("calendar_background.png", 0));
        // A click on the strip selects nothing.
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(100, 15));
        QCOMPARE(log.count(Notify::CalendarSelChangedNotification), 0);

        // Back in mode 0: `showCalendar(true)`, the full height of 240 returns, and the selected
        // day is kept.
        QTest::mouseClick(view.modeButton(), Qt::LeftButton);
        QCOMPARE(view.calendarMode(), 0);
        QCOMPARE(host.shows, QList<bool>({ false, true }));
        QCOMPARE(view.modeButton()->text(), pmLoadString("IDS_ALL"));
        QVERIFY(!view.prevButton()->isHidden());
        QVERIFY(!view.yearComboBox()->isHidden());
        QVERIFY(!view.isShrunk());
        QCOMPARE(view.height(), 240);
        QCOMPARE(view.modeButton()->geometry(), QRect(202, 0, 85, 30));
        QCOMPARE(selectedDay(view), QDate(2024, 3, 15));
    }

    void allDaysModeSelectsNoHiddenDay()
    {
        // No controller collapses the panel: the grid is still there, but it
        // stands for nothing in all-days mode.
        CalendarView view(kFrame, nullptr, nullptr, QDate(2024, 3, 15));
        view.show();
        view.modeButtonPressed();
        QTest::mouseClick(&view, Qt::LeftButton, {}, cellCentre(24));
        QCOMPARE(log.count(Notify::CalendarSelChangedNotification), 0);
        QCOMPARE(selectedDay(view), QDate(2024, 3, 15));
    }

    void twoCalendarsNeverCross()
    {
        FakeCalendarHost hostA, hostB;
        CalendarView a(kFrame, &hostA, nullptr, QDate(2024, 3, 15));
        // Allocated on the heap so that it can be deleted partway through the test.
        auto *b = new CalendarView(kFrame, &hostB, nullptr, QDate(2024, 3, 15));
        a.show();
        b->show();
        a.VideoLibIsReady();
        b->VideoLibIsReady();
        // Resets after b's own queries on becoming ready, so any later count would have to come
        // from a.
        hostB.queries = 0;
        const int index = chooseFromList(a.monthComboBox(), 0);
        QCOMPARE(a.shownMonth(), index + 1);
        QCOMPARE(b->shownMonth(), 3);
        QCOMPARE(hostB.queries, 0);
        // A destroyed calendar is never called.
        delete b;
        chooseFromList(a.yearComboBox(), 0);
        QCOMPARE(hostB.queries, 0);
    }

    void withoutSkinImages()
    {
        // A stored skin that has no images is read as the first skin: the
        // panel keeps its usual geometry and is not left blank.
        AppSettings::saveSkinId(98);
        FakeCalendarHost host;
        CalendarView view(kFrame, &host, nullptr, QDate(2024, 3, 15));
        view.show();
        QCOMPARE(AppSettings::currentSkinId(), 0);
        // `cellRect` uses flipped coordinates: y = 240 - 31 - (99 + 44) = 66, and the cell is 41
        // by 31.
        QCOMPARE(view.cellRect(24), QRect(2 + 3 * 41, 240 - 31 - (3 * 33 + 44), 41, 31));
        // The header pixel at (200, 15) must not be black.
        QVERIFY(pixelAt(&view, QPoint(200, 15)) != QColor(Qt::black));
        QTest::mouseClick(&view, Qt::LeftButton, {}, cellCentre(24));
        QCOMPARE(selectedDay(view), QDate(2024, 3, 20));
        // Reinstalls skin 0 for the tests that follow.
        QVERIFY(installPanelSkin(skin, 0));
    }

    void skinAndLanguageChange()
    {
        FakeCalendarHost host;
        host.days = { QDate(2023, 5, 5) };
        CalendarView view(kFrame, &host, nullptr, QDate(2024, 3, 15));
        view.show();
        view.VideoLibIsReady();
        view.SetActivateDay(2023, 5, 5);
        view.nextButtonPressed();
        // Snapshots the June 2023 grid and its marks (one next from May) so they can be compared
        // after the skin and language change.
        const MonthGrid grid = view.monthGrid();
        QList<bool> marks;
        for (int k = 0; k < MonthGrid::kCells; ++k)
            marks.append(view.hasExistMark(k));

        TestSkin second;
        // The second skin goes to index 1; `loadSkinBitmap` makes the view redraw with it.
        QVERIFY(installPanelSkin(second, 1));
        view.loadSkinBitmap();
        QCOMPARE(pixelAt(view.prevButton(), QPoint(15, 15)), panelImageColor("button_calendar_back.png", 1));
        QCOMPARE(pixelAt(&view, QPoint(200, 15)), panelImageColor("calendar_background.png", 1));

        // Language 7 reads from the French table; `changeLanguage` relabels the button in both
        // modes.
        AppSettings::saveLanguageId(7);
        view.changeLanguage();
        QCOMPARE(view.modeButton()->text(), pmLoadStringFromTable("French", "IDS_ALL"));
        view.modeButtonPressed();
        view.changeLanguage();
        QCOMPARE(view.modeButton()->text(), pmLoadStringFromTable("French", "IDS_CALENDAR"));
        view.modeButtonPressed();

        // None of the state moved: June 2023 is shown, 5 May is selected, and the combos hold 23
        // and 5.
        QCOMPARE(view.shownYear(), 2023);
        QCOMPARE(view.shownMonth(), 6);
        QCOMPARE(selectedDay(view), QDate(2023, 5, 5));
        QCOMPARE(view.yearComboBox()->getCurSel(), 23);
        QCOMPARE(view.monthComboBox()->getCurSel(), 5);
        for (int k = 0; k < MonthGrid::kCells; ++k) {
            QCOMPARE(view.monthGrid().nDay[k], grid.nDay[k]);
            QCOMPARE(view.hasExistMark(k), marks[k]);
        }
        // Restores language 0 and skin 0 for the tests that follow.
        AppSettings::saveLanguageId(0);
        QVERIFY(installPanelSkin(skin, 0));
    }
};

VELOMO_PANEL_TEST_MAIN(TestCalendarView)

#include "tst_calendarview.moc"
