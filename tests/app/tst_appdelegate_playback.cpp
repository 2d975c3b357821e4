// The controller with the real window and panels, offscreen, on a temporary
// card: start-up, selecting a recording, and playback control.
#include "ControllerHarness.h"
#include "LocalHttpServer.h"
#include "MainWindowTestKit.h"
#include "TestCard.h"
#include "TestSettings.h"

#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmLog.h"
#include "Utility/pmSettings.h"
#include "app/AppDelegate.h"
#include "app/MainWindow.h"
#include "controls/BitmapButton.h"
#include "controls/FileListBox.h"
#include "controls/MultiButtons.h"
#include "controls/Slider.h"
#include "map/GSensorView.h"
#include "map/MapView.h"
#include "monitor/FolderMonitor.h"
#include "monitor/SleepWatcher.h"
#include "panels/CalendarView.h"
#include "panels/FileListView.h"
#include "panels/PanelSizes.h"
#include "panels/PlayControlView.h"
#include "panels/ToolbarView.h"
#include "player/VideoPlayerView.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLockFile>
#include <QSemaphore>
#include <QSettings>
#include <QTest>

#include <memory>
#include <thread>

namespace {

constexpr int kTimeout = 15000;
const QDate kOlderDay(2024, 5, 16);
const QDate kNewestDay(2024, 5, 17);

QDateTime at(const QDate &day, int hour, int minute)
{
    return QDateTime(day, QTime(hour, minute));
}

void post(const QString &name, const QVariant &object, const QVariantMap &userInfo = {})
{
    NotificationCenter::defaultCenter().post(name, object, userInfo);
}

void pressPlayBar(int button)
{
    post(Notify::PlayBarButtonClickedNotification, button);
}

void moveSlider(const QString &type, int value)
{
    post(Notify::DoSliderChangedNotification, value, { { Notify::kSliderType, type } });
}

} // namespace

class TestAppDelegatePlayback : public QObject {
    Q_OBJECT

    TestCard m_card;
    std::unique_ptr<LocalHttpServer> m_site;
    std::unique_ptr<ControllerHarness> m_h;

    MainWindow *window() const { return m_h->window(); }
    AppDelegate *app() const { return m_h->app(); }
    VideoPlayerView *front() const { return m_h->front(); }
    PlayControlView *playbar() const { return window()->playbarView(); }
    Slider *timeSlider() const { return playbar()->poTimeSlider(); }
    int playFace() const { return playbar()->poPlayBtn()->getCurButtonIndex(); }

    bool outputEnabled() const
    {
        return window()->toolbarView()->oPrintBtn()->isEnabled() && window()->toolbarView()->oCaptureBtn()->isEnabled();
    }

    // What is left of a recording on the panels (samples, event mark,
    // G-sensor graph, track, position, snapshot or print); empty for none.
    QString recordingDataLeft() const
    {
        QStringList left;
        if (app()->gpsList()->GetDataCount() != 0)
            left << QStringLiteral("samples");
        if (timeSlider()->getEventMarkPos() != -1)
            left << QStringLiteral("event mark");
        if (window()->gsensorView()->hasGraphic())
            left << QStringLiteral("G-sensor graph");
        if (m_h->trackShown())
            left << QStringLiteral("track");
        if (window()->mapView()->lastPosition().latitude != 0 || window()->mapView()->lastPosition().speed != 0)
            left << QStringLiteral("position");
        if (window()->toolbarView()->oPrintBtn()->isEnabled() || window()->toolbarView()->oCaptureBtn()->isEnabled())
            left << QStringLiteral("snapshot or print");
        return left.join(QLatin1String(", "));
    }

