// Two cameras with the real window and panels, offscreen, on a temporary
// card: the pair mode, a pair played together with the selected file large,
// stepping by pairs, and a pair whose front file vanished.
#include "ControllerHarness.h"
#include "MainWindowTestKit.h"
#include "TestCard.h"

#include "app/AppDelegate.h"
#include "app/MainWindow.h"
#include "controls/BitmapButton.h"
#include "panels/FileListView.h"
#include "panels/ToolbarView.h"
#include "player/VideoPlayerView.h"

#include <QApplication>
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
        } steps[] = { { true, 3, 2 }, { true, 4, 5 }, { true, 0, 1 }, { false, 4, 5 }, { false, 3, 2 }, { false, 0, 1 } };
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
