// Two cameras with the real window and panels, offscreen, on a temporary
// card: the pair mode, a pair played together with the selected file large,
// stepping by pairs, and a pair whose front file vanished.
#include "ControllerHarness.h"
#include "MainWindowTestKit.h"
#include "TestCard.h"

#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "app/AppDelegate.h"
#include "app/MainLayout.h"
#include "app/MainWindow.h"
#include "controls/BitmapButton.h"
#include "controls/Slider.h"
#include "panels/CalendarView.h"
#include "panels/FileListView.h"
#include "panels/PlayControlView.h"
#include "panels/ToolbarView.h"
#include "player/VideoPlayerView.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

constexpr int kTimeout = 20000;
const QDate kDay(2025, 8, 2);

// Three moments of a two-lens camera; in the second the rear file carries
// the earlier time, so it sorts before its front file:
//   0 FILE0001F  1 FILE0001R  2 FILE0002R  3 FILE0002F  4 FILE0003F  5 FILE0003R
struct Moment {
    int number;
    int frontSecond;
    int rearSecond;
};
const Moment kMoments[] = { { 1, 0, 1 }, { 2, 61, 60 }, { 3, 120, 121 } };

// The front files play 12 s, so that none ends while a step is checked.
bool fillCard(TestCard &card, const QString &frontFolder, const QString &rearFolder)
{
    for (const Moment &m : kMoments) {
        const QString name = QStringLiteral("FILE%1%2.MP4").arg(m.number, 4, 10, QLatin1Char('0'));
        if (card.addRecording(frontFolder + name.arg(QLatin1Char('F')), TestCard::video("long.mp4"),
                              TestCard::at(kDay, m.frontSecond), 12)
                .isEmpty()
            || card.addRecording(rearFolder + name.arg(QLatin1Char('R')), TestCard::video("pair/FILE0001R.MP4"),
                                 TestCard::at(kDay, m.rearSecond))
                   .isEmpty())
            return false;
    }
    return true;
}

// Writes bytes no player can open over a recording the scan has accepted.
bool spoil(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(QByteArray(4096, 'x')) == 4096;
}

} // namespace

class TestAppDelegateDual : public QObject {
    Q_OBJECT

    std::unique_ptr<ControllerHarness> h;

    AppDelegate *app() const { return h->app(); }
    MainWindow *window() const { return h->window(); }

    // The pair loaded: the front file at `front`, its partner at `rear`,
    // both playing; the rear muted, the front not.
    void verifyPair(int front, int rear)
    {
        QTRY_VERIFY_WITH_TIMEOUT(h->playing() && h->rear() && !h->rear()->pictureFrame().isEmpty(), kTimeout);
        QCOMPARE(app()->getCurPlayIndex(), front);
        QCOMPARE(app()->curPlayIndex2(), rear);
        QVERIFY(app()->has2Videos());
        QTRY_COMPARE_WITH_TIMEOUT(h->rear()->getState(), int(VideoPlayerView::StatePlaying), kTimeout);
        QVERIFY(h->rear()->isMuted());
        QVERIFY(!h->front()->isMuted());
    }

    // Which area is the large one.
    bool rearIsLarge() const { return window()->playerView2()->width() > window()->playerView()->width(); }
    Slider *timeSlider() const { return window()->playbarView()->poTimeSlider(); }

private Q_SLOTS:
    void init() { h = std::make_unique<ControllerHarness>(); }
    void cleanup() { h.reset(); }

    void pairs_data()
    {
        QTest::addColumn<QString>("frontFolder");
        QTest::addColumn<QString>("rearFolder");
        QTest::newRow("one folder") << QStringLiteral("DCIM/MOVIE/") << QStringLiteral("DCIM/MOVIE/");
        QTest::newRow("100F and 100R") << QStringLiteral("DCIM/100F/") << QStringLiteral("DCIM/100R/");
    }

    // Double-clicking a rear file plays the pair with the rear file large;
    // next and previous go pair by pair, the rear-first pair included, and
    // wrap; the end of the last pair stops.
    void pairs()
    {
        QFETCH(QString, frontFolder);
        QFETCH(QString, rearFolder);
        TestCard card;
        QVERIFY(fillCard(card, frontFolder, rearFolder));
        h->launch(card.root());
        QCOMPARE(app()->playlist().size(), 6);
        QVERIFY(app()->isDualCameraMode());
        QVERIFY(window()->isDualCameraMode());
        QVERIFY(window()->playerView2()->isVisible());
        QVERIFY(window()->toolbarView()->oWindowSwitchBtn()->isVisible());

        h->doubleClickRow(1);
        verifyPair(0, 1);
        QVERIFY(app()->isSwitchVideo());
        QVERIFY(rearIsLarge());
        QCOMPARE(window()->fileListView()->getPlayMark(), 1);
        if (QTest::currentDataTag() == QLatin1String("one folder"))
            QVERIFY(h->saveShot(QStringLiteral("appdelegate_pair_rear_large")));

        // The switch button puts the front file back into the large area.
        QTest::mouseClick(window()->toolbarView()->oWindowSwitchBtn(), Qt::LeftButton);
        QVERIFY(!app()->isSwitchVideo());
        QVERIFY(!rearIsLarge());

        const struct {
            bool next;
            int front, rear;
        } steps[] = {
            { true, 3, 2 }, { true, 4, 5 }, { true, 0, 1 }, { false, 4, 5 }, { false, 3, 2 }, { false, 0, 1 }
        };
        for (const auto &step : steps) {
            if (step.next)
                app()->onButtonNext(true);
            else
                app()->onButtonPrev();
            verifyPair(step.front, step.rear);
            QVERIFY(!rearIsLarge());
        }

        app()->dblClickFile(4);
        verifyPair(4, 5);
        app()->movieDidEnd();
        QCOMPARE(app()->getCurPlayIndex(), 4);
        QCOMPARE(app()->getState(), int(VideoPlayerView::StatePaused));
    }

