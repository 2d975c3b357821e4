// The folder watch with the real window and panels, offscreen, on a
// temporary card: recordings deleted before and while they play, the card
// pulled out, a file added, and changes made while a modal dialog, a menu
// or the waiting window is up.
#include "ByteWriter.h"
#include "ControllerHarness.h"
#include "MainWindowTestKit.h"
#include "TestCard.h"

#include "WaitingWindow/SpinningIndicator.h"
#include "WaitingWindow/WaitingWindow.h"
#include "WaitingWindow/WaitingWindowController.h"
#include "app/AppDelegate.h"
#include "app/MainWindow.h"
#include "controls/FileListBox.h"
#include "controls/MultiButtons.h"
#include "monitor/FolderMonitor.h"
#include "panels/FileListView.h"
#include "panels/PlayControlView.h"
#include "player/VideoPlayerView.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

constexpr int kTimeout = 20000;
const QDate kDay(2025, 9, 14);

// FILE0001.MP4 (12 s) and FILE0002.MP4 (3 s) in `folder` on the card.
bool fillCard(TestCard &card, const QString &folder = QString())
{
    return !card.addRecording(folder + "FILE0001.MP4", TestCard::video("long.mp4"), TestCard::at(kDay)).isEmpty()
        && !card.addRecording(folder + "FILE0002.MP4", TestCard::video("h264.mp4"), TestCard::at(kDay, 60)).isEmpty();
}

} // namespace

class TestAppDelegateMonitor : public QObject {
    Q_OBJECT

    std::unique_ptr<ControllerHarness> h;

    AppDelegate *app() const { return h->app(); }
    MainWindow *window() const { return h->window(); }
    int listCount() const { return window()->fileListView()->fileListBox()->getCount(); }

    // Nothing loaded, nothing playing, the play face shown.
    void verifyUnloaded()
    {
        QVERIFY(!h->front());
        QVERIFY(!h->rear());
        QCOMPARE(app()->getCurPlayIndex(), -1);
        QCOMPARE(window()->fileListView()->getPlayMark(), -1);
        QCOMPARE(window()->playbarView()->poPlayBtn()->getCurButtonIndex(), 0);
    }

private Q_SLOTS:
    void init() { h = std::make_unique<ControllerHarness>(); }
    void cleanup() { h.reset(); }

    // Video files the scan leaves out are told once, quietly, after the scan;
    // a scan that leaves nothing out says nothing.
    void leftOutFilesAreTold()
    {
        TestCard card;
        QVERIFY(fillCard(card, QStringLiteral("DCIM/")));
        QVERIFY(
            !card.addRecording("DCIM/FILE0003.MP4", TestCard::video("audio_first.mp4"), TestCard::at(kDay)).isEmpty());
        QFile source(TestCard::video("h264.mp4"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // Cut off before its index, as by a power loss; and cut at 3000 bytes.
        const QByteArray video = source.readAll();
        QVERIFY(writeFileBytes(card.root() + "/DCIM/FILE0004.MP4", video.left(20000)));
        QVERIFY(writeFileBytes(card.root() + "/DCIM/FILE0005.MP4", video.left(3000)));
        h->launch(card.root());
        QCOMPARE(listCount(), 2);
        auto *notice = window()->findChild<QLabel *>(QStringLiteral("scanNotice"));
        QVERIFY(notice);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("3 video files could not be read: 2 damaged, 1 unsupported"));
        QCOMPARE(h->log().count(QStringLiteral("left out")), 3);
        QVERIFY(notice->geometry().bottom() <= window()->contentView()->height());

        TestCard clean;
        QVERIFY(fillCard(clean, QStringLiteral("DCIM/")));
        app()->buildVideoLibrary(clean.root());
        QVERIFY(!notice->isVisible());
    }

    // The file went before the user picked it: the list loses it at once.
    void deletedThenDoubleClicked()
    {
        TestCard card;
        QVERIFY(fillCard(card, QStringLiteral("DCIM/")));
        h->launch(card.root());
        QCOMPARE(listCount(), 2);
        QVERIFY(card.remove("DCIM/FILE0002.MP4"));
        h->doubleClickRow(1);
        QCOMPARE(app()->playlist().size(), 1);
        QCOMPARE(listCount(), 1);
        verifyUnloaded();
    }

    void deletedWhilePlaying_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("library folder") << QString();
        QTest::newRow("camera sub-folder") << QStringLiteral("DCIM/100F/");
    }

    // The playing file is deleted from the library folder or from a folder
    // below it where the camera writes.
    void deletedWhilePlaying()
    {
        QFETCH(QString, folder);
        TestCard card;
        QVERIFY(fillCard(card, folder));
        h->launch(card.root());
        h->doubleClickRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(h->playing(), kTimeout);
        QVERIFY(card.remove(folder + "FILE0001.MP4"));
        QTRY_COMPARE_WITH_TIMEOUT(app()->playlist().size(), 1, kTimeout);
        QCOMPARE(app()->getState(), 0);
        QCOMPARE(listCount(), 1);
        verifyUnloaded();
        QVERIFY(h->log().contains("Folder is removed or rename - " + QDir::cleanPath(card.root() + '/' + folder)));
    }

