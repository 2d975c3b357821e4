// The settings commands, the main menu, the about box and the keys on the
// real main window, offscreen: a language or skin change reaches every panel
// and the menu at once, the speed unit reaches the map, the about box shows
// the version, and each key acts through its control only when nothing else
// has the keyboard.
#include "CommandsWindow.h"
#include "MainWindowTestKit.h"

#include "Utility/AppSettings.h"
#include "Utility/pmSettings.h"
#include "Utility/pmText.h"
#include "Utility/pmVersion.h"
#include "app/AboutDialog.h"
#include "controls/BitmapButton.h"
#include "controls/ComboBox.h"
#include "controls/ListBox.h"
#include "controls/MultiButtons.h"
#include "controls/Slider.h"
#include "map/GSensorView.h"
#include "map/MapView.h"
#include "panels/CalendarView.h"
#include "panels/FileListView.h"
#include "panels/PlayControlView.h"
#include "panels/ToolbarView.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

constexpr int kTimeout = 10000;
const QStringList kTables { QStringLiteral("English"), QStringLiteral("French"), QStringLiteral("Spanish") };

QString tableText(int position, const char *identifier)
{
    // Looks the identifier up in the table at that menu position, so each expectation comes from
    // the same table the language command loads, not from literal text in the test.
    return pmLoadStringFromTable(kTables.at(position), QString::fromLatin1(identifier));
}

// Renders the widget as it currently paints into an image, so two captures compare equal only when
// the panel draws the same pixels.
QImage picture(QWidget *widget)
{
    return widget->grab().toImage();
}

// Runs `inside` once the next modal dialog is up, then closes it by its OK
// button; returns whether one came up.
bool whileModal(const std::function<void(QDialog *)> &inside, const std::function<void()> &open)
{
    // Set only inside the timer callback, and only when the active modal widget is a QDialog; it
    // stays false if no modal dialog appears before the timeout.
    bool seen = false;
    // The zero-delay timer is armed before open() runs, so it fires from the event loop that
    // handles the dialog, and `inside` sees the dialog while it is up.
    QTimer::singleShot(0, [&] {
        // On timeout this macro records a failure and returns from the lambda, so `inside` never
        // runs and `seen` remains false.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() != nullptr, kTimeout);
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        seen = dialog != nullptr;
        if (!dialog)
            return;
        inside(dialog);
        // An about box is ended through its OK button, as a user would; any other dialog is
        // rejected.
        if (auto *about = qobject_cast<AboutDialog *>(dialog))
            about->okButton()->click();
        else
            dialog->reject();
    });
    open();
    return seen;
}

} // namespace

// Each test slot builds its own main window through shown(), and cleanup destroys it; init first
// puts language and skin back to their first entries.
class TestSettingsCommands : public QObject {
    Q_OBJECT

private:
    // Holds the window for one test only; releasing it in cleanup keeps the next test from
    // inheriting its state.
    std::unique_ptr<CommandsWindow> m_w;

    CommandsWindow &shown() { return CommandsWindow::showNew(m_w); }

    // The pictures of the panels that draw texts themselves.
    static QList<QImage> textPictures(MainWindow &w)
    {
        // The order is fixed, so index i names the same panel in every capture and in the failure
        // messages.
        return { picture(w.calendarView()), picture(w.mapView()), picture(w.gsensorView()) };
    }

private Q_SLOTS:
    void init()
    {
        // Both settings go back to 0 before every test, so English and the first skin are the
        // baseline pictures; otherwise a language chosen in one test would carry into the next
        // one's "before" capture.
        AppSettings::saveLanguageId(0);
        AppSettings::saveSkinId(0);
    }
    void cleanup() { m_w.reset(); }