    void mapFullScreenLeavesLargeAreaShown_data()
    {
        QTest::addColumn<bool>("rebuild");
        QTest::newRow("next pair") << false;
        QTest::newRow("list rebuilt") << true;
    }

    // In map full screen with the rear file large, the next pair (or a
    // rebuilt list) puts the front area back as the large one; leaving map
    // full screen shows it with its picture.
    void mapFullScreenLeavesLargeAreaShown()
    {
        QFETCH(bool, rebuild);
        TestCard card;
        QVERIFY(fillCard(card, "DCIM/MOVIE/", "DCIM/MOVIE/"));
        h->launch(card.root());
        h->doubleClickRow(1);
        verifyPair(0, 1);
        QVERIFY(app()->isSwitchVideo());
        app()->onButtonMapFullScreen();
        QCOMPARE(window()->screenMode(), int(kScreenMapFull));
        if (rebuild) {
            app()->rebuildPlaylist();
        } else {
            app()->onButtonNext(true);
            verifyPair(3, 2);
        }
        QVERIFY(!app()->isSwitchVideo());
        // A recording without a track leaves map full screen by itself.
        if (window()->screenMode() == kScreenMapFull)
            app()->onButtonMapFullScreen();
        QCOMPARE(window()->screenMode(), int(kScreenNormal));
        QVERIFY(window()->playerView()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(window()->playerView()->width() > window()->playerView2()->width(), kTimeout);
        if (!rebuild)
            QVERIFY(h->saveShot(QStringLiteral("appdelegate_pair_after_map_full_screen")));
    }

    // A rear file that cannot be opened: the front plays alone in the large
    // area, the switch button is off and the log says why; the next pair
    // plays both again.
    void rearFailsToOpen()
    {
        TestCard card;
        QVERIFY(fillCard(card, "DCIM/MOVIE/", "DCIM/MOVIE/"));
        h->launch(card.root());
        QVERIFY(spoil(card.path("DCIM/MOVIE/FILE0001R.MP4")));
        h->doubleClickRow(1);
        QTRY_VERIFY_WITH_TIMEOUT(h->log().contains("cannot play video 2"), kTimeout);
        QVERIFY(!h->rear());
        QVERIFY(!app()->has2Videos());
        QCOMPARE(app()->curPlayIndex2(), -1);
        QVERIFY(!app()->isSwitchVideo());
        QVERIFY(!rearIsLarge());
        QVERIFY(!window()->toolbarView()->oWindowSwitchBtn()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(h->playing(), kTimeout);

        app()->onButtonNext(true);
        verifyPair(3, 2);
        QVERIFY(window()->toolbarView()->oWindowSwitchBtn()->isEnabled());
    }

    void singlePairSteps_data()
    {
        QTest::addColumn<bool>("next");
        QTest::addColumn<bool>("paused");
        QTest::newRow("next, playing") << true << false;
        QTest::newRow("next, paused") << true << true;
        QTest::newRow("previous, playing") << false << false;
        QTest::newRow("previous, paused") << false << true;
    }

    // With a single pair in the list, next and previous play it again from
    // its start: playback goes on, and the slider, the time text and the
    // picture all start again at 0.
    void singlePairSteps()
    {
        QFETCH(bool, next);
        QFETCH(bool, paused);
        TestCard card;
        QVERIFY(
            !card.addRecording("DCIM/FILE0001F.MP4", TestCard::video("long.mp4"), TestCard::at(kDay), 12).isEmpty());
        QVERIFY(!card.addRecording("DCIM/FILE0001R.MP4", TestCard::video("pair/FILE0001R.MP4"), TestCard::at(kDay, 1))
                     .isEmpty());
        h->launch(card.root());
        h->doubleClickRow(0);
        verifyPair(0, 1);
        NotificationCenter::defaultCenter().post(Notify::DoSliderChangedNotification, 5,
                                                 { { Notify::kSliderType, Notify::kSliderTypeTime } });
        if (paused)
            app()->onButtonPause();
        QCOMPARE(window()->playbarView()->playTime(), 5);

        if (next)
            app()->onButtonNext(true);
        else
            app()->onButtonPrev();
        QCOMPARE(int(timeSlider()->getCurrentValue()), 0);
        QCOMPARE(window()->playbarView()->playTime(), 0);
        verifyPair(0, 1);
        QVERIFY(h->front()->getitemTime() < 5);
    }

    // A pause shows one moment: the time text, the slider and the telemetry
    // belong to the front picture shown, and the rear picture (what a
    // snapshot or a print takes) is of the same moment.
    void pauseShowsOneMoment()
    {
        TestCard card;
        QVERIFY(fillCard(card, "DCIM/MOVIE/", "DCIM/MOVIE/"));
        h->launch(card.root());
        h->doubleClickRow(0);
        verifyPair(0, 1);
        QTRY_VERIFY_WITH_TIMEOUT(h->front()->getitemTime() > 1.2, kTimeout);
        app()->onButtonPause();
        const double shown = h->front()->getitemTime();
        QCOMPARE(app()->selectedMovieCurrentTime(), shown);
        QCOMPARE(window()->playbarView()->playTime(), int(shown));
        QCOMPARE(int(timeSlider()->getCurrentValue()), int(shown));
        QTRY_VERIFY_WITH_TIMEOUT(!app()->getCurrentImage2().isNull(), kTimeout);
        QVERIFY(qAbs(h->rear()->currentFrameTime() - h->front()->currentFrameTime()) <= 0.15);
    }

    // The pair mode follows the library, not the day shown: a day without a
    // pair keeps the second area, so the right-hand column does not move.
    void modeFollowsLibrary()
    {
        TestCard card;
        QVERIFY(fillCard(card, "DCIM/MOVIE/", "DCIM/MOVIE/"));
        const QDate later = kDay.addDays(1);
        QVERIFY(
            !card.addRecording("DCIM/MOVIE/FILE0009.MP4", TestCard::video("h264.mp4"), TestCard::at(later)).isEmpty());
        h->launch(card.root());
        QCOMPARE(app()->playlist().size(), 1);
        QVERIFY(app()->isDualCameraMode());
        QVERIFY(window()->playerView2()->isVisible());
        const QRect list = window()->fileListView()->geometry();
        const QRect calendar = window()->calendarView()->geometry();

        window()->calendarView()->SetActivateDay(kDay.year(), kDay.month(), kDay.day());
        NotificationCenter::defaultCenter().post(Notify::CalendarSelChangedNotification);
        QCOMPARE(app()->playlist().size(), 6);
        QVERIFY(app()->isDualCameraMode());
        QCOMPARE(window()->fileListView()->geometry(), list);
        QCOMPARE(window()->calendarView()->geometry(), calendar);

        // A single file of the day plays alone.
        window()->calendarView()->SetActivateDay(later.year(), later.month(), later.day());
        NotificationCenter::defaultCenter().post(Notify::CalendarSelChangedNotification);
        h->doubleClickRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(h->playing(), kTimeout);
        QVERIFY(!h->rear());
    }

    // Without a pair the second area and the switch button stay hidden.
    void singleFrontFile()
    {
        TestCard card;
        QVERIFY(!card.addRecording("DCIM/FILE0001F.MP4", TestCard::video("h264.mp4"), TestCard::at(kDay)).isEmpty());
        QVERIFY(!card.addRecording("DCIM/FILE0002.MP4", TestCard::video("h264.mp4"), TestCard::at(kDay, 60)).isEmpty());
        h->launch(card.root());
        QVERIFY(!app()->isDualCameraMode());
        QVERIFY(!window()->playerView2()->isVisible());
        QVERIFY(!window()->toolbarView()->oWindowSwitchBtn()->isVisible());
        h->doubleClickRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(h->playing(), kTimeout);
        QVERIFY(!h->rear());
    }

    // The front file of the clicked rear file's pair is gone (in sibling
    // folders the partner's path is expected whether or not it exists): the
    // list is rebuilt without it, and nothing of the new list is loaded in
    // either area.
    void vanishedFrontFileLoadsNothing()
    {
        TestCard card;
        QVERIFY(fillCard(card, "DCIM/100F/", "DCIM/100R/"));
        h->launch(card.root());
        QVERIFY(card.remove("DCIM/100F/FILE0001F.MP4"));
        h->doubleClickRow(1);
        QCOMPARE(app()->playlist().size(), 5);
        QVERIFY(!h->front());
        QVERIFY(!h->rear());
        QCOMPARE(app()->getCurPlayIndex(), -1);
        QCOMPARE(window()->fileListView()->getPlayMark(), -1);
    }
};

int main(int argc, char *argv[])
{
    return runWindowTest<TestAppDelegateDual>(argc, argv);
}

#include "tst_appdelegate_dual.moc"