    // The waiting window keeps turning while the check looks at the files:
    // the work is held until the window has drawn three more frames.
    void waitingWindowTurnsDuringTheCheck()
    {
        TestCard card;
        QVERIFY(fillCard(card));
        h->launch(card.root());
        std::atomic<int> framesDuringWork { -1 };
        app()->setFolderCheckProbe([&] {
            WaitingWindowController *waiting = pmCurrentWaitingWindow();
            if (!waiting)
                return;
            const int before = waiting->turboFan()->paintCount();
            framesDuringWork = 0;
            const QDeadlineTimer deadline(kTimeout);
            while (framesDuringWork < 3 && !deadline.hasExpired()) {
                std::this_thread::yield();
                framesDuringWork = waiting->turboFan()->paintCount() - before;
            }
        });
        QVERIFY(card.remove("FILE0002.MP4"));
        QTRY_COMPARE_WITH_TIMEOUT(app()->playlist().size(), 1, kTimeout);
        app()->setFolderCheckProbe({});
        QVERIFY2(framesDuringWork >= 3, qPrintable(QString::number(framesDuringWork)));
        QVERIFY(!pmIsWaitShown());
        QCOMPARE(listCount(), 1);
    }

    // The card is the library folder and a mounted volume; pulling it out
    // empties the list and unloads the player; another folder then plays.
    void cardPulled()
    {
        TestCard card;
        QVERIFY(fillCard(card, QStringLiteral("DCIM/")));
        auto mounts = std::make_shared<QStringList>(QStringList { QStringLiteral("/"), card.root() });
        h->launch(card.root(), [mounts] { return *mounts; });
        // The card is its own mount point: watched once, with its folder.
        QCOMPARE(app()->folderMonitor()->watchedPaths(), (QStringList { card.root(), card.root() + "/DCIM" }));
        h->doubleClickRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(h->playing(), kTimeout);

        mounts->removeAll(card.root());
        QVERIFY(card.remove(QString()));
        QTRY_COMPARE_WITH_TIMEOUT(app()->playlist().size(), 0, kTimeout);
        QCOMPARE(listCount(), 0);
        verifyUnloaded();
        QVERIFY(!window()->playbarView()->poPlayBtn()->isEnabled());
        // The calendar marks no day of the card any more.
        QVERIFY(!app()->isMediaExistByDate(kDay.year(), kDay.month(), kDay.day()));
        QVERIFY(h->log().contains("Folder is removed or unmounted - " + card.root()));
        QVERIFY(h->saveShot(QStringLiteral("appdelegate_card_pulled")));

        TestCard other;
        QVERIFY(fillCard(other));
        app()->onButtonBrowse();
        auto *dialog = window()->findChild<QFileDialog *>(QStringLiteral("browseFolderDialog"));
        QVERIFY(dialog);
        dialog->setDirectory(other.root());
        dialog->selectFile(other.root());
        static_cast<QDialog *>(dialog)->accept();
        QCOMPARE(app()->folderMonitor()->watchedPaths(), QStringList { other.root() });
        QCOMPARE(listCount(), 2);
        h->doubleClickRow(1);
        QTRY_VERIFY_WITH_TIMEOUT(h->playing(), kTimeout);
    }

    // A new file changes nothing until the folder is chosen again.
    void fileAdded()
    {
        TestCard card;
        QVERIFY(fillCard(card));
        h->launch(card.root());
        h->doubleClickRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(h->playing(), kTimeout);
        QVERIFY(!card.addRecording("FILE0003.MP4", TestCard::video("h264.mp4"), TestCard::at(kDay, 120)).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(h->log().contains("flags = 0x0"), kTimeout);
        QCOMPARE(app()->playlist().size(), 2);
        QCOMPARE(app()->getCurPlayIndex(), 0);
        QCOMPARE(app()->getState(), int(VideoPlayerView::StatePlaying));
        QVERIFY(!h->log().contains("OnMonitorFolder"));
    }

    void heldWhileOpen_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("modal dialog") << QStringLiteral("dialog");
        QTest::newRow("menu") << QStringLiteral("menu");
        QTest::newRow("waiting window") << QStringLiteral("wait");
    }

    // A file deleted while a modal dialog, a menu or the waiting window is
    // up: nothing happens meanwhile; the check runs once it has closed.
    void heldWhileOpen()
    {
        QFETCH(QString, what);
        TestCard card;
        QVERIFY(fillCard(card));
        h->launch(card.root());
        h->doubleClickRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(h->playing(), kTimeout);

        QMessageBox box(QMessageBox::Information, QStringLiteral("Velomo"), QStringLiteral("Open"), QMessageBox::Ok,
                        window());
        QMenu menu(window());
        menu.addAction(QStringLiteral("Item"));
        if (what == "dialog") {
            box.setWindowModality(Qt::ApplicationModal);
            box.show();
        } else if (what == "menu") {
            menu.popup(window()->geometry().center());
        } else {
            pmStartWait();
        }

        QVERIFY(card.remove("FILE0002.MP4"));
        QTRY_VERIFY_WITH_TIMEOUT(app()->folderMonitor()->isCheckPending(), kTimeout);
        QCOMPARE(app()->playlist().size(), 2);
        QCOMPARE(app()->getCurPlayIndex(), 0);
        QVERIFY(h->front());

        if (what == "dialog")
            box.close();
        else if (what == "menu")
            menu.hide();
        else
            pmEndWait();
        QTRY_COMPARE_WITH_TIMEOUT(app()->playlist().size(), 1, kTimeout);
        verifyUnloaded();
    }
};

int main(int argc, char *argv[])
{
    return runWindowTest<TestAppDelegateMonitor>(argc, argv);
}

#include "tst_appdelegate_monitor.moc"