    void languageReachesEveryPanelAndTheMenu_data()
    {
        // The position of the item in the language menu; it also picks the matching entry of
        // kTables.
        QTest::addColumn<int>("position");
        // The language id that choosing that position must store in the settings.
        QTest::addColumn<int>("languageId");
        QTest::newRow("French") << 1 << 7;
        QTest::newRow("Spanish") << 2 << 12;
    }
    void languageReachesEveryPanelAndTheMenu()
    {
        QFETCH(int, position);
        QFETCH(int, languageId);
        CommandsWindow &w = shown();
        MainWindow &win = w.window;
        // The G-sensor panel's placeholder with its "no data" text.
        win.gsensorView()->setGensorGraphic(QImage(), 1, 0);
        // Captured while still in English, as the reference for both the change and the return.
        const QList<QImage> english = textPictures(win);

        w.settings.languageMenuItemClicked(position);
        // The default of -1 makes a missing key fail, instead of matching a stored 0.
        QCOMPARE(pmGetSettingInt(QStringLiteral("LANGUAGE_ID"), -1), languageId);
        QCOMPARE(AppSettings::getLanguageId(), languageId);
        QCOMPARE(win.toolbarView()->oBrowseBtn()->toolTip(), tableText(position, "IDS_OPEN"));
        QCOMPARE(win.fileListView()->eventButton()->toolTip(), tableText(position, "IDS_EVENT"));
        QCOMPARE(win.playbarView()->poFullScreenBtn()->toolTip(), tableText(position, "IDS_FULL_SCREEN"));
        QCOMPARE(win.mapView()->fullMapButton()->toolTip(), tableText(position, "IDS_FULL_SCREEN"));
        const QList<QImage> translated = textPictures(win);
        // Every text-drawing panel must repaint with the new language; the failure message gives
        // the index, 0 being the calendar.
        for (int i = 0; i < english.size(); ++i)
            QVERIFY2(translated[i] != english[i], qPrintable(QString::number(i)));
        // Counted by CommandsWindow: exactly one sensor graph rebuild per language change, neither
        // none nor repeated.
        QCOMPARE(w.sensorGraphRebuilds, 1);

        // The menu's titles, mnemonics included, and its language check.
        QCOMPARE(w.menu->fileMenu()->title(), tableText(position, "IDS_MENU_FILE"));
        QCOMPARE(w.menu->viewMenu()->title(), tableText(position, "IDS_MENU_VIEW"));
        QCOMPARE(w.menu->helpMenu()->title(), tableText(position, "IDS_MENU_HELP"));
        QCOMPARE(w.menu->openFolderAction()->text(), tableText(position, "IDS_MENU_OPEN_FOLDER"));
        QCOMPARE(w.menu->quitAction()->text(), tableText(position, "IDS_MENU_QUIT"));
        QCOMPARE(w.menu->skinMenu()->title(), tableText(position, "IDS_MENU_SKIN"));
        QCOMPARE(w.menu->languageMenu()->title(), tableText(position, "IDS_MENU_LANGUAGE"));
        QCOMPARE(w.menu->fullScreenAction()->text(), tableText(position, "IDS_MENU_FULL_SCREEN"));
        QCOMPARE(w.menu->aboutAction()->text(), tableText(position, "IDS_MENU_ABOUT"));
        QCOMPARE(w.menu->skinMenu()->actions().at(0)->text(), tableText(position, "IDS_SKIN_STYLE_01"));
        for (const QString &title : { w.menu->fileMenu()->title(), w.menu->viewMenu()->title(),
                                      w.menu->helpMenu()->title(), w.menu->skinMenu()->title() })
            QVERIFY2(title.contains(QLatin1Char('&')), qPrintable(title));

        // Back to English: every picture is the one before.
        w.settings.languageMenuItemClicked(0);
        // Pixel equality with the English capture shows the switch leaves nothing of the other
        // language behind.
        QCOMPARE(textPictures(win), english);
        QCOMPARE(win.toolbarView()->oBrowseBtn()->toolTip(), tableText(0, "IDS_OPEN"));
    }

