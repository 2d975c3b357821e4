// ComboBox and its drop-down ListBox: scrolling (arrows, page areas, thumb
// drag, auto-repeat), pointer-over states, choosing rows, and the press
// watcher that closes an open list and swallows the press.

#include "TestSkin.h"
#include "Utility/AppSettings.h"
#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmDraw.h"
#include "controls/BitmapButton.h"
#include "controls/ComboBox.h"
#include "controls/ListBox.h"
#include "controls/pmControlDraw.h"

#include <QMouseEvent>
#include <QTest>

namespace {

// Test skin geometry: calendar rows 49 × 18, arrows 18 × 18, thumb 18 × 22,
// so a 67 × 144 list has its thumb travel from 18 to 104.
const int kDragBegin = 18;
// 144 − 18 − 22 = 104. yearListThumb() expects a gap of (104 − 18) / 42 ≈ 2.05 points for each
// scrolled item.
const int kDragEnd = 144 - 18 - 22;

// Subscribes to one notification name on the default center and keeps every notification it
// receives, in order, for the test to inspect.
class Recorder : public QObject {
public:
    QList<Notification> notes;
    explicit Recorder(const QString &name)
    {
        NotificationCenter::defaultCenter().addObserver(this, name, [this](const Notification &n) { notes.append(n); });
    }
};

// Used as the press target outside a list; its counter shows whether an open list's press watcher
// swallowed the press.
class Panel : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

// The widget point at the centre of a y-up rectangle of `w`.
QPoint centreOf(QWidget *w, const QRect &yUp)
{
    // Scroller rectangles are y-up, so they are flipped with the widget's height before QTest can
    // use them as widget points.
    return pmFlipRect(yUp, w->height()).center();
}

// A move carries NoButton as its changing button while `buttons` gives what is held. This lets the
// tests drag with the left button down and send double clicks, which QTest's mouse helpers are not
// used for here.
void sendMouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// Widget point on the page-down (or page-up) area of a list's scroll bar.
QPoint pageArea(ListBox *list, bool down)
{
    // In y-up terms, page-down is the middle of the gap between the down arrow and the thumb, and
    // page-up is the middle of the gap between the thumb and the up arrow.
    const ListScroller &s = list->getScroller();
    const QRect thumb = s.thumbRect();
    // At start 0 the thumb is at y 104, so the page-down point is (17 + 1 + 104) / 2 = 61.
    const int y =
        down ? (s.downArrowRect().bottom() + 1 + thumb.y()) / 2 : (thumb.bottom() + 1 + s.upArrowRect().y()) / 2;
    // A 1 × 1 rectangle two points into the thumb's column is flipped, and its corner is used as
    // the widget point.
    return pmFlipRect(QRect(thumb.x() + 2, y, 1, 1), list->height()).topLeft();
}

} // namespace

// Tests a bare ListBox (made in init()) and ComboBoxes built on the same panel, checking scroll
// positions, states, drawn colours and posted notifications.
class TestComboList : public QObject {
    Q_OBJECT
    TestSkin skin;
    Panel *panel = nullptr;
    // This is a child of the panel, so cleanup() frees it. comboBoxes() deletes it early and
    // clears the pointer.
    ListBox *list = nullptr;

    // Item i gets the text 2000 + i, like a year list.
    void fill(int count)
    {
        for (int i = 0; i < count; ++i)
            list->insertString(i, QString::number(2000 + i));
    }

private Q_SLOTS:
    void initTestCase()
    {
        skin.addListImages();
        QVERIFY(skin.install());
    }

    // The list gets a combo box's list size, and its real parent is named "combo"; that name comes
    // back as kParentWindow in its change notifications.
    void init()
    {
        panel = new Panel;
        panel->resize(300, 400);
        list = new ListBox(panel);
        list->setGeometry(10, 10, ComboBox::kListWidth, ComboBox::kListHeight);
        list->setRealParent(QStringLiteral("combo"));
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
    }

    void cleanup() { delete panel; }

