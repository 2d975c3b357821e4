// PlayControlView: layout at the minimum and a wide window, the buttons'
// identifiers and states, disabled controls, slider forwarding (and a slider
// of another panel), the stored volume, the time texts and the regions they
// redraw, and skin and language changes.

#include "PanelTestKit.h"
#include "TestSettings.h"
#include "Utility/AppSettings.h"
#include "Utility/Notifications.h"
#include "Utility/pmSettings.h"
#include "Utility/pmText.h"
#include "controls/BitmapButton.h"
#include "controls/MultiButtons.h"
#include "controls/Slider.h"
#include "panels/PlayControlView.h"

#include <QPaintEvent>

namespace {

// The minimum play bar frame, 689 by 44, used by most tests here.
const QRect kFrame(0, 0, 689, 44);

// Records the region of every paint event on the watched widget. Returning false lets the paint
// still reach the bar.
class PaintRegions : public QObject {
public:
    QList<QRegion> regions;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent *>(event)->region());
        return false;
    }
};

// Gives the button ids in the order they were posted. A -1 follows any post that carries userInfo,
// so an expected list with no -1 also asserts that no click sent extra data.
QList<int> buttonIds(const NotificationLog &log)
{
    QList<int> ids;
    for (const Notification &n : log.named(Notify::PlayBarButtonClickedNotification)) {
        ids.append(n.object.toInt());
        if (!n.userInfo.isEmpty())
            ids.append(-1);
    }
    return ids;
}

void clearStoredVolume()
{
    // With the setting removed, a new bar starts from the default volume, which is 8 in
    // storedVolume.
    removeTestSetting(QStringLiteral("Volume"));
}

} // namespace

