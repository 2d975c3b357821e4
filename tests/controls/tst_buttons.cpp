// BitmapButton and MultiButtons: the image shown after each pointer event,
// swallowed presses while disabled, the image sets and their tool tips.

#include "TestSkin.h"
#include "controls/BitmapButton.h"
#include "controls/MultiButtons.h"

#include <QCursor>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// A panel that counts the presses that reach it.
class Panel : public QWidget {
public:
    // Counts every press delivered to the panel itself; each button test expects it to stay 0, so
    // a press that a button passes on to its parent would show up here.
    int presses = 0;

protected:
    // The event is only counted, so anything that reaches the panel is recorded whether or not a
    // child would have taken it.
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

// Renders the widget and samples its middle pixel; each TestSkin state image has its own colour,
// so this one pixel tells which state image is shown. For a 40 × 30 button it reads pixel (20,
// 15).
QColor centreColour(QWidget *w)
{
    return w->grab().toImage().pixelColor(w->width() / 2, w->height() / 2);
}

// Sends the enter event straight to the widget at its centre, without moving the real cursor;
// local and scene positions are the same point and only the global one is mapped.
void enter(QWidget *w)
{
    const QPointF local(w->width() / 2.0, w->height() / 2.0);
    QEnterEvent event(local, local, w->mapToGlobal(local));
    QCoreApplication::sendEvent(w, &event);
}

// A bare Leave event is enough to end the pointer-over state that enter() started.
void leave(QWidget *w)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(w, &event);
}

// Every state image and every button built from them uses this size, so the centre pixel always
// falls inside the drawn image.
const QSize kSize(40, 30);

} // namespace

// Each test builds its buttons as children of a fresh panel, drives them with synthetic events and
// reads back the image shown, the clicked signals and the panel's press count.
class TestButtons : public QObject {
    Q_OBJECT
    TestSkin skin;
    // Made in init() and deleted in cleanup(); the buttons are its children, so deleting it also
    // frees them.
    Panel *panel = nullptr;

private Q_SLOTS:
    // The images are registered once for the whole run. There are six stems set0 to set5, so one
    // test can offer a MultiButtons one more set than it keeps.
    void initTestCase()
    {
        skin.addStates(QStringLiteral("button_play"), kSize);
        skin.addStates(QStringLiteral("button_other"), kSize);
        for (int i = 0; i < 6; ++i)
            skin.addStates(QStringLiteral("set%1").arg(i), kSize);
        QVERIFY(skin.install());
    }

    // A new panel is shown for each test, and the test waits until it is exposed so that grab()
    // returns drawn pixels.
    void init()
    {
        panel = new Panel;
        panel->resize(200, 100);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        // Keep the pointer off the buttons: the tests send their own
        // enter and leave events.
        QCursor::setPos(panel->mapToGlobal(QPoint(190, 90)));
    }

    // Deleting the panel removes every button the test created on it.
    void cleanup() { delete panel; }

    // Columns are the starting checked and enabled states, a space-separated event script, the
    // image suffix expected at the centre afterwards, and the count of clicked signals.
    void stateTable_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("clicks");