    // Double-clicks the row and waits until the recording plays.
    void playRow(int row)
    {
        m_h->doubleClickRow(row);
        QTRY_VERIFY_WITH_TIMEOUT(m_h->playing(), kTimeout);
        QCOMPARE(app()->getCurPlayIndex(), row);
    }

private Q_SLOTS:
    void initTestCase()
    {
        removeTestSetting();
        m_site = serveInternetCheck();
        setReachability(QNetworkInformation::Reachability::Online);

        QVERIFY(
            !m_card.addRecording("DCIM/FILE0001.MP4", TestCard::video("h264.mp4"), at(kOlderDay, 9, 0), 3).isEmpty());
        QVERIFY(
            !m_card.addRecording("DCIM/FILE0002.MP4", TestCard::video("h264.mp4"), at(kNewestDay, 10, 0), 3).isEmpty());
        QVERIFY(!m_card.addRecording("DCIM/EVEN0003.MP4", TestCard::video("h264.mp4"), at(kNewestDay, 10, 5), 3, 1)
                     .isEmpty());
        QVERIFY(!m_card.addRecording("DCIM/FILE0004.MP4", TestCard::video("h264_audio.mp4"), at(kNewestDay, 10, 10))
                     .isEmpty());

        m_h = std::make_unique<ControllerHarness>();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    void cleanupTestCase() { m_h.reset(); }

    void init() { removeTestSetting(QStringLiteral("Volume")); }

    void startWithoutFolder()
    {
        m_h->launch(QString());
        QVERIFY(app()->videoLib().isEmpty());
        QVERIFY(app()->playlist().isEmpty());
        QCOMPARE(window()->fileListView()->fileListBox()->getCount(), 0);
        QVERIFY(!playbar()->poPlayBtn()->isEnabled());
        QVERIFY(!playbar()->poNextBtn()->isEnabled());
        QVERIFY(!timeSlider()->isSliderEnabled());
        QVERIFY(!front());
        QVERIFY(!app()->isPlayTimerActive());
    }

    // The folder of the command line: the newest day shown, nothing loaded,
    // the folder not remembered.
    void startWithCard()
    {
        m_h->launch(m_card.root());
        QCOMPARE(app()->videoLib().size(), 4);
        qint16 year = 0, month = 0, day = 0;
        window()->calendarView()->GetSelectDay(year, month, day);
        QCOMPARE(QDate(year, month, day), kNewestDay);
        QCOMPARE(app()->playlist().size(), 3);
        QCOMPARE(window()->fileListView()->fileListBox()->getCount(), 3);
        QVERIFY(playbar()->poPlayBtn()->isEnabled());
        QVERIFY(!front());
        QCOMPARE(app()->getCurPlayIndex(), -1);
        QVERIFY(!pmHasSetting(QStringLiteral("CurrentFolder")));
    }

    // Picture, track, graph and event mark together, then all moving.
    void doubleClickEventRow()
    {
        window()->mapView()->SetMapMode(0);
        pmClearLogFile();
        playRow(1);
        // One load, one start line and one end line in the log.
        const QString log = m_h->log();
        QCOMPARE(log.count(QLatin1String("OnOpenGpsFile() - Start !")), 1);
        QCOMPARE(log.count(QLatin1String("OnOpenGpsFile() - End !")), 1);
        QCOMPARE(window()->fileListView()->getPlayMark(), 1);
        QVERIFY(timeSlider()->isSliderEnabled());
        QCOMPARE(app()->selectedMovieDuration() >= 2.5, true);
        QCOMPARE(app()->eventTime(), 1);
        QVERIFY(timeSlider()->getEventMarkPos() >= 0);
        QVERIFY(window()->gsensorView()->hasGraphic());
        QVERIFY(app()->gpsList()->IsGPSReady());
        QVERIFY(window()->mapView()->lastPosition().latitude > 25);
        QVERIFY(m_h->scripts().calls.filter(QStringLiteral("addPathPoint")).size() >= 3);
        QCOMPARE(playFace(), 1);

        const int marker = window()->gsensorView()->indicatorPos();
        QTRY_VERIFY_WITH_TIMEOUT(playbar()->playTime() >= 1, kTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(timeSlider()->getCurrentValue() >= 1, kTimeout);
        QVERIFY(window()->gsensorView()->indicatorPos() > marker);

        app()->onButtonPause();
        QVERIFY(m_h->saveShot(QStringLiteral("appdelegate_recording")));
    }

    // One playback tick sends the map at most one script.
    void tickSendsAtMostOneScript()
    {
        QCOMPARE(app()->getCurPlayIndex(), 1);
        for (int second = 0; second < 3; ++second) {
            app()->setCurrentMovieTime(second);
            m_h->scripts().calls.clear();
            app()->onPlayTimerChange();
            QVERIFY2(m_h->scripts().calls.size() <= 1, qPrintable(m_h->scripts().calls.join(QLatin1Char('|'))));
        }
    }

    void endOfClipPlaysNext()
    {
        playRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(app()->getCurPlayIndex() == 1 && !app()->isVideoLoading(), kTimeout);
        QCOMPARE(app()->getState(), int(VideoPlayerView::StatePlaying));
        QCOMPARE(window()->fileListView()->getPlayMark(), 1);
        QVERIFY(timeSlider()->getEventMarkPos() >= 0); // the Event recording's mark
    }

    void endOfLastStops()
    {
        playRow(2);
        QTRY_COMPARE_WITH_TIMEOUT(app()->getState(), int(VideoPlayerView::StatePaused), kTimeout);
        QCOMPARE(app()->getCurPlayIndex(), 2);
        QCOMPARE(int(timeSlider()->getCurrentValue()), 0);
        QCOMPARE(playFace(), 0);
    }

    // Speed 2.0 chosen while paused does not resume; play then plays at 2.0.
    void speedWhilePaused()
    {
        playRow(0);
        pressPlayBar(Notify::PlayBarPause);
        QCOMPARE(app()->getState(), int(VideoPlayerView::StatePaused));
        MultiButtons *speed = playbar()->poSpeedBtn();
        speed->setButtonIndex(2);
        pressPlayBar(Notify::PlayBarSpeed);
        QCOMPARE(app()->playSpeed(), 2.0f);
        QCOMPARE(app()->getState(), int(VideoPlayerView::StatePaused));
        pressPlayBar(Notify::PlayBarPlay);
        QCOMPARE(front()->getRate(), 2.0);
        QCOMPARE(playFace(), 1);
        speed->setButtonIndex(0);
        pressPlayBar(Notify::PlayBarSpeed);
        QCOMPARE(front()->getRate(), 1.0);
    }

    // A speed chosen while the recording opens is the speed it plays at.
    void speedWhileLoading()
    {
        app()->dblClickFile(0);
        QVERIFY(app()->isVideoLoading());
        app()->setPlaySpeed(0.5f);
        QTRY_VERIFY_WITH_TIMEOUT(m_h->playing(), kTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(front()->getRate(), 0.5, kTimeout);
        app()->setPlaySpeed(1.0f);
    }

    // A ready notice of a view that is no longer loaded changes nothing.
    void strayReadyNoticeIgnored()
    {
        app()->dblClickFile(0);
        QVERIFY(app()->isVideoLoading());
        QObject stranger;
        post(Notify::AVPlayerReadyToPlayNotification, QVariant::fromValue(&stranger));
        QVERIFY(app()->isVideoLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!app()->isVideoLoading(), kTimeout);
    }

    void volume_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("expected");
        QTest::newRow("silent") << 0 << 0.0;
        QTest::newRow("three") << 3 << 0.3;
        QTest::newRow("full") << 10 << 1.0;
    }

    void volume()
    {
        QFETCH(int, step);
        QFETCH(double, expected);
        if (!front())
            playRow(0);
        moveSlider(Notify::kSliderTypeVolume, step);
        QCOMPARE(pmGetSettingInt(QStringLiteral("Volume"), -1), step);
        QCOMPARE(app()->volume(), step);
        QVERIFY(qAbs(front()->getVolume() - expected) < 0.01);
    }

    // A volume step leaves the disk to the settings writer: with the
    // settings file locked as a write locks it, the step still returns at
    // once, and the value reaches the disk once the lock is gone.
    void volumeStepDoesNotWaitForTheDisk()
    {
        if (!front())
            playRow(0);
        pmWaitForSettingsWrites();
        QLockFile lock(QSettings(QStringLiteral("Korvel"), QStringLiteral("VelomoManager")).fileName()
                       + QStringLiteral(".lock"));
        QVERIFY(lock.tryLock(0));
        QSemaphore stepDone;
        bool stepReturned = false;
        std::thread guard([&] {
            stepReturned = stepDone.tryAcquire(1, kTimeout);
            lock.unlock();
        });
        moveSlider(Notify::kSliderTypeVolume, 4);
        stepDone.release();
        guard.join();
        QVERIFY(stepReturned);
        QCOMPARE(app()->volume(), 4);
        pmWaitForSettingsWrites();
        QCOMPARE(testSettingOnDisk(QStringLiteral("Volume")), QStringLiteral("4"));
    }

    // A stored volume outside 0..10 is brought into range at start.
    void storedVolumeClamped_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("above") << 15 << 10;
        QTest::newRow("below") << -4 << 0;
        QTest::newRow("inside") << 6 << 6;
    }

    void storedVolumeClamped()
    {
        QFETCH(int, stored);
        QFETCH(int, expected);
        pmSetSettingInt(QStringLiteral("Volume"), stored);
        app()->initialData();
        QCOMPARE(app()->volume(), expected);
    }

    void muteSurvivesNext()
    {
        playRow(0);
        pressPlayBar(Notify::PlayBarMute);
        QVERIFY(front()->isMuted());
        pressPlayBar(Notify::PlayBarNext);
        QCOMPARE(app()->getCurPlayIndex(), 1);
        QVERIFY(front()->isMuted());
        pressPlayBar(Notify::PlayBarMute);
        QVERIFY(!front()->isMuted());
    }

    void seek_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::newRow("playing") << false;
        QTest::newRow("paused") << true;
    }

