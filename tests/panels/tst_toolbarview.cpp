// ToolbarView: button frames before and after a relayout, the tiled
// background, each button's controller call (and none without a
// controller), the settings menu per language, a fresh menu on every press,
// and skin and language changes.

#include "PanelTestKit.h"
#include "Utility/AppSettings.h"
#include "Utility/pmText.h"
#include "controls/BitmapButton.h"
#include "panels/PlayControlView.h"
#include "panels/ToolbarHost.h"
#include "panels/ToolbarView.h"
#include "panels/pmPanelDraw.h"

#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {

// The toolbar frame used by most tests, 980 by 45.
const QRect kFrame(0, 0, 980, 45);

// Records each host callback by name, in call order; a language item records its tag. switchX is
// returned as the place for the window switch button.
class FakeToolbarHost : public ToolbarHost {
public:
    QStringList calls;
    int switchX = 540;
    void onButtonBrowse() override { calls << "browse"; }
    void onButtonPrint() override { calls << "print"; }
    void onButtonBackup() override { calls << "backup"; }
    void onButtonCapture() override { calls << "capture"; }
    void onButtonWindowSwitch() override { calls << "switch"; }
    void languageMenuItemClicked(int tag) override { calls << QStringLiteral("language %1").arg(tag); }
    void aboutMenuItemClicked() override { calls << "about"; }
    int getSwitchButtonPosition() override { return switchX; }
};

// Presses Settings and runs `inspect` on the menu while it is open, then
// closes it (through `action` when one is given). Returns the menu, which
// must be gone by then.
QPointer<QMenu> pressSettings(ToolbarView &toolbar, const std::function<QAction *(QMenu *)> &inspect)
{
    QPointer<QMenu> seen;
    // The zero-delay timer must fire while the menu is open. The helper therefore relies on the
    // press running the menu's own event loop, which also keeps the captured locals alive until
    // the lambda has run.
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // When inspect returns nullptr, no item fires and the menu is only closed; a returned
        // item's handler runs before the close.
        QAction *action = seen ? inspect(seen) : nullptr;
        if (action)
            action->trigger();
        if (seen)
            seen->close();
    });
    QTest::mouseClick(toolbar.oSettingBtn(), Qt::LeftButton);
    return seen;
}

QMenu *languageMenu(QMenu *menu)
{
    // value(0) gives null on an empty action list, so a menu with no items, or whose first item
    // has no submenu, yields nullptr.
    return menu->actions().value(0) ? menu->actions().value(0)->menu() : nullptr;
}

} // namespace