class TestPlayControlView : public QObject {
    Q_OBJECT
    TestSkin skin;
    // Only these two notification names are recorded; init clears the log before each test.
    NotificationLog log { { Notify::PlayBarButtonClickedNotification, Notify::DoSliderChangedNotification } };

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(installPanelSkin(skin, 0));
        AppSettings::saveLanguageId(0);
    }

    void init() { log.clear(); }

    // In every row sliderX is width − 304 (689 → 385, 980 → 676, 1440 → 1136), so the time slider
    // keeps a fixed distance from the right edge.
    void layout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("sliderX");
        QTest::addRow("minimum window (689)") << 689 << 385;
        QTest::addRow("980") << 980 << 676;
        QTest::addRow("full screen 1440") << 1440 << 1136;
    }

    void layout()
    {
        QFETCH(int, width);
        QFETCH(int, sliderX);
        PlayControlView bar(kFrame);
        // Before any relayout the slider is at the minimum-window position, whatever width the bar
        // is later given.
        QCOMPARE(bar.poTimeSlider()->geometry(), QRect(385, 0, 260, 44));
        bar.resize(width, 44);
        bar.relayoutContents(width, 44);
        QCOMPARE(bar.poTimeSlider()->geometry(), QRect(sliderX, 0, 260, 44));
        // The play time box ends one pixel before the slider and the remain box starts one pixel
        // after its 260-pixel track. At 980 this puts the remain box at 937–980, one column past
        // the bar's right edge.
        QCOMPARE(bar.playTimeRect(), QRect(sliderX - 45, 0, 44, 44));
        QCOMPARE(bar.remainTimeRect(), QRect(sliderX + 261, 0, 44, 44));
        // The left group stays where it is.
        QCOMPARE(bar.poPrevBtn()->geometry(), QRect(0, 0, 40, 44));
        QCOMPARE(bar.poNextBtn()->geometry(), QRect(40, 0, 40, 44));
        QCOMPARE(bar.poPlayBtn()->geometry(), QRect(80, 0, 40, 44));
        QCOMPARE(bar.poSpeedBtn()->geometry(), QRect(120, 0, 40, 44));
        QCOMPARE(bar.poVolumeBtn()->geometry(), QRect(180, 0, 40, 44));
        QCOMPARE(bar.poVolumeSlider()->geometry(), QRect(220, 0, 70, 44));
        QCOMPARE(bar.poFullScreenBtn()->geometry(), QRect(300, 0, 40, 44));
    }

    void clicks_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("clicks");
        // Expected notification ids in posting order, one per click.
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("index"); // the button's set afterwards
        QTest::addRow("previous") << "prev" << 1 << QList<int> { 4 } << -1;
        QTest::addRow("next") << "next" << 2 << QList<int> { 3, 3 } << -1;
        QTest::addRow("play, then pause") << "play" << 2 << QList<int> { 1, 2 } << 0;
        QTest::addRow("play") << "play" << 1 << QList<int> { 1 } << 1;
        QTest::addRow("mute") << "volume" << 1 << QList<int> { 7 } << 1;
        // Five clicks bring the index back to 0 and two leave it at 2, so the speed button steps
        // through five states and wraps.
        QTest::addRow("speed, five times") << "speed" << 5 << QList<int> { 9, 9, 9, 9, 9 } << 0;
        QTest::addRow("speed, twice") << "speed" << 2 << QList<int> { 9, 9 } << 2;
        QTest::addRow("full screen") << "full" << 1 << QList<int> { 10 } << 1;
    }

    void clicks()
    {
        QFETCH(QString, button);
        QFETCH(int, clicks);
        QFETCH(QList<int>, ids);
        QFETCH(int, index);
        PlayControlView bar(kFrame);
        bar.show();
        const QMap<QString, SkinButton *> buttons { { "prev", bar.poPrevBtn() },   { "next", bar.poNextBtn() },
                                                    { "play", bar.poPlayBtn() },   { "volume", bar.poVolumeBtn() },
                                                    { "speed", bar.poSpeedBtn() }, { "full", bar.poFullScreenBtn() } };
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(buttons[button], Qt::LeftButton);
        QCOMPARE(buttonIds(log), ids);
        // Only MultiButtons are checked for their index; plain buttons carry -1 in the data, and
        // that value is never compared.
        if (auto *multi = qobject_cast<MultiButtons *>(buttons[button]))
            QCOMPARE(multi->getCurButtonIndex(), index);
        // Button clicks must never post a slider change.
        QCOMPARE(log.count(Notify::DoSliderChangedNotification), 0);
    }

    void playButtonFollowsTheController()
    {
        PlayControlView bar(kFrame);
        bar.show();
        // The controller shows pause while it plays: the next click pauses.
        bar.poPlayBtn()->setButtonIndex(1);
        QTest::mouseClick(bar.poPlayBtn(), Qt::LeftButton);
        bar.poPlayBtn()->resetButtonState();
        QTest::mouseClick(bar.poPlayBtn(), Qt::LeftButton);
        // The id posted depends on the index shown at click time. Index 1 posts 2 (pause), and
        // after resetButtonState the same button posts 1 (play).
        QCOMPARE(buttonIds(log), QList<int>({ 2, 1 }));
    }

    void disabledControlsPostNothing()
    {
        PlayControlView bar(kFrame);
        bar.show();
        for (SkinButton *button :
             { static_cast<SkinButton *>(bar.poPrevBtn()), static_cast<SkinButton *>(bar.poNextBtn()),
               static_cast<SkinButton *>(bar.poPlayBtn()), static_cast<SkinButton *>(bar.poSpeedBtn()),
               static_cast<SkinButton *>(bar.poVolumeBtn()), static_cast<SkinButton *>(bar.poFullScreenBtn()) }) {
            // Each button is disabled before it is clicked, so the click lands on a disabled
            // control.
            button->setEnabled(false);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        bar.poTimeSlider()->setEnabled(false);
        bar.poVolumeSlider()->setEnabled(false);
        QTest::mouseClick(bar.poTimeSlider(), Qt::LeftButton, {}, QPoint(200, 22));
        QTest::mouseClick(bar.poVolumeSlider(), Qt::LeftButton, {}, QPoint(60, 22));
        // posts covers both recorded names, so nothing at all may be sent. The play index staying
        // at 0 shows that the disabled click did not toggle it.
        QCOMPARE(log.posts.size(), 0);
        QCOMPARE(bar.poPlayBtn()->getCurButtonIndex(), 0);
    }

    void sliders()
    {
        clearStoredVolume();
        PlayControlView bar(kFrame);
        bar.show();
        bar.poTimeSlider()->setRange(0, 100);
        // x 1 is at the start of the 70-wide volume track and maps to 0. x 259 is the last pixel
        // of the 260-wide time track and maps to the maximum, 100.
        QTest::mouseClick(bar.poVolumeSlider(), Qt::LeftButton, {}, QPoint(1, 22));
        QTest::mouseClick(bar.poTimeSlider(), Qt::LeftButton, {}, QPoint(259, 22));
        const QList<Notification> posts = log.named(Notify::DoSliderChangedNotification);
        QCOMPARE(posts.size(), 2);
        // Posts arrive in click order. The sender is named by kSliderType in userInfo, and the new
        // value is the notification object.
        QCOMPARE(posts[0].userInfo.value(Notify::kSliderType).toString(), QStringLiteral("volume"));
        QCOMPARE(posts[0].object.toInt(), int(bar.poVolumeSlider()->getCurrentValue()));
        QCOMPARE(posts[0].object.toInt(), 0);
        QCOMPARE(posts[1].userInfo.value(Notify::kSliderType).toString(), QStringLiteral("time"));
        QCOMPARE(posts[1].object.toInt(), 100);

        // A slider of another panel, and one of another bar.
        QWidget other;
        other.resize(300, 44);
        auto *foreign = new Slider(&other);
        foreign->setGeometry(0, 0, 260, 44);
        foreign->loadBitmaps("track_bar_full.png", "track_bar_bg.png", "volume_button.png");
        foreign->setRange(0, 10);
        // This slider's real parent is some other string, so no play bar forwards its changes. A
        // second bar's own volume slider still posts once.
        foreign->setRealParent(QStringLiteral("another panel"));
        other.show();
        PlayControlView secondBar(kFrame);
        secondBar.show();
        // Cleared so that only the two clicks below are counted.
        log.clear();
        QTest::mouseClick(foreign, Qt::LeftButton, {}, QPoint(200, 22));
        QCOMPARE(log.count(Notify::DoSliderChangedNotification), 0);
        QTest::mouseClick(secondBar.poVolumeSlider(), Qt::LeftButton, {}, QPoint(1, 22));
        QCOMPARE(log.count(Notify::DoSliderChangedNotification), 1);
    }

    void storedVolume_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("volume");
        // An absent setting gives 8, and stored values are clamped to 0..10: 50 becomes 10 and -4
        // becomes 0.
        QTest::addRow("absent") << QVariant() << 8;
        QTest::addRow("3") << QVariant(3) << 3;
        QTest::addRow("50") << QVariant(50) << 10;
        QTest::addRow("-4") << QVariant(-4) << 0;
    }

    void storedVolume()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, volume);
        clearStoredVolume();
        if (stored.isValid())
            pmSetSettingInt(QStringLiteral("Volume"), stored.toInt());
        PlayControlView bar(kFrame);
        QCOMPARE(bar.volume(), volume);
        QCOMPARE(int(bar.poVolumeSlider()->getCurrentValue()), volume);
        // Removed again so later tests do not inherit this row's volume.
        clearStoredVolume();
    }

    void timeTexts_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::addRow("0") << 0 << "00:00";
        QTest::addRow("65") << 65 << "01:05";
        QTest::addRow("120") << 120 << "02:00";
        QTest::addRow("3599") << 3599 << "59:59";
        // Only minutes and seconds are shown, so hours drop out: 3725 s is 1 h 2 min 5 s and
        // prints as 02:05. Negative input prints as zero.
        QTest::addRow("3725, hours not shown") << 3725 << "02:05";
        QTest::addRow("negative") << -5 << "00:00";
    }

    void timeTexts()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(PlayControlView::formatTime(seconds), text);
    }

    void setPlayTimeRedrawsOnlyWhatChanged()
    {
        PlayControlView bar(QRect(0, 0, 980, 44));
        bar.relayoutContents(980, 44);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        PaintRegions paints;
        bar.installEventFilter(&paints);
        // The exposure paints are drained and then discarded, so only paints caused by SetPlayTime
        // are recorded.
        QCoreApplication::processEvents();
        paints.regions.clear();

        // At 980 the slider is at 676, so the play box starts at 631 (676 − 45) and the remain box
        // at 937 (676 + 261).
        const QRegion both = QRegion(QRect(631, 0, 44, 44)) + QRegion(QRect(937, 0, 44, 44));
        bar.SetPlayTime(65, 120, true);
        QTRY_VERIFY(!paints.regions.isEmpty());
        QRegion painted;
        for (const QRegion &r : paints.regions)
            painted += r;
        // Intersecting with the bar's rect drops the remain box's column past 979.
        QCOMPARE(painted, both & bar.rect());
        QCOMPARE(bar.playTime(), 65);
        QCOMPARE(bar.remainTime(), 120);

        paints.regions.clear();
        // Repeating the same values with true, then changing a value with false, must request no
        // paint, yet the new play time (66) is still stored.
        bar.SetPlayTime(65, 120, true);
        bar.SetPlayTime(66, 120, false);
        QCoreApplication::processEvents();
        QVERIFY(paints.regions.isEmpty());
        QCOMPARE(bar.playTime(), 66);

        bar.SetPlayTime(66, 0, true);
        QTRY_VERIFY(!paints.regions.isEmpty());
        // Only the remaining time changed, so the last paint is the remain box clipped to 43
        // columns.
        QCOMPARE(paints.regions.last(), QRegion(QRect(937, 0, 43, 44)));
    }

    void skinAndLanguageChange()
    {
        PlayControlView bar(kFrame);
        bar.show();
        // The controls are put in non-default states first, so the test can check that the skin
        // reload and the language change keep them.
        QTest::mouseClick(bar.poPlayBtn(), Qt::LeftButton);  // pause shown
        QTest::mouseClick(bar.poSpeedBtn(), Qt::LeftButton); // 1.5
        QTest::mouseClick(bar.poSpeedBtn(), Qt::LeftButton); // 2
        QTest::mouseClick(bar.poVolumeBtn(), Qt::LeftButton);
        bar.poTimeSlider()->setRange(0, 300);
        bar.poTimeSlider()->setCurrentValue(120);
        bar.poTimeSlider()->setEventMarkPos(60);
        bar.SetPlayTime(120, 300, true);

        TestSkin second;
        QVERIFY(installPanelSkin(second, 1));
        bar.loadSkinBitmap();
        // Each colour is read at (5, 5) and compared with the second skin's image for the state
        // shown: pause, the speed image for index 2, and volume off.
        QCOMPARE(pixelAt(bar.poPrevBtn(), QPoint(5, 5)), panelImageColor("button_previous.png", 1));
        QCOMPARE(pixelAt(bar.poPlayBtn(), QPoint(5, 5)), panelImageColor("button_pause.png", 1));
        QCOMPARE(pixelAt(bar.poSpeedBtn(), QPoint(5, 5)), panelImageColor("button_playback2.png", 1));
        QCOMPARE(pixelAt(bar.poVolumeBtn(), QPoint(5, 5)), panelImageColor("icon_volume_off.png", 1));
        QCOMPARE(pixelAt(&bar, QPoint(345, 2)), panelImageColor("playbar_background.png", 1));
        // The play button shows pause, so its tooltip is the pause text.
        QCOMPARE(bar.poPlayBtn()->toolTip(), pmLoadString("IDS_PAUSE"));

        AppSettings::saveLanguageId(7);
        bar.changeLanguage();
        QCOMPARE(bar.poPrevBtn()->toolTip(), pmLoadStringFromTable("French", "IDS_PRE_VIDEO"));
        QCOMPARE(bar.poPlayBtn()->toolTip(), pmLoadStringFromTable("French", "IDS_PAUSE"));
        QCOMPARE(bar.poSpeedBtn()->toolTip(), pmLoadStringFromTable("French", "IDS_PLAY_SPEED"));
        // The texts the buttons switch to later are French too.
        QTest::mouseClick(bar.poFullScreenBtn(), Qt::LeftButton);
        // The full screen and play clicks switch the tooltips to their other texts, and those must
        // come from the French table too.
        QCOMPARE(bar.poFullScreenBtn()->toolTip(), pmLoadStringFromTable("French", "IDS_NORMAL_SCREEN"));
        QTest::mouseClick(bar.poPlayBtn(), Qt::LeftButton);
        QCOMPARE(bar.poPlayBtn()->toolTip(), pmLoadStringFromTable("French", "IDS_PLAY"));

        // The speed and volume indexes, the slider position, the event mark and the play time all
        // survive both changes.
        QCOMPARE(bar.poSpeedBtn()->getCurButtonIndex(), 2);
        QCOMPARE(bar.poVolumeBtn()->getCurButtonIndex(), 1);
        QCOMPARE(int(bar.poTimeSlider()->getCurrentValue()), 120);
        QVERIFY(bar.poTimeSlider()->getEventMarkPos() >= 0);
        QCOMPARE(bar.playTime(), 120);
        // Restores English and skin 0 for the tests that follow.
        AppSettings::saveLanguageId(0);
        QVERIFY(installPanelSkin(skin, 0));
    }
};

VELOMO_PANEL_TEST_MAIN(TestPlayControlView)

#include "tst_playcontrolview.moc"