    // The time slider seeks; a paused video stays paused, a playing one plays.
    void seek()
    {
        QFETCH(bool, paused);
        playRow(0);
        if (paused)
            pressPlayBar(Notify::PlayBarPause);
        moveSlider(Notify::kSliderTypeTime, 2);
        QCOMPARE(front()->getCurrentTime(), 2.0);
        QCOMPARE(app()->selectedMovieCurrentTime(), 2.0);
        QCOMPARE(playbar()->playTime(), 2);
        QCOMPARE(app()->getState(), int(paused ? VideoPlayerView::StatePaused : VideoPlayerView::StatePlaying));
    }

    // A recording that cannot be played: no hang, the play face, the slider
    // off, nothing left of the recording played before (from the moment it
    // is selected), and next still works.
    void unplayableClip()
    {
        window()->mapView()->SetMapMode(0);
        playRow(1);
        QVERIFY(m_h->trackShown());
        QVERIFY(window()->gsensorView()->hasGraphic());
        const QString broken = m_card.path(QStringLiteral("DCIM/FILE0005.MP4"));
        {
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        }
        app()->insertObject(AMediaFile::mediaFileWithURLDate(QUrl::fromLocalFile(broken), QDateTime::currentDateTime()),
                            3);
        app()->dblClickFile(3);
        QVERIFY2(recordingDataLeft().isEmpty(), qPrintable(recordingDataLeft()));
        app()->onPlayTimerChange();
        QCOMPARE(window()->mapView()->lastPosition().latitude, 0.0f);
        QTRY_VERIFY_WITH_TIMEOUT(!app()->isVideoLoading(), kTimeout);
        QCOMPARE(app()->getState(), int(VideoPlayerView::StateNoPlayer));
        QCOMPARE(playFace(), 0);
        QVERIFY(!timeSlider()->isSliderEnabled());
        QCOMPARE(app()->getCurPlayIndex(), 3);
        QVERIFY2(recordingDataLeft().isEmpty(), qPrintable(recordingDataLeft()));
        // A language or skin change redraws no graph of the old recording.
        app()->rebuildSensorGraph();
        QVERIFY(!window()->gsensorView()->hasGraphic());
        pressPlayBar(Notify::PlayBarNext);
        QCOMPARE(app()->getCurPlayIndex(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(app()->getState(), int(VideoPlayerView::StatePlaying), kTimeout);
        QFile::remove(broken);
    }

    void pauseWhileOpening_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("pause button") << QStringLiteral("button");
        QTest::newRow("before a dialog") << QStringLiteral("dialog");
        QTest::newRow("going to sleep") << QStringLiteral("sleep");
    }

    // A pause asked for while the recording opens holds when it is ready:
    // paused at 0 with the play face; play then plays.
    void pauseWhileOpening()
    {
        QFETCH(QString, how);
        app()->dblClickFile(0);
        QVERIFY(app()->isVideoLoading());
        if (how == QLatin1String("button"))
            pressPlayBar(Notify::PlayBarPause);
        else if (how == QLatin1String("dialog"))
            app()->pausePlayback();
        else
            Q_EMIT app()->sleepWatcher()->aboutToSleep();
        QTRY_VERIFY_WITH_TIMEOUT(!app()->isVideoLoading(), kTimeout);
        QCOMPARE(app()->getState(), int(VideoPlayerView::StatePaused));
        QCOMPARE(front()->getRate(), 0.0);
        QCOMPARE(front()->getitemTime(), 0.0);
        QCOMPARE(playFace(), 0);
        pressPlayBar(Notify::PlayBarPlay);
        QCOMPARE(app()->getState(), int(VideoPlayerView::StatePlaying));
        QCOMPARE(playFace(), 1);
    }

    // Play with nothing loaded starts the row selected in the file list.
    void playStartsSelectedRow()
    {
        app()->rebuildPlaylist();
        QVERIFY(!front());
        window()->fileListView()->setCurSel(2, true);
        pressPlayBar(Notify::PlayBarPlay);
        QTRY_VERIFY_WITH_TIMEOUT(m_h->playing(), kTimeout);
        QCOMPARE(app()->getCurPlayIndex(), 2);
        QCOMPARE(window()->fileListView()->getPlayMark(), 2);
    }

    // One camera: previous from the first goes to the last, next from the
    // last to the first.
    void previousAndNextWrap()
    {
        playRow(0);
        pressPlayBar(Notify::PlayBarPrev);
        QCOMPARE(app()->getCurPlayIndex(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(m_h->playing(), kTimeout);
        pressPlayBar(Notify::PlayBarPrev);
        QCOMPARE(app()->getCurPlayIndex(), 1);
        pressPlayBar(Notify::PlayBarNext);
        pressPlayBar(Notify::PlayBarNext);
        QCOMPARE(app()->getCurPlayIndex(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(m_h->playing(), kTimeout);
    }

    // Print and snapshot need a loaded recording, backup a list.
    void outputButtons()
    {
        ToolbarView *toolbar = window()->toolbarView();
        m_h->launch(QString());
        QVERIFY(!toolbar->oBackupBtn()->isEnabled());
        QVERIFY(!outputEnabled());
        m_h->launch(m_card.root());
        QVERIFY(toolbar->oBackupBtn()->isEnabled());
        QVERIFY(!toolbar->oPrintBtn()->isEnabled());
        QVERIFY(!toolbar->oCaptureBtn()->isEnabled());
        playRow(0);
        QVERIFY(outputEnabled());
        pressPlayBar(Notify::PlayBarPause);
        QVERIFY(outputEnabled());
        app()->rebuildPlaylist();
        QVERIFY(toolbar->oBackupBtn()->isEnabled());
        QVERIFY(!toolbar->oPrintBtn()->isEnabled());
        QVERIFY(!toolbar->oCaptureBtn()->isEnabled());
    }

    void dayChangeClearsRecording_data()
    {
        QTest::addColumn<int>("mapMode");
        QTest::newRow("web map") << 0;
        QTest::newRow("dashboard") << 1;
    }

    // Another day shown: nothing plays, and nothing of the last recording
    // stays on the map, the dashboard or the G-sensor graph.
    void dayChangeClearsRecording()
    {
        QFETCH(int, mapMode);
        m_h->launch(m_card.root());
        window()->mapView()->SetMapMode(0);
        playRow(1);
        QVERIFY(m_h->trackShown());
        window()->mapView()->SetMapMode(mapMode);
        window()->calendarView()->SetActivateDay(kOlderDay.year(), kOlderDay.month(), kOlderDay.day());
        post(Notify::CalendarSelChangedNotification, QVariant());
        QCOMPARE(app()->playlist().size(), 1);
        QVERIFY(!front());
        QVERIFY2(recordingDataLeft().isEmpty(), qPrintable(recordingDataLeft()));
        window()->mapView()->SetMapMode(0);
        QVERIFY(!m_h->trackShown());
    }

    // Each activation writes its two lines; only the first lays out.
    void activation()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!window()->isRelayoutPending(), kTimeout);
        pmClearLogFile();
        app()->applicationDidBecomeActive();
        QApplication::setActiveWindow(window());
        QEvent activation(QEvent::ActivationChange);
        QApplication::sendEvent(window(), &activation);
        app()->applicationDidBecomeActive();
        const QString log = m_h->log();
        QCOMPARE(log.count(QLatin1String("Application DidBecomeActive !")), 2);
        QCOMPARE(log.count(QLatin1String("applicationDidBecomeActive, bFirstTimeActive = ")), 2);
        QVERIFY(!window()->isRelayoutPending());
    }

    // A newest recording dated past the calendar's last year (a camera
    // clock gone wrong) does not empty the start-up list: the newest day the
    // calendar offers is shown, and "All" still lists every recording.
    void newestRecordingOutsideCalendar()
    {
        const QDateTime kept = QFileInfo(m_card.path("DCIM/FILE0004.MP4")).lastModified();
        QVERIFY(m_card.setDate("DCIM/FILE0004.MP4", at(QDate(2051, 3, 1), 8, 0)));
        // As in a fresh window, the calendar shows a day without recordings.
        window()->calendarView()->SetActivateDay(2030, 1, 1);
        m_h->launch(m_card.root());
        qint16 year = 0, month = 0, day = 0;
        window()->calendarView()->GetSelectDay(year, month, day);
        const QDate shown(year, month, day);
        QVERIFY(m_card.setDate("DCIM/FILE0004.MP4", kept));
        QCOMPARE(shown, kNewestDay);
        QCOMPARE(app()->playlist().size(), 2);
        QCOMPARE(window()->fileListView()->fileListBox()->getCount(), 2);
        app()->showCalendar(false);
        QCOMPARE(app()->playlist().size(), 4);
        app()->showCalendar(true);
    }

    // All days: the calendar folds to its mode strip and the file list takes
    // the height; back to the calendar, both return to their frames.
    void allDaysFoldsCalendar()
    {
        m_h->launch(m_card.root());
        CalendarView *calendar = window()->calendarView();
        FileListView *list = window()->fileListView();
        const QRect calendarFrame = calendar->geometry();
        const QRect listFrame = list->geometry();

        app()->showCalendar(false);
        QVERIFY(app()->isAllFile());
        QCOMPARE(app()->playlist().size(), 4);
        QVERIFY(calendar->isShrunk());
        QCOMPARE(calendar->geometry().top(), calendarFrame.top());
        QCOMPARE(calendar->height(), calendarFrame.height() - PanelSizes::kCalendarCollapsedFrom);
        QCOMPARE(list->geometry().bottom(), listFrame.bottom());
        QCOMPARE(list->geometry().top(), calendar->geometry().bottom() + 1);

        app()->showCalendar(true);
        QVERIFY(!app()->isAllFile());
        QVERIFY(!calendar->isShrunk());
        QCOMPARE(calendar->geometry(), calendarFrame);
        QCOMPARE(list->geometry(), listFrame);
    }

    void browse_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("cancelled") << false;
        QTest::newRow("chosen") << true;
    }

    // The folder chosen in the dialog becomes the library and is remembered;
    // cancelling changes nothing.
    void browse()
    {
        QFETCH(bool, accept);
        TestCard otherCard;
        const QString other = otherCard.root();
        QVERIFY(!otherCard.addRecording("FILE0100.MP4", TestCard::video("h264.mp4"), at(kNewestDay, 12, 0)).isEmpty());
        m_h->launch(m_card.root());
        app()->onButtonBrowse();
        auto *dialog = window()->findChild<QFileDialog *>(QStringLiteral("browseFolderDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
        if (accept) {
            dialog->setDirectory(other);
            dialog->selectFile(other);
            static_cast<QDialog *>(dialog)->accept();
        } else {
            dialog->reject();
        }
        QCOMPARE(app()->videoLib().size(), accept ? 1 : 4);
        QCOMPARE(pmHasSetting(QStringLiteral("CurrentFolder")), accept);
        if (accept) {
            QCOMPARE(pmGetCurrentFolder(), other);
            removeTestSetting(QStringLiteral("CurrentFolder"));
        }
    }

    // Sleep pauses; waking does not resume.
    void sleepPausesWakeDoesNotResume()
    {
        m_h->launch(m_card.root());
        playRow(0);
        SleepWatcher *watcher = app()->sleepWatcher();
        QVERIFY(watcher);
        Q_EMIT watcher->aboutToSleep();
        QCOMPARE(app()->getState(), int(VideoPlayerView::StatePaused));
        QCOMPARE(playFace(), 0);
        Q_EMIT watcher->wokeUp();
        QCOMPARE(app()->getState(), int(VideoPlayerView::StatePaused));
    }

    // Closing the window pauses and quits; quitting unloads the recording
    // and stops the folder watch.
    void closeAndQuit()
    {
        m_h->launch(m_card.root());
        playRow(0);
        pmClearLogFile();
        window()->close();
        QCOMPARE(app()->getState(), int(VideoPlayerView::StatePaused));
        QCOMPARE(playFace(), 0);
        QVERIFY(m_h->log().contains(QLatin1String("Window will be closed!!")));
        app()->applicationWillTerminate();
        QVERIFY(!front());
        QCOMPARE(app()->getCurPlayIndex(), -1);
        QVERIFY(!app()->isPlayTimerActive());
        QVERIFY(app()->folderMonitor()->watchedPaths().isEmpty());
        QVERIFY(m_h->log().contains(QLatin1String("Application will be closed!")));
    }
};

int main(int argc, char *argv[])
{
    return runWindowTest<TestAppDelegatePlayback>(argc, argv);
}

#include "tst_appdelegate_playback.moc"