        // With no events, the image follows the starting state: .png when plain, _d when checked,
        // _g when disabled.
        QTest::newRow("attached") << false << true << ""
                                  << ".png" << 0;
        QTest::newRow("attached checked") << true << true << ""
                                          << "_d.png" << 0;
        QTest::newRow("attached disabled") << false << false << ""
                                           << "_g.png" << 0;
        // Pointer-over shows _f whether or not the button is checked; a disabled button keeps _g.
        QTest::newRow("enter") << false << true << "enter"
                               << "_f.png" << 0;
        QTest::newRow("enter checked") << true << true << "enter"
                                       << "_f.png" << 0;
        QTest::newRow("enter disabled") << false << false << "enter"
                                        << "_g.png" << 0;
        // After leaving, the button returns to its resting image, which is _d for a checked
        // button.
        QTest::newRow("leave") << false << true << "enter leave"
                               << ".png" << 0;
        QTest::newRow("leave checked") << true << true << "enter leave"
                                       << "_d.png" << 0;
        QTest::newRow("leave disabled") << false << false << "enter leave"
                                        << "_g.png" << 0;
        // A held press shows _d. A full click returns a plain button to .png and emits clicked
        // once, while a checked button stays on _d.
        QTest::newRow("press") << false << true << "enter press"
                               << "_d.png" << 0;
        QTest::newRow("click") << false << true << "enter press release"
                               << ".png" << 1;
        QTest::newRow("click checked") << true << true << "enter press release"
                                       << "_d.png" << 1;
        QTest::newRow("press disabled") << false << false << "enter press"
                                        << "_g.png" << 0;
        QTest::newRow("click disabled") << false << false << "enter press release"
                                        << "_g.png" << 0;
        // Disabling and then enabling a checked button is expected to show .png, not _d.
        QTest::newRow("enabled again while checked") << true << true << "disable enable"
                                                     << ".png" << 0;
    }

    // Builds one button, sets its starting state, replays the event script in order, then checks
    // the image, the clicks and that nothing passed through to the panel.
    void stateTable()
    {
        QFETCH(bool, checked);
        QFETCH(bool, enabled);
        QFETCH(QString, events);
        QFETCH(QString, shown);
        QFETCH(int, clicks);

        // The button is a child of the panel, so the panel's press counter sees any press it does
        // not keep.
        auto *button = BitmapButton::windowButtonWithSize(kSize.width(), kSize.height(), panel);
        // The images are given in the order normal, _d, _f, _g; the table shows _d for checked or
        // pressed, _f for pointer-over and _g for disabled.
        button->setBitmapButton("button_play.png", "button_play_d.png", "button_play_f.png", "button_play_g.png");
        button->move(20, 20);
        button->checkButton(checked);
        button->setEnabled(enabled);
        // The spy is made before any scripted event, so it counts only clicks from the script.
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        button->show(); // attaching shows the state image

        // This is the centre in button coordinates, (20, 15) for kSize.
        const QPoint centre(kSize.width() / 2, kSize.height() / 2);
        // SkipEmptyParts makes an empty script run no events at all.
        for (const QString &event : events.split(' ', Qt::SkipEmptyParts)) {
            if (event == "enter")
                enter(button);
            else if (event == "leave")
                leave(button);
            else if (event == "press")
                QTest::mousePress(button, Qt::LeftButton, {}, centre);
            else if (event == "release")
                QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
            else if (event == "disable")
                button->setEnabled(false);
            else if (event == "enable")
                button->setEnabled(true);
        }
        QCOMPARE(centreColour(button), TestSkin::stateColor("button_play" + shown));
        QCOMPARE(clicked.count(), clicks);
        // No row lets a press reach the parent panel, not even a disabled button's.
        QCOMPARE(panel->presses, 0);
    }

    // A click and a double click on a disabled button emit nothing, reach no parent and leave the
    // Disabled image in place.
    void disabledButtonSwallowsPresses()
    {
        auto *button = BitmapButton::windowButtonWithSize(kSize.width(), kSize.height(), panel);
        button->setBitmapButton("button_play.png", "button_play_d.png", "button_play_f.png", "button_play_g.png");
        button->setEnabled(false);
        button->show();
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseDClick(button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(panel->presses, 0);
        QCOMPARE(button->shownState(), SkinButton::Shown::Disabled);
    }

    // Swapping the images while the pointer is over the button shows the new set's _f image at
    // once, with no further event needed.
    void newImagesShowAtOnceInTheCurrentState()
    {
        auto *button = BitmapButton::windowButtonWithSize(kSize.width(), kSize.height(), panel);
        button->setBitmapButton("button_play.png", "button_play_d.png", "button_play_f.png", "button_play_g.png");
        button->show();
        enter(button);
        button->setBitmapButton("button_other.png", "button_other_d.png", "button_other_f.png", "button_other_g.png");
        QCOMPARE(centreColour(button), TestSkin::stateColor("button_other_f.png"));
    }

    // A 120-point-wide button with a red title; the test finds the columns holding red pixels and
    // checks that their midpoint is near x = 60.
    void titleIsDrawnCentred()
    {
        auto *button = BitmapButton::windowButtonWithSize(120, 30, panel);
        button->setBitmapTitle(QStringLiteral("OK"));
        button->setTitleColor(Qt::red);
        button->show();
        const QImage image = button->grab().toImage();
        int redColumns = 0;
        int firstRed = -1;
        int lastRed = -1;
        // Each column is scanned downwards and the scan breaks at the first red pixel, so a column
        // is counted at most once. firstRed keeps the first such column and lastRed the last one.
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(x, y);
                // The loose threshold also accepts antialiased edge pixels of the red text.
                if (c.red() > 150 && c.green() < 100) {
                    ++redColumns;
                    firstRed = firstRed < 0 ? x : firstRed;
                    lastRed = x;
                    break;
                }
            }
        }
        QVERIFY(redColumns > 0);
        // For example, red columns 52 to 69 give (52 + 69) / 2 = 60 in integer division, which is
        // within 3 of the centre.
        QVERIFY(qAbs((firstRed + lastRed) / 2 - 60) <= 3);
    }

    // MultiButtons ----------------------------------------------------------

    void multiButtons_data()
    {
        // Columns are the number of image sets added, the index set before the action, the action,
        // then the expected index, centre image and tool tip.
        QTest::addColumn<int>("sets");
        QTest::addColumn<int>("startIndex");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("toolTip");

        // Changing moves to the next set and wraps: with two sets, 1 goes to 0. Moving to another
        // set shows its _f image.
        QTest::newRow("change wraps to 0") << 2 << 1 << "change" << 0 << "set0_f.png"
                                           << "tip0";
        QTest::newRow("change advances") << 3 << 1 << "change" << 2 << "set2_f.png"
                                         << "tip2";
        // With one set, changing stays on index 0 and keeps the normal image.
        QTest::newRow("change with one set") << 1 << 0 << "change" << 0 << "set0.png"
                                             << "tip0";
        QTest::newRow("set index with one set") << 1 << 0 << "set0" << 0 << "set0.png"
                                                << "tip0";
        // setButtonIndex shows the normal image but leaves the tool tip of the starting set. An
        // index past the last set is ignored.
        QTest::newRow("set index keeps tool tip") << 2 << 0 << "set1" << 1 << "set1.png"
                                                  << "tip0";
        QTest::newRow("set index out of range") << 2 << 0 << "set2" << 0 << "set0.png"
                                                << "tip0";
        // Reset goes back to set 0 with its normal image and tool tip.
        QTest::newRow("reset") << 2 << 1 << "reset" << 0 << "set0.png"
                               << "tip0";
        // The click runs the connected handler, so index 0 becomes 1, showing set1_f and tip1.
        QTest::newRow("click runs handler") << 2 << 0 << "click" << 1 << "set1_f.png"
                                            << "tip1";
    }

    void multiButtons()
    {
        QFETCH(int, sets);
        QFETCH(int, startIndex);
        QFETCH(QString, action);
        QFETCH(int, index);
        QFETCH(QString, shown);
        QFETCH(QString, toolTip);

        auto *button = MultiButtons::windowButtonWithSize(kSize.width(), kSize.height(), panel);
        // Set i uses tool tip "tipi" and the images named from stem "seti".
        for (int i = 0; i < sets; ++i) {
            const QString stem = QStringLiteral("set%1").arg(i);
            button->addBitmapButton(QStringLiteral("tip%1").arg(i), stem + ".png", stem + "_d.png", stem + "_f.png",
                                    stem + "_g.png");
        }
        // The owner's click handler moves on to the next set.
        connect(button, &QAbstractButton::clicked, button, &MultiButtons::changeButtonIndex);
        button->show();
        // The start index is set after show() and checked before the action, so the action alone
        // explains the end state.
        button->setButtonIndex(startIndex);
        QCOMPARE(button->getCurButtonIndex(), startIndex);

        // For "set" actions, the digits after the prefix give the index, so "set2" becomes
        // setButtonIndex(2).
        if (action == "change")
            button->changeButtonIndex();
        else if (action.startsWith("set"))
            button->setButtonIndex(action.mid(3).toInt());
        else if (action == "reset")
            button->resetButtonState();
        else if (action == "click")
            QTest::mouseClick(button, Qt::LeftButton);

        QCOMPARE(button->getCurButtonIndex(), index);
        QCOMPARE(centreColour(button), TestSkin::stateColor(shown));
        QCOMPARE(button->toolTip(), toolTip);
    }

    void multiButtonsKeepTheirIndexThroughClearBitmaps()
    {
        auto *button = MultiButtons::windowButtonWithSize(kSize.width(), kSize.height(), panel);
        auto addSets = [button](int count) {
            for (int i = 0; i < count; ++i) {
                const QString stem = QStringLiteral("set%1").arg(i);
                button->addBitmapButton(QStringLiteral("tip%1").arg(i), stem + ".png", stem + "_d.png", stem + "_f.png",
                                        stem + "_g.png");
            }
        };
        addSets(6); // the sixth set is ignored
        // The button keeps at most five sets.
        QCOMPARE(button->getButtonCount(), 5);
        button->show();
        // clearBitmaps() drops all the sets but keeps index 3. After five sets are added again,
        // set3's normal image shows without the index being set again.
        button->setButtonIndex(3);
        button->clearBitmaps();
        QCOMPARE(button->getButtonCount(), 0);
        QCOMPARE(button->getCurButtonIndex(), 3);
        addSets(5);
        QCOMPARE(centreColour(button), TestSkin::stateColor("set3.png"));

        // Tool tips: null texts leave a set's text alone.
        button->changeToolTips(QString(), QString(), QString(), QStringLiteral("three"));
        // Only the fourth text is non-null, so only set 3, the current one, gets a new tip.
        QCOMPARE(button->toolTip(), QStringLiteral("three"));
        button->changeButtonIndex();
        // Set 4 still has its original tip, because the null texts left it alone.
        QCOMPARE(button->toolTip(), QStringLiteral("tip4"));

        button->setEnabled(false);
        // Disabling shows the current set's _g image, and enabling returns it to the normal image,
        // not _f.
        QCOMPARE(centreColour(button), TestSkin::stateColor("set4_g.png"));
        button->setEnabled(true);
        QCOMPARE(centreColour(button), TestSkin::stateColor("set4.png"));
    }
};

QTEST_MAIN(TestButtons)
#include "tst_buttons.moc"