class TestToolbarView : public QObject {
    Q_OBJECT
    TestSkin skin;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(installPanelSkin(skin, 0));
        AppSettings::saveLanguageId(0);
    }

    void framesBeforeAndAfterRelayout()
    {
        ToolbarView toolbar(kFrame, nullptr);
        // y-up 15 (30 high) is Qt's 0; Settings fills the 45 points.
        QCOMPARE(toolbar.oBrowseBtn()->geometry(), QRect(0, 0, 45, 30));
        QCOMPARE(toolbar.oPrintBtn()->geometry(), QRect(45, 0, 45, 30));
        QCOMPARE(toolbar.oBackupBtn()->geometry(), QRect(90, 0, 45, 30));
        QCOMPARE(toolbar.oCaptureBtn()->geometry(), QRect(135, 0, 45, 30));
        QCOMPARE(toolbar.oSettingBtn()->geometry(), QRect(180, 0, 45, 45));
        // Without a host the switch button takes a default x of 668 and stays hidden.
        QCOMPARE(toolbar.oWindowSwitchBtn()->geometry(), QRect(668, 0, 45, 30));
        QVERIFY(toolbar.oWindowSwitchBtn()->isHidden());

        toolbar.resize(1200, 45);
        toolbar.relayoutContents();
        QCOMPARE(toolbar.height(), 45);
        // Relayout keeps the height at 45 and leaves the other buttons where they were.
        QCOMPARE(toolbar.oBrowseBtn()->geometry(), QRect(0, 15, 45, 30)); // y-up 0
        QCOMPARE(toolbar.oPrintBtn()->geometry(), QRect(45, 0, 45, 30));
        QCOMPARE(toolbar.oCaptureBtn()->geometry(), QRect(135, 0, 45, 30));
        QCOMPARE(toolbar.oSettingBtn()->geometry(), QRect(180, 0, 45, 45));
        QVERIFY(toolbar.oWindowSwitchBtn()->isHidden());

        FakeToolbarHost host;
        toolbar.setHost(&host);
        toolbar.relayoutContents();
        // Once a host is set, relayout moves the switch button to the host's position (540).
        QCOMPARE(toolbar.oWindowSwitchBtn()->geometry(), QRect(540, 0, 45, 30));
    }

    void tiling_data()
    {
        QTest::addColumn<int>("tileWidth");
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<int>("copies");
        // The copy count is barWidth / tileWidth + 1 in integer division: 750 → 8, 700 → 8 even
        // though 700 divides exactly, and 980 / 32 → 31. A missing tile draws nothing and returns
        // 0.
        QTest::addRow("100 on 750") << 100 << 750 << 8;
        QTest::addRow("100 on 700") << 100 << 700 << 8;
        QTest::addRow("32 on 980") << 32 << 980 << 31;
        QTest::addRow("missing tile") << 0 << 750 << 0;
    }

    void tiling()
    {
        QFETCH(int, tileWidth);
        QFETCH(int, barWidth);
        QFETCH(int, copies);
        QImage tile;
        if (tileWidth > 0) {
            tile = QImage(tileWidth, 45, QImage::Format_ARGB32_Premultiplied);
            tile.fill(QColor(10, 20, 30, 128)); // copied, not blended
        }
        QImage bar(barWidth, 45, QImage::Format_ARGB32_Premultiplied);
        bar.fill(Qt::white);
        QPainter painter(&bar);
        QCOMPARE(pmTileBarBackground(painter, tile, barWidth, 45), copies);
        painter.end();
        const QColor expected = tileWidth > 0 ? tile.pixelColor(0, 0) : QColor(Qt::white);
        // Both corners are checked, so the tiles cover the bar from its first column to its last.
        QCOMPARE(bar.pixelColor(barWidth - 1, 44), expected);
        QCOMPARE(bar.pixelColor(0, 0), expected);
    }

    void backgroundDrawnAcross()
    {
        ToolbarView toolbar(QRect(0, 0, 750, 45), nullptr);
        QCOMPARE(pixelAt(&toolbar, QPoint(749, 40)), panelImageColor("toolbar_background.png", 0));
        toolbar.resize(1000, 45);
        // After the resize to 1000 the new last column must show the background as well.
        QCOMPARE(pixelAt(&toolbar, QPoint(999, 40)), panelImageColor("toolbar_background.png", 0));
    }

    void barsWithoutSkinImages()
    {
        // Every image missing: nothing is drawn in their place.
        AppSettings::saveSkinId(98);
        ToolbarView toolbar(QRect(0, 0, 750, 45), nullptr);
        PlayControlView bar(QRect(0, 0, 689, 44));
        toolbar.show();
        bar.show();
        QVERIFY(pixelAt(&toolbar, QPoint(700, 40)) != panelImageColor("toolbar_background.png", 0));
        QVERIFY(pixelAt(&bar, QPoint(680, 40)) != panelImageColor("playbar_background.png", 0));
        // Puts skin 0 back for the later tests.
        QVERIFY(installPanelSkin(skin, 0));
    }

    void buttonsCallTheController_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("line");
        // The line for each button must be printed whether or not a host is attached.
        QTest::addRow("browse") << "browse"
                                << "Browse button pressed !";
        QTest::addRow("print") << "print"
                               << "Print button pressed !";
        QTest::addRow("backup") << "backup"
                                << "Backup button pressed !";
        QTest::addRow("capture") << "capture"
                                 << "Capture button pressed !";
        QTest::addRow("switch") << "switch"
                                << "Window switch button pressed !";
    }

    void buttonsCallTheController()
    {
        QFETCH(QString, button);
        QFETCH(QString, line);
        // Each row runs twice. Without a host the click must still print its line, while the fake
        // host, which is not attached, records nothing.
        for (const bool withHost : { true, false }) {
            FakeToolbarHost host;
            ToolbarView toolbar(kFrame, withHost ? &host : nullptr);
            toolbar.show();
            // The switch button starts hidden and must be visible to take the click.
            toolbar.oWindowSwitchBtn()->show();
            const QMap<QString, BitmapButton *> buttons { { "browse", toolbar.oBrowseBtn() },
                                                          { "print", toolbar.oPrintBtn() },
                                                          { "backup", toolbar.oBackupBtn() },
                                                          { "capture", toolbar.oCaptureBtn() },
                                                          { "switch", toolbar.oWindowSwitchBtn() } };
            QTest::ignoreMessage(QtInfoMsg, qPrintable(line));
            QTest::mouseClick(buttons[button], Qt::LeftButton);
            QCOMPARE(host.calls, withHost ? QStringList { button } : QStringList {});
        }
    }

    void settingsMenuPerLanguage_data()
    {
        QTest::addColumn<int>("languageId");
        QTest::addColumn<int>("checked");
        QTest::addRow("English") << 0 << 0;
        // checked is the language's position in the submenu, not its id: English 0 → 0, French 7 →
        // 1, Spanish 12 → 2.
        QTest::addRow("French") << 7 << 1;
        QTest::addRow("Spanish") << 12 << 2;
    }

    void settingsMenuPerLanguage()
    {
        QFETCH(int, languageId);
        QFETCH(int, checked);
        AppSettings::saveLanguageId(languageId);
        FakeToolbarHost host;
        ToolbarView toolbar(kFrame, &host);
        toolbar.show();
        QPoint openedAt;
        QTest::ignoreMessage(QtInfoMsg, "Setting button pressed !");
        const QPointer<QMenu> menu = pressSettings(toolbar, [&](QMenu *m) -> QAction * {
            openedAt = m->pos();
            const QList<QAction *> items = m->actions();
            // Any mismatch returns nullptr, so no item fires and the later host.calls comparison
            // fails.
            if (items.size() != 2 || !languageMenu(m))
                return nullptr;
            if (items[0]->text() != pmLoadString("IDS_CHANGE_LANGUAGE")
                || items[1]->text() != pmLoadString("IDS_ABOUT"))
                return nullptr;
            const QList<QAction *> languages = languageMenu(m)->actions();
            const QStringList ids { "IDS_LANG_01", "IDS_LANG_08", "IDS_LANG_13" };
            for (int i = 0; i < 3; ++i) {
                // Each language item must carry its position as data and have no shortcut, and
                // exactly the current language is checked.
                if (languages.size() != 3 || languages[i]->text() != pmLoadString(ids[i])
                    || languages[i]->isChecked() != (i == checked) || languages[i]->data().toInt() != i
                    || !languages[i]->shortcut().isEmpty())
                    return nullptr;
            }
            return languages[2];
        });
        QVERIFY(menu.isNull()); // freed once closed
        // Triggering the third item passes its data, 2, as the tag, not the language id 12.
        QCOMPARE(host.calls, QStringList { "language 2" });
        // The menu opens at the Settings button's top-left corner in global coordinates.
        QCOMPARE(openedAt, toolbar.oSettingBtn()->mapToGlobal(QPoint(0, 0)));
        AppSettings::saveLanguageId(0);
    }

    void aboutItem()
    {
        FakeToolbarHost host;
        ToolbarView toolbar(kFrame, &host);
        toolbar.show();
        QTest::ignoreMessage(QtInfoMsg, "Setting button pressed !");
        pressSettings(toolbar, [](QMenu *m) { return m->actions().value(1); });
        QCOMPARE(host.calls, QStringList { "about" });

        // Without a controller the items do nothing.
        ToolbarView alone(kFrame, nullptr);
        alone.show();
        QTest::ignoreMessage(QtInfoMsg, "Setting button pressed !");
        // With no host, triggering About must do nothing beyond printing the press line.
        pressSettings(alone, [](QMenu *m) { return m->actions().value(1); });
    }

    void twoPressesTwoMenus()
    {
        FakeToolbarHost host;
        ToolbarView toolbar(kFrame, &host);
        toolbar.show();
        QList<QMenu *> seen;
        for (int press = 0; press < 2; ++press) {
            if (press == 1)
                AppSettings::saveLanguageId(7);
            bool frenchChecked = false;
            QTest::ignoreMessage(QtInfoMsg, "Setting button pressed !");
            const QPointer<QMenu> menu = pressSettings(toolbar, [&](QMenu *m) -> QAction * {
                seen.append(m);
                frenchChecked = languageMenu(m)->actions().value(1)->isChecked();
                return nullptr;
            });
            QVERIFY(menu.isNull());
            QCOMPARE(frenchChecked, press == 1);
        }
        // The stored pointers are only counted, never dereferenced, since each menu is freed once
        // closed.
        QCOMPARE(seen.size(), 2);
        // Neither press fires an item, so the host records no call.
        QVERIFY(host.calls.isEmpty());
        AppSettings::saveLanguageId(0);
    }

    void skinAndLanguageChange()
    {
        FakeToolbarHost host;
        ToolbarView toolbar(kFrame, &host);
        toolbar.show();
        // Print is disabled before the skin swap, so its grayed image is the one checked
        // afterwards.
        toolbar.oPrintBtn()->setEnabled(false);
        toolbar.oWindowSwitchBtn()->show();

        TestSkin second;
        QVERIFY(installPanelSkin(second, 1));
        toolbar.loadSkinBitmap();
        QCOMPARE(pixelAt(toolbar.oBrowseBtn(), QPoint(5, 5)), panelImageColor("button_open.png", 1));
        QCOMPARE(pixelAt(toolbar.oPrintBtn(), QPoint(5, 5)), panelImageColor("button_print_g.png", 1));
        QCOMPARE(pixelAt(&toolbar, QPoint(900, 40)), panelImageColor("toolbar_background.png", 1));

        AppSettings::saveLanguageId(12);
        toolbar.changeLanguage();
        // The relayout after the language change must keep Print disabled and the switch button
        // visible.
        toolbar.relayoutContents();
        QCOMPARE(toolbar.oBrowseBtn()->toolTip(), pmLoadStringFromTable("Spanish", "IDS_OPEN"));
        QCOMPARE(toolbar.oSettingBtn()->toolTip(), pmLoadStringFromTable("Spanish", "IDS_SETTINGS"));
        QCOMPARE(toolbar.oWindowSwitchBtn()->toolTip(), pmLoadStringFromTable("Spanish", "IDS_WINDOW_SWITCH"));
        QVERIFY(!toolbar.oPrintBtn()->isEnabled());
        QVERIFY(!toolbar.oWindowSwitchBtn()->isHidden());
        AppSettings::saveLanguageId(0);
        // Restores English and skin 0 for the tests that follow.
        QVERIFY(installPanelSkin(skin, 0));
    }
};

VELOMO_PANEL_TEST_MAIN(TestToolbarView)

#include "tst_toolbarview.moc"