    // The toolbar's pop-up and the main menu offer the same language items,
    // the current one checked; choosing one in the menu runs the command.
    void languageSubmenusAgree()
    {
        CommandsWindow &w = shown();
        w.settings.languageMenuItemClicked(1);
        // The unique_ptr takes ownership of the returned menu; its first action's submenu holds
        // the language items.
        std::unique_ptr<QMenu> popUp(w.window.toolbarView()->createSettingMenu());
        const QList<QAction *> fromToolbar = popUp->actions().at(0)->menu()->actions();
        // Emitting aboutToShow stands in for opening the menu, so whatever the menu does before it
        // shows has run before its items are read.
        Q_EMIT w.menu->languageMenu()->aboutToShow();
        const QList<QAction *> fromMenu = w.menu->languageMenu()->actions();
        QCOMPARE(fromMenu.size(), 3);
        QCOMPARE(fromToolbar.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(fromMenu[i]->text(), fromToolbar[i]->text());
            // Each item carries its menu position, 0 to 2, as data; the language id is not stored
            // there.
            QCOMPARE(fromMenu[i]->data().toInt(), i);
            // After choosing position 1, both lists check only item 1.
            QCOMPARE(fromMenu[i]->isChecked(), i == 1);
            QCOMPARE(fromToolbar[i]->isChecked(), i == 1);
        }
        QCOMPARE(fromMenu[2]->text(), pmLoadString(QStringLiteral("IDS_LANG_13")));
        // Position 2 maps to the stored id 12, as in the Spanish data row.
        fromMenu[2]->trigger();
        QCOMPARE(AppSettings::getLanguageId(), 12);
        QCOMPARE(w.menu->fileMenu()->title(), tableText(2, "IDS_MENU_FILE"));
        // Polled for up to kTimeout, so a check mark that updates through the event loop still
        // passes.
        QTRY_VERIFY_WITH_TIMEOUT(w.menu->languageMenu()->actions().at(2)->isChecked(), kTimeout);
    }

    void skinReachesEveryPanelAndTheMenu()
    {
        CommandsWindow &w = shown();
        MainWindow &win = w.window;
        const QList<QWidget *> panels { win.toolbarView(),  win.playbarView(), win.calendarView(),
                                        win.fileListView(), win.mapView(),     win.gsensorView() };
        QList<QImage> skin0;
        for (QWidget *panel : panels)
            skin0 << picture(panel);

        const QList<QAction *> items = w.menu->skinMenu()->actions();
        QCOMPARE(items.size(), 4);
        for (int id = 0; id < 4; ++id) {
            QCOMPARE(items[id]->data().toInt(), id);
            // The texts follow the item ids with a two-digit, one-based suffix: id 2 expects
            // "IDS_SKIN_STYLE_03".
            QCOMPARE(items[id]->text(), pmLoadString(QString::asprintf("IDS_SKIN_STYLE_%02d", id + 1)));
        }
        QVERIFY(items[0]->isChecked());

        // Triggering the third item must store skin 2 and move the single check mark from item 0
        // to item 2.
        items[2]->trigger();
        QCOMPARE(pmGetSettingInt(QStringLiteral("SKIN_ID"), -1), 2);
        QCOMPARE(AppSettings::currentSkinId(), 2);
        QVERIFY(items[2]->isChecked() && !items[0]->isChecked());
        // Each panel must repaint in the new skin; a failure names the panel by its object name.
        for (int i = 0; i < panels.size(); ++i)
            QVERIFY2(picture(panels[i]) != skin0[i], qPrintable(panels[i]->objectName()));
        QCOMPARE(w.sensorGraphRebuilds, 1);

        // Going back through the settings command, not the menu, must still move the menu's check
        // and restore every panel's pixels.
        w.settings.skinMenuItemClicked(0);
        QVERIFY(items[0]->isChecked());
        for (int i = 0; i < panels.size(); ++i)
            QCOMPARE(picture(panels[i]), skin0[i]);
    }

    void speedUnit()
    {
        CommandsWindow &w = shown();
        // The sequence returns to 0, so the last step proves that a later command overwrites both
        // the map and the stored value.
        for (int unit : { 0, 1, 0 }) {
            w.settings.unitMenuItemClicked(unit);
            QCOMPARE(w.window.mapView()->getSpeedUnit(), unit);
            QCOMPARE(pmGetSettingInt(QStringLiteral("SpeedUnit"), -1), unit);
        }
    }