    // `start` is the first shown row after the press. With 50 items and eight rows the last start
    // is 42, and setCurSel(30) gives start 23.
    void scrollBar_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selectFirst"); // sets the start by setCurSel
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("start");

        QTest::newRow("down arrow") << 50 << 0 << "down" << 1;
        QTest::newRow("down arrow at the end") << 50 << 49 << "down" << 42;
        // Start 23 minus one row gives 22.
        QTest::newRow("up arrow") << 50 << 30 << "up" << 22;
        QTest::newRow("up arrow at the top") << 50 << 0 << "up" << 0;
        // A page is eight rows, so page down goes from start 0 to 8.
        QTest::newRow("page down") << 50 << 0 << "pagedown" << 8;
        // Item 47 gives start 40, and 40 + 8 = 48 is clamped to 42.
        QTest::newRow("page down clamps") << 50 << 47 << "pagedown" << 42;
        // Start 23 minus 8 gives 15.
        QTest::newRow("page up") << 50 << 30 << "pageup" << 15;
        // Item 12 gives start 5, and 5 − 8 is clamped to 0.
        QTest::newRow("page up clamps") << 50 << 12 << "pageup" << 0;
        // Twelve items allow starts 0 to 4.
        QTest::newRow("month list down arrow") << 12 << 0 << "down" << 1;
        // Five items fit in the eight rows, so nothing scrolls.
        QTest::newRow("short list does not scroll") << 5 << 0 << "down" << 0;
    }

    void scrollBar()
    {
        QFETCH(int, count);
        QFETCH(int, selectFirst);
        QFETCH(QString, part);
        QFETCH(int, start);

        fill(count);
        // setCurSel() scrolls just far enough to show the item, which sets the start that each row
        // expects.
        list->setCurSel(selectFirst);
        const ListScroller &s = list->getScroller();
        QPoint at;
        if (part == "down")
            at = centreOf(list, s.downArrowRect());
        else if (part == "up")
            at = centreOf(list, s.upArrowRect());
        else
            at = pageArea(list, part == "pagedown");
        // The recorder is made after setup, so it hears only this press and release: scrolling
        // posts no change.
        Recorder changed(Notify::ListBoxChangedNotification);
        QTest::mousePress(list, Qt::LeftButton, {}, at);
        // The start is checked while the button is still down, so it moves on the press and not on
        // the release.
        QCOMPARE(list->getStartIndex(), start);
        QTest::mouseRelease(list, Qt::LeftButton, {}, at);
        QVERIFY(changed.notes.isEmpty());
        // Releasing stops the auto-repeat.
        QVERIFY(!s.repeating());
    }

    // Drags the thumb of a 50-item list and checks that the start follows the drag distance and is
    // clamped at both ends.
    void yearListThumb()
    {
        fill(50);
        const ListScroller &s = list->getScroller();
        QCOMPARE(s.thumbGap(), float(kDragEnd - kDragBegin) / 42.0f);
        // Dragging the thumb 43 points down scrolls (int)(43 / gap) items.
        const QPoint grip = centreOf(list, s.thumbRect());
        QTest::mousePress(list, Qt::LeftButton, {}, grip);
        QVERIFY(s.dragging());
        sendMouse(list, QEvent::MouseMove, grip + QPoint(0, 43), Qt::LeftButton);
        // 43 / 2.05 is about 21, and int() truncates it.
        QCOMPARE(list->getStartIndex(), int(43 / s.thumbGap()));
        sendMouse(list, QEvent::MouseMove, grip + QPoint(0, 400), Qt::LeftButton);
        // Dragging far past either end clamps the start to 42 and to 0.
        QCOMPARE(list->getStartIndex(), 42);
        sendMouse(list, QEvent::MouseMove, grip + QPoint(0, -400), Qt::LeftButton);
        QCOMPARE(list->getStartIndex(), 0);
        QTest::mouseRelease(list, Qt::LeftButton, {}, grip);
        QVERIFY(!s.dragging());
        // The thumb is drawn where the start puts it.
        list->setCurSel(49);
        // At start 42 the thumb drops by 42 gaps from 104, which is about kDragBegin, its lowest
        // place.
        QCOMPARE(s.thumbRect().y(), kDragEnd - int(42 * s.thumbGap()));
    }

    // Twelve items allow a largest start of 4, so the fifth down press changes nothing.
    void monthListThumbTravelsTheWholeGapInFourSteps()
    {
        fill(12);
        const ListScroller &s = list->getScroller();
        const QPoint down = centreOf(list, s.downArrowRect());
        for (int i = 0; i < 5; ++i) {
            QTest::mousePress(list, Qt::LeftButton, {}, down);
            QTest::mouseRelease(list, Qt::LeftButton, {}, down);
        }
        QCOMPARE(list->getStartIndex(), 4);
        // At the bottom of its travel the thumb sits on the down arrow.
        QCOMPARE(s.thumbRect().y(), s.downArrowRect().bottom() + 1);
    }

    // The press steps once at once; the timer must then step at least twice more within 5 seconds.
    // After the pointer moves off the arrow, ticks no longer step, and the start never passes 42.
    void heldArrowRepeats()
    {
        fill(50);
        const ListScroller &s = list->getScroller();
        const QPoint down = centreOf(list, s.downArrowRect());
        QTest::mousePress(list, Qt::LeftButton, {}, down);
        QCOMPARE(list->getStartIndex(), 1);
        QVERIFY(s.repeating());
        QTRY_VERIFY_WITH_TIMEOUT(list->getStartIndex() >= 3, 5000);
        // Off the arrow the ticks change nothing.
        sendMouse(list, QEvent::MouseMove, QPoint(5, 5), Qt::LeftButton);
        const int held = list->getStartIndex();
        QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!s.repeating());
        QVERIFY(held <= 42);
    }

    // A list that captures the mouse tracks moves with no button held. Only the part under the
    // pointer is in the over state; the others go back to normal.
    void pointerOverStates()
    {
        fill(50);
        // An open list follows the pointer.
        list->setCaptureMouseEvent();
        const ListScroller &s = list->getScroller();
        sendMouse(list, QEvent::MouseMove, centreOf(list, s.upArrowRect()), Qt::NoButton);
        QCOMPARE(list->getUpSpinState(), ListBox::kStateOver);
        QCOMPARE(list->getDownSpinState(), ListBox::kStateNormal);
        sendMouse(list, QEvent::MouseMove, centreOf(list, s.thumbRect()), Qt::NoButton);
        QCOMPARE(list->getUpSpinState(), ListBox::kStateNormal);
        QCOMPARE(list->getThumbState(), ListBox::kStateOver);
        // The rollover image is drawn.
        const QPoint thumb = centreOf(list, s.thumbRect());
        // The over state also changes the drawing: the thumb's centre shows the slider_f colour.
        QCOMPARE(list->grab().toImage().pixelColor(thumb), TestSkin::stateColor("slider_f.png"));
        sendMouse(list, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton);
        QCOMPARE(list->getThumbState(), ListBox::kStateNormal);
        list->clearCaptureMouseEvent();
    }

    void rowsAndSelection()
    {
        fill(50);
        // Item 30 becomes the bottom row, so the start is 30 − (8 − 1) = 23.
        list->setCurSel(30);
        QCOMPARE(list->getStartIndex(), 23);
        QCOMPARE(list->getCurSel(), 30);
        // The selected item is the bottom row.
        const QRect bottomRow = list->getItemRect(ListBox::kVisibleRows - 1);
        // The selected row is painted in the highlight colour; one point in from its corner avoids
        // the row's edge. 144 is the list height.
        QCOMPARE(list->grab().toImage().pixelColor(pmFlipRect(bottomRow, 144).topLeft() + QPoint(1, 1)),
                 QColor(240, 200, 60));
        // An item above the rows shown scrolls up to the top row.
        list->setCurSel(3);
        // Item 3 becomes the top row, so the start is 3.
        QCOMPARE(list->getStartIndex(), 3);
        // An item already shown does not scroll.
        list->setCurSel(8);
        // Rows 3 to 10 are shown, so item 8 needs no scroll.
        QCOMPARE(list->getStartIndex(), 3);
        list->setCurSel(30);
        QCOMPARE(list->getStartIndex(), 23);
        // Indexes outside the items change nothing.
        list->setCurSel(-1);
        list->setCurSel(50);
        QCOMPARE(list->getCurSel(), 30);
        QCOMPARE(list->getStartIndex(), 23);

        // With start 23, a click on row 2 chooses item 25. It posts one notification whose object
        // is 25 and whose parent is "combo".
        Recorder changed(Notify::ListBoxChangedNotification);
        QTest::mouseClick(list, Qt::LeftButton, {}, centreOf(list, list->getItemRect(2)));
        QCOMPARE(changed.notes.size(), 1);
        QCOMPARE(changed.notes[0].object.toInt(), 25);
        QCOMPARE(changed.notes[0].userInfo.value(Notify::kParentWindow).toString(), QStringLiteral("combo"));
        QCOMPARE(list->getCurSel(), 25);

        // A click below the last item of a short list chooses nothing.
        list->resetContent();
        // resetContent() also puts the start back to 0.
        QCOMPARE(list->getStartIndex(), 0);
        list->insertString(0, "only");
        // Row 3 is empty when there is one item, so the notification count stays at 1.
        QTest::mouseClick(list, Qt::LeftButton, {}, centreOf(list, list->getItemRect(3)));
        QCOMPARE(changed.notes.size(), 1);
    }

    void textColourFollowsTheSkin_data()
    {
        QTest::addColumn<int>("skinId");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("skin 0") << 0 << false << QColor(Qt::white);
        QTest::newRow("skin 1") << 1 << false << QColor(Qt::black);
        QTest::newRow("skin 2") << 2 << false << QColor(Qt::black);
        QTest::newRow("skin 3") << 3 << false << QColor(Qt::white);
        QTest::newRow("selected on skin 0") << 0 << true << QColor(Qt::black);
    }

    // Sets the skin id for the row, reads the list text colour, then puts back the previous id so
    // later tests keep their skin.
    void textColourFollowsTheSkin()
    {
        QFETCH(int, skinId);
        QFETCH(bool, selected);
        QFETCH(QColor, colour);
        const int saved = AppSettings::currentSkinId();
        AppSettings::saveSkinId(skinId);
        QCOMPARE(pmListTextColor(selected), colour);
        AppSettings::saveSkinId(saved);
    }

    // Combo boxes -----------------------------------------------------------

    void comboBoxes_data()
    {
        // Columns are the action done on the open year list, the index posted (if any), the year
        // combo's title and selection afterwards, and the presses that reach the outside panel.
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("posted"); // index posted, −1 for none
        QTest::addColumn<QString>("yearText");
        QTest::addColumn<int>("yearSel");
        QTest::addColumn<int>("victimPresses");

        QTest::newRow("choose a row") << "row2" << 2 << "2002" << 2 << 0;
        // Choosing the row that is already selected still posts a notification.
        QTest::newRow("choose the selected row") << "row0" << 0 << "2000" << 0 << 0;
        // No row lets a press reach the outside panel while the list is open: the press only
        // closes the list.
        QTest::newRow("press outside") << "outside" << -1 << "2000" << -1 << 0;
        QTest::newRow("double click outside") << "dblclick" << -1 << "2000" << -1 << 0;
        QTest::newRow("drop button again") << "spin" << -1 << "2000" << -1 << 0;
        QTest::newRow("press on the scroll bar") << "scroll" << -1 << "2000" << 0 << 0;
    }

    void comboBoxes()
    {
        QFETCH(QString, action);
        QFETCH(int, posted);
        QFETCH(QString, yearText);
        QFETCH(int, yearSel);
        QFETCH(int, victimPresses);

        // The list from init() is not used here. Clearing the pointer leaves no dangling pointer
        // to it.
        delete list;
        list = nullptr;
        auto *year = new ComboBox(panel);
        auto *month = new ComboBox(panel);
        year->setGeometry(10, 10, 80, 24);
        month->setGeometry(100, 10, 80, 24);
        // The outside panel sits at y 300, clear of the open list, which spans y 34 to 178.
        auto *victim = new Panel;
        victim->setParent(panel);
        victim->setGeometry(10, 300, 100, 50);
        victim->show();
        // "calendar" is reported as kParentWindow in both combo boxes' notifications.
        year->setRealParent("calendar");
        month->setRealParent("calendar");
        for (int i = 0; i < 50; ++i)
            year->insertString(i, QString::number(2000 + i));
        for (int i = 0; i < 12; ++i)
            month->insertString(i, QString::number(i + 1));
        // These selections give the titles "2000" and "5".
        year->setCurSel(0);
        month->setCurSel(4);
        year->show();
        month->show();

        Recorder combo(Notify::ComboBoxChangedNotification);
        // The drop button opens the list just below the combo box, at y 10 + 24 = 34, and the list
        // captures the mouse.
        QTest::mouseClick(year->getSpinButton(), Qt::LeftButton);
        ListBox *yearList = year->getListBox();
        QVERIFY(year->isListBoxShown());
        QVERIFY(yearList->isVisible());
        QVERIFY(yearList->isCapturingMouse());
        QCOMPARE(yearList->geometry(), QRect(10, 34, ComboBox::kListWidth, ComboBox::kListHeight));

        // "rowN" clicks shown row N; the other actions press outside, double click outside, press
        // the drop button again, or press the scroll bar.
        if (action.startsWith("row")) {
            QTest::mouseClick(yearList, Qt::LeftButton, {},
                              centreOf(yearList, yearList->getItemRect(action.mid(3).toInt())));
        } else if (action == "outside") {
            QTest::mouseClick(victim, Qt::LeftButton);
        } else if (action == "dblclick") {
            sendMouse(victim, QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton);
        } else if (action == "spin") {
            QTest::mouseClick(year->getSpinButton(), Qt::LeftButton);
        } else if (action == "scroll") {
            const QPoint down = centreOf(yearList, yearList->getScroller().downArrowRect());
            QTest::mouseClick(yearList, Qt::LeftButton, {}, down);
        }

        // Only a press on the list's own scroll bar leaves it open.
        const bool stillOpen = action == "scroll";
        QCOMPARE(year->isListBoxShown(), stillOpen);
        QCOMPARE(yearList->isVisible(), stillOpen);
        QCOMPARE(yearList->isCapturingMouse(), stillOpen);
        QCOMPARE(combo.notes.size(), posted >= 0 ? 1 : 0);
        if (posted >= 0) {
            QCOMPARE(combo.notes[0].object.toInt(), posted);
            // kComboWindow carries the sending combo box's identity text, which tells the year box
            // from the month box.
            QCOMPARE(combo.notes[0].userInfo.value(Notify::kComboWindow).toString(), pmIdentityText(year));
            QCOMPARE(combo.notes[0].userInfo.value(Notify::kParentWindow).toString(), QStringLiteral("calendar"));
        }
        QCOMPARE(year->getTitle(), yearText);
        QCOMPARE(year->getCurSel(), yearSel);
        QCOMPARE(victim->presses, victimPresses);
        // The month combo box heard nothing of it.
        QCOMPARE(month->getTitle(), QStringLiteral("5"));
        QCOMPARE(month->getCurSel(), 4);
        QVERIFY(!month->isListBoxShown());

        // Once closed, presses reach their targets again.
        if (!stillOpen) {
            // Now that the list is closed, the press reaches the outside panel.
            QTest::mouseClick(victim, Qt::LeftButton);
            QCOMPARE(victim->presses, victimPresses + 1);
        }
    }

    // The year list opens with the selected year among its rows, whether
    // the year was chosen above or below the rows shown before, and after
    // the user scrolled the list away from it.
    void comboOpensOnTheSelectedRow()
    {
        // Reopens the year list after selecting indexes both above and below the rows shown
        // before, then after scrolling the list away from the selection.
        auto *year = new ComboBox(panel);
        year->setGeometry(10, 10, 80, 24);
        year->show();
        for (int i = 0; i < 50; ++i)
            year->insertString(i, QString::number(2000 + i));
        ListBox *yearList = year->getListBox();
        // True when the selected item's offset from the start is one of the eight shown rows.
        const auto selectedRowShown = [yearList] {
            const int row = yearList->getCurSel() - yearList->getStartIndex();
            return row >= 0 && row < ListBox::kVisibleRows;
        };
        // The order jumps both ways: 49 then 24 and 0 go upwards, and 45 then 10 go downwards.
        for (const int index : { 49, 24, 0, 45, 10 }) {
            year->setCurSel(index);
            QTest::mouseClick(year->getSpinButton(), Qt::LeftButton);
            QVERIFY(year->isListBoxShown());
            QCOMPARE(yearList->getCurSel(), index);
            QVERIFY2(selectedRowShown(), qPrintable(QString::number(index)));
            // A second press on the drop button closes the list.
            QTest::mouseClick(year->getSpinButton(), Qt::LeftButton);
        }
        QTest::mouseClick(year->getSpinButton(), Qt::LeftButton);
        // Three page-downs move the start 24 rows on, which takes the selected row out of view.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(yearList, Qt::LeftButton, {}, pageArea(yearList, true));
        QVERIFY(!selectedRowShown());
        QTest::mouseClick(year->getSpinButton(), Qt::LeftButton);
        QVERIFY(!year->isListBoxShown());
        // Reopening brings the selected row back into view.
        QTest::mouseClick(year->getSpinButton(), Qt::LeftButton);
        QVERIFY(selectedRowShown());
    }

    void comboBoxSelectionBounds()
    {
        auto *year = new ComboBox(panel);
        year->setGeometry(10, 10, 80, 24);
        year->show();
        year->insertString(0, "2000");
        year->insertString(1, "2001");
        // Indexes -1 and 2 are outside the two items and are ignored, so the title and the list
        // both keep "2001".
        year->setCurSel(1);
        year->setCurSel(-1);
        year->setCurSel(2);
        QCOMPARE(year->getCurSel(), 1);
        QCOMPARE(year->getTitle(), QStringLiteral("2001"));
        QCOMPARE(year->getListBox()->getCurSel(), 1);
        // Moving the combo box keeps its list below it.
        year->move(40, 60);
        // The list's top is the combo box's top plus its height: 60 + 24 = 84.
        QCOMPARE(year->getListBox()->geometry().topLeft(), QPoint(40, 84));

        // The drop button sits 4 points in from the background's right edge,
        // centred vertically, and follows a new skin at once.
        QCOMPARE(year->getSpinButton()->geometry(), QRect(80 - 20 - 4, 2, 20, 20));
        // A second skin whose drop-button images are 16 × 16. Once loadSkinBitmap() runs, the
        // button sits at x 80 − 16 − 4 = 60, y (24 − 16) / 2 = 4, in place of 20 × 20 at y 2.
        TestSkin other;
        other.addListImages();
        other.addStates("button_enter", QSize(16, 16));
        QVERIFY(other.install());
        year->loadSkinBitmap();
        QCOMPARE(year->getSpinButton()->geometry(), QRect(80 - 16 - 4, 4, 16, 16));
        QCOMPARE(year->getSpinButton()->currentImage().size(), QSize(16, 16));
        // The first skin is installed again so that later tests see its images.
        QVERIFY(skin.install());
    }
};

QTEST_MAIN(TestComboList)
#include "tst_combolist.moc"