    void aboutText_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("plain") << QStringLiteral("1.2.3");
        // A version holding %s, %d and %1 must come through as plain characters in the about text.
        QTest::newRow("format characters") << QStringLiteral("2.0%s%d%1");
    }
    void aboutText()
    {
        QFETCH(QString, version);
        // The expected text is the loaded template with each "%1" replaced by the version: "1.2.3"
        // in the first row.
        QString expected = pmLoadString(QStringLiteral("IDS_VERSION_COPYRIGHT"));
        expected.replace(QLatin1String("%1"), version);
        QCOMPARE(AboutDialog::versionText(version), expected);
        QVERIFY(AboutDialog::versionText(version).contains(version));
    }

    // Both commands run the box modally; it shows the localized title and
    // button, the logo and this build's version, and OK ends it.
    void aboutBox_data()
    {
        // Chooses whether the box is opened through the main menu's action or through the settings
        // pop-up command.
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("settings pop-up") << false;
        QTest::newRow("main menu") << true;
    }
    void aboutBox()
    {
        QFETCH(bool, fromMenu);
        CommandsWindow &w = shown();
        // French first, so the title and button are compared with table 1 rather than with
        // English.
        w.settings.languageMenuItemClicked(1);
        QString title, button, version;
        QSize logo;
        // The values are copied into locals while the dialog is up and compared only after it has
        // closed.
        const bool seen = whileModal(
            [&](QDialog *dialog) {
            auto *about = qobject_cast<AboutDialog *>(dialog);
            // A failure here returns from the callback, so the values below stay empty and the
            // comparisons after it fail as well.
            QVERIFY(about);
            title = about->windowTitle();
            button = about->okButton()->text();
            version = about->tfVersionInfo()->text();
            logo = about->imageView()->pixmap().size();
            },
            [&] {
            if (fromMenu)
                w.menu->aboutAction()->trigger();
            else
                w.settings.aboutMenuItemClicked();
        });
        QVERIFY(seen);
        QCOMPARE(title, tableText(1, "IDS_ABOUT"));
        QCOMPARE(button, tableText(1, "IDS_OK"));
        // The version line must be the app's own version text, and must contain the version this
        // build was compiled with.
        QCOMPARE(version, AboutDialog::versionText(pmGetAppVersion()));
        QVERIFY(version.contains(QStringLiteral(VELOMO_APP_VERSION)));
        QVERIFY(!logo.isEmpty());
        // No modal widget is left, so OK really ended the box.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void menuCommands()
    {
        CommandsWindow &w = shown();
        QCOMPARE(w.menu->openFolderAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        // Ctrl+O is sent to the window itself; CommandsWindow counts each open-folder call.
        QTest::keyClick(&w.window, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(w.openFolderCalls, 1);

        // The full-screen action switches to video full screen and hides the menu bar.
        w.menu->fullScreenAction()->trigger();
        QCOMPARE(w.window.screenMode(), int(kScreenVideoFull));
        QTRY_VERIFY_WITH_TIMEOUT(w.window.isFullScreen(), kTimeout);
        QVERIFY(!w.menu->isVisible());
        // The shortcuts outlive the hidden menu bar.
        QTest::keyClick(&w.window, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(w.openFolderCalls, 2);
        // Leaving full screen brings the menu bar back; this is polled, since the window state
        // changes through the event loop.
        w.screen.leaveFullScreen();
        QTRY_VERIFY_WITH_TIMEOUT(w.menu->isVisible(), kTimeout);

        QCOMPARE(w.menu->quitAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        // Ctrl+Q must close the window, which is polled until it is no longer visible.
        QTest::keyClick(&w.window, Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!w.window.isVisible(), kTimeout);
    }

    // key x state -> what the play bar posts and the mode afterwards.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        // The rows use 0, 1 and 2 for the modes they name normal, video full screen and map full
        // screen.
        QTest::addColumn<int>("mode");      // screen mode before the key
        QTest::addColumn<int>("timeValue"); // time slider 0..60
        QTest::addColumn<int>("volume");    // volume slider 0..10
        QTest::addColumn<bool>("enabled");  // the key's control
        QTest::addColumn<QList<int>>("buttons");
        QTest::addColumn<QString>("sliderType");
        QTest::addColumn<int>("sliderValue"); // -1: nothing posted
        QTest::addColumn<int>("modeAfter");

        const QString time = QStringLiteral("time"), volume = QStringLiteral("volume");
        const QList<int> none;
        // Space posts play button 1 and leaves the mode alone; with the controls disabled it posts
        // nothing.
        QTest::newRow("space plays") << int(Qt::Key_Space) << 0 << 30 << 5 << true << QList<int> { 1 } << QString()
                                     << -1 << 0;
        QTest::newRow("space, disabled") << int(Qt::Key_Space) << 0 << 30 << 5 << false << none << QString() << -1 << 0;
        // Left and right move the time slider by 5 and clamp to the range: 30 goes to 25, 3 goes
        // to 0, 58 goes to 60, and at 0 nothing is posted.
        QTest::newRow("left") << int(Qt::Key_Left) << 0 << 30 << 5 << true << none << time << 25 << 0;
        QTest::newRow("left clamps at 0") << int(Qt::Key_Left) << 0 << 3 << 5 << true << none << time << 0 << 0;
        QTest::newRow("left at 0") << int(Qt::Key_Left) << 0 << 0 << 5 << true << none << QString() << -1 << 0;
        QTest::newRow("right clamps at the end")
            << int(Qt::Key_Right) << 0 << 58 << 5 << true << none << time << 60 << 0;
        QTest::newRow("right, disabled") << int(Qt::Key_Right) << 0 << 30 << 5 << false << none << QString() << -1 << 0;
        QTest::newRow("right in video full screen")
            << int(Qt::Key_Right) << 1 << 30 << 5 << true << none << time << 35 << 1;
        // Up and down move the volume by 1 within 0 to 10; at either end nothing is posted.
        QTest::newRow("up") << int(Qt::Key_Up) << 0 << 30 << 5 << true << none << volume << 6 << 0;
        QTest::newRow("up at 10") << int(Qt::Key_Up) << 0 << 30 << 10 << true << none << QString() << -1 << 0;
        QTest::newRow("down to 0") << int(Qt::Key_Down) << 0 << 30 << 1 << true << none << volume << 0 << 0;
        QTest::newRow("down at 0") << int(Qt::Key_Down) << 0 << 30 << 0 << true << none << QString() << -1 << 0;
        // F and F11 post full-screen button 10 and toggle between normal and full screen; from
        // either full mode, F returns to 0.
        QTest::newRow("F enters") << int(Qt::Key_F) << 0 << 30 << 5 << true << QList<int> { 10 } << QString() << -1
                                  << 1;
        QTest::newRow("F11 enters") << int(Qt::Key_F11) << 0 << 30 << 5 << true << QList<int> { 10 } << QString() << -1
                                    << 1;
        QTest::newRow("F, disabled") << int(Qt::Key_F) << 0 << 30 << 5 << false << none << QString() << -1 << 0;
        QTest::newRow("F leaves video") << int(Qt::Key_F) << 1 << 30 << 5 << true << QList<int> { 10 } << QString()
                                        << -1 << 0;
        QTest::newRow("F leaves map") << int(Qt::Key_F) << 2 << 30 << 5 << true << QList<int> { 10 } << QString() << -1
                                      << 0;
        // Escape leaves either full mode without posting a button, and does nothing in normal
        // mode.
        QTest::newRow("escape leaves video")
            << int(Qt::Key_Escape) << 1 << 30 << 5 << true << none << QString() << -1 << 0;
        QTest::newRow("escape leaves map")
            << int(Qt::Key_Escape) << 2 << 30 << 5 << true << none << QString() << -1 << 0;
        QTest::newRow("escape, normal") << int(Qt::Key_Escape) << 0 << 30 << 5 << true << none << QString() << -1 << 0;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, mode);
        QFETCH(int, timeValue);
        QFETCH(int, volume);
        QFETCH(bool, enabled);
        QFETCH(QList<int>, buttons);
        QFETCH(QString, sliderType);
        QFETCH(int, sliderValue);
        QFETCH(int, modeAfter);

        CommandsWindow &w = shown();
        PlayControlView *bar = w.window.playbarView();
        // The range is set before the value, so a start of 58 and a clamp at 60 fit the slider.
        bar->poTimeSlider()->setRange(0, 60);
        bar->poTimeSlider()->setCurrentValue(timeValue);
        bar->poVolumeSlider()->setCurrentValue(volume);
        // Puts the window in the row's starting mode through the play bar's full-screen control.
        w.pressFullScreenButton(mode);
        // The key is sent only once the window is active, so the mode change has settled first.
        QTRY_VERIFY_WITH_TIMEOUT(w.window.isActiveWindow(), kTimeout);
        // The volume slider stays enabled; only the controls that the disabled rows exercise are
        // switched off.
        bar->poPlayBtn()->setEnabled(enabled);
        bar->poFullScreenBtn()->setEnabled(enabled);
        bar->poTimeSlider()->setEnabled(enabled);
        // The mode switch may post on its own, so the records are cleared and only the key's
        // effect is compared.
        w.playBarButtons.clear();
        w.sliderMoves.clear();

        QTest::keyClick(&w.window, Qt::Key(key));

        QCOMPARE(w.playBarButtons, buttons);
        if (sliderValue < 0)
            QVERIFY(w.sliderMoves.isEmpty());
        else
            QCOMPARE(w.sliderMoves, (QList<QPair<QString, int>> { qMakePair(sliderType, sliderValue) }));
        QCOMPARE(w.window.screenMode(), modeAfter);
        // The full-screen button shows face 0 in normal mode and face 1 in either full mode; the
        // map reports full-map only in map full screen.
        QCOMPARE(bar->poFullScreenBtn()->getCurButtonIndex(), modeAfter == 0 ? 0 : 1);
        QCOMPARE(w.window.mapView()->isFullMap(), modeAfter == kScreenMapFull);
        if (buttons == QList<int> { 1 })
            QCOMPARE(bar->poPlayBtn()->getCurButtonIndex(), 1); // the pause face
    }

    // Under a modal dialog, an open menu or an open drop-down list the keys
    // do nothing.
    void keysIdleUnderADialogMenuOrDropDown()
    {
        CommandsWindow &w = shown();
        const auto press = [&w] {
            for (Qt::Key key : { Qt::Key_Space, Qt::Key_Right, Qt::Key_Up, Qt::Key_F, Qt::Key_Escape })
                QTest::keyClick(&w.window, key);
        };
        // The keys are pressed while the about box is modal; whileModal confirms that a dialog
        // actually came up.
        QVERIFY(whileModal([&](QDialog *) { press(); }, [&] { w.settings.aboutMenuItemClicked(); }));

        ListBox *dropDown = w.window.calendarView()->yearComboBox()->getListBox();
        // Marks the list as capturing the mouse, as an open drop-down does; it is cleared
        // afterwards, so the menu case is not blocked by it.
        dropDown->setCaptureMouseEvent(); // as an open drop-down does
        press();
        dropDown->clearCaptureMouseEvent();

        QMenu menu(&w.window);
        menu.addAction(QStringLiteral("item"));
        // Using the menu as context ties the timer to it; the callback waits for the pop-up,
        // presses the keys, then closes the menu so exec returns.
        QTimer::singleShot(0, &menu, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() == &menu, kTimeout);
            press();
            menu.close();
        });
        menu.exec(w.window.mapToGlobal(QPoint(20, 20)));

        // Across all three cases nothing was posted and the window stayed in normal mode.
        QVERIFY(w.playBarButtons.isEmpty());
        QVERIFY(w.sliderMoves.isEmpty());
        QCOMPARE(w.window.screenMode(), int(kScreenNormal));
    }
};

int main(int argc, char *argv[])
{
    return runWindowTest<TestSettingsCommands>(argc, argv);
}

#include "tst_settings_commands.moc"
