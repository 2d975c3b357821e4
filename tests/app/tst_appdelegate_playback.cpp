// The controller with the real window and panels, offscreen, on a temporary
// card: start-up, selecting a recording, and playback control.
#include "TestCard.h"
#include "TestSettings.h"
#include "MainWindowTestKit.h"
#include "../map/LocalHttpServer.h"
#include "../map/MapTestSupport.h"

#include "app/AppDelegate.h"
#include "app/MainWindow.h"
#include "controls/BitmapButton.h"
#include "controls/FileListBox.h"
#include "controls/MultiButtons.h"
#include "controls/Slider.h"
#include "map/GSensorView.h"
#include "map/MapView.h"
#include "monitor/SleepWatcher.h"
#include "panels/CalendarView.h"
#include "panels/FileListView.h"
#include "panels/PanelSizes.h"
#include "panels/PlayControlView.h"
#include "player/VideoPlayerView.h"
#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmDraw.h"
#include "Utility/pmLog.h"
#include "Utility/pmSettings.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <memory>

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

QPoint rowCentre(FileListBox *list, int row)
{
    return pmFlipRect(list->getItemRect(row), list->height()).center();
}


QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestAppDelegatePlayback : public QObject {
    Q_OBJECT
public:
    explicit TestAppDelegatePlayback(QTemporaryDir &dir) : m_dir(dir) {}

private:
    QTemporaryDir &m_dir;
    TestCard m_card;
    std::unique_ptr<LocalHttpServer> m_site;
    std::shared_ptr<ScriptRecorder::Record> m_rec = std::make_shared<ScriptRecorder::Record>();
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<AppDelegate> m_app;

    PlayControlView *playbar() const { return m_window->playbarView(); }
    Slider *timeSlider() const { return playbar()->poTimeSlider(); }
    int playFace() const { return playbar()->poPlayBtn()->getCurButtonIndex(); }
    VideoPlayerView *front() const { return m_app->videoPlayView(); }

    // A new controller on the window, started as the application starts it.
    void launch(const QString &commandLineFolder)
    {
        m_app.reset();
        m_app = std::make_unique<AppDelegate>(m_window.get(), commandLineFolder);
        m_app->applicationDidFinishLaunching();
    }

    // Double-clicks the row and waits until the recording plays.
    void playRow(int row)
    {
        FileListBox *list = m_window->fileListView()->fileListBox();
        QTest::mouseDClick(list, Qt::LeftButton, {}, rowCentre(list, row));
        QTRY_VERIFY_WITH_TIMEOUT(front() && !m_app->isVideoLoading() && m_app->getState() == 2, kTimeout);
        QCOMPARE(m_app->getCurPlayIndex(), row);
    }

private Q_SLOTS:
    void initTestCase()
    {
        removeTestSetting();
        m_site = std::make_unique<LocalHttpServer>(LocalHttpServer::Mode::Ok);
        qputenv("VELOMO_MAP_CHECK_URL", m_site->url().toUtf8());
        setReachability(QNetworkInformation::Reachability::Online);

        QVERIFY(!m_card.addRecording("DCIM/FILE0001.MP4", TestCard::video("h264.mp4"), at(kOlderDay, 9, 0), 3).isEmpty());
        QVERIFY(!m_card.addRecording("DCIM/FILE0002.MP4", TestCard::video("h264.mp4"), at(kNewestDay, 10, 0), 3).isEmpty());
        QVERIFY(!m_card.addRecording("DCIM/EVEN0003.MP4", TestCard::video("h264.mp4"), at(kNewestDay, 10, 5), 3, 1).isEmpty());
        QVERIFY(!m_card.addRecording("DCIM/FILE0004.MP4", TestCard::video("h264_audio.mp4"), at(kNewestDay, 10, 10)).isEmpty());

        m_window = std::make_unique<MainWindow>();
        m_window->mapView()->setPageChannel(std::make_unique<ScriptRecorder>(m_rec));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanupTestCase()
    {
        m_app.reset();
        m_window.reset();
    }

    void init()
    {
        removeTestSetting(QStringLiteral("Volume"));
    }

    // The log of the previous run is gone before the new run writes.
    void startClearsOldLog()
    {
        const QString home = m_dir.filePath(QStringLiteral("home"));
        const QString log = home + QStringLiteral("/Documents/VelomoManagerLog_mac.txt");
        QVERIFY(QDir().mkpath(home + QStringLiteral("/Documents")));
        {
            QFile file(log);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("line of the previous run\n");
        }
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.remove(QStringLiteral("VELOMO_LOG_FILE"));
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(VELOMO_APP_BINARY), { QStringLiteral("--version") });
        QVERIFY(app.waitForFinished(kTimeout));
        QVERIFY(!readFile(log).contains(QLatin1String("previous run")));
    }

    void startWithoutFolder()
    {
        launch(QString());
        QVERIFY(m_app->videoLib().isEmpty());
        QVERIFY(m_app->playlist().isEmpty());
        QCOMPARE(m_window->fileListView()->fileListBox()->getCount(), 0);
        QVERIFY(!playbar()->poPlayBtn()->isEnabled());
        QVERIFY(!playbar()->poNextBtn()->isEnabled());
        QVERIFY(!timeSlider()->isSliderEnabled());
        QVERIFY(!front());
        QVERIFY(!m_app->isPlayTimerActive());
    }

    // The folder of the command line: the newest day shown, nothing loaded,
    // the folder not remembered.
    void startWithCard()
    {
        launch(m_card.root());
        QCOMPARE(m_app->videoLib().size(), 4);
        qint16 year = 0, month = 0, day = 0;
        m_window->calendarView()->GetSelectDay(year, month, day);
        QCOMPARE(QDate(year, month, day), kNewestDay);
        QCOMPARE(m_app->playlist().size(), 3);
        QCOMPARE(m_window->fileListView()->fileListBox()->getCount(), 3);
        QVERIFY(playbar()->poPlayBtn()->isEnabled());
        QVERIFY(!front());
        QCOMPARE(m_app->getCurPlayIndex(), -1);
        QVERIFY(!pmHasSetting(QStringLiteral("CurrentFolder")));
    }

    // Picture, track, graph and event mark together, then all moving.
    void doubleClickEventRow()
    {
        m_window->mapView()->SetMapMode(0);
        pmClearLogFile();
        playRow(1);
        // One load, one start line and one end line in the log.
        const QString log = readFile(pmLogFilePath());
        QCOMPARE(log.count(QLatin1String("OnOpenGpsFile() - Start !")), 1);
        QCOMPARE(log.count(QLatin1String("OnOpenGpsFile() - End !")), 1);
        QCOMPARE(m_window->fileListView()->getPlayMark(), 1);
        QVERIFY(timeSlider()->isSliderEnabled());
        QCOMPARE(m_app->selectedMovieDuration() >= 2.5, true);
        QCOMPARE(m_app->eventTime(), 1);
        QVERIFY(timeSlider()->getEventMarkPos() >= 0);
        QVERIFY(m_window->gsensorView()->hasGraphic());
        QVERIFY(m_app->gpsList()->IsGPSReady());
        QVERIFY(m_window->mapView()->lastPosition().latitude > 25);
        QVERIFY(m_rec->calls.filter(QStringLiteral("addPathPoint")).size() >= 3);
        QCOMPARE(playFace(), 1);

        const int marker = m_window->gsensorView()->indicatorPos();
        QTRY_VERIFY_WITH_TIMEOUT(playbar()->playTime() >= 1, kTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(timeSlider()->getCurrentValue() >= 1, kTimeout);
        QVERIFY(m_window->gsensorView()->indicatorPos() > marker);

        m_app->onButtonPause();
        const QString gallery = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
        QDir().mkpath(gallery);
        const QImage shot = m_window->screen()->grabWindow(m_window->winId()).toImage();
        QVERIFY((shot.isNull() ? m_window->grab().toImage() : shot).save(gallery + "/appdelegate_recording.png"));
    }

    // One playback tick sends the map at most one script.
    void tickSendsAtMostOneScript()
    {
        QCOMPARE(m_app->getCurPlayIndex(), 1);
        for (int second = 0; second < 3; ++second) {
            m_app->setCurrentMovieTime(second);
            m_rec->calls.clear();
            m_app->onPlayTimerChange();
            QVERIFY2(m_rec->calls.size() <= 1, qPrintable(m_rec->calls.join(QLatin1Char('|'))));
        }
    }

    void endOfClipPlaysNext()
    {
        playRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(m_app->getCurPlayIndex() == 1 && !m_app->isVideoLoading(), kTimeout);
        QCOMPARE(m_app->getState(), 2);
        QCOMPARE(m_window->fileListView()->getPlayMark(), 1);
        QVERIFY(timeSlider()->getEventMarkPos() >= 0); // the Event recording's mark
    }

    void endOfLastStops()
    {
        playRow(2);
        QTRY_COMPARE_WITH_TIMEOUT(m_app->getState(), 3, kTimeout);
        QCOMPARE(m_app->getCurPlayIndex(), 2);
        QCOMPARE(int(timeSlider()->getCurrentValue()), 0);
        QCOMPARE(playFace(), 0);
    }

    // Speed 2.0 chosen while paused does not resume; play then plays at 2.0.
    void speedWhilePaused()
    {
        playRow(0);
        pressPlayBar(Notify::PlayBarPause);
        QCOMPARE(m_app->getState(), 3);
        MultiButtons *speed = playbar()->poSpeedBtn();
        speed->setButtonIndex(2);
        pressPlayBar(Notify::PlayBarSpeed);
        QCOMPARE(m_app->playSpeed(), 2.0f);
        QCOMPARE(m_app->getState(), 3);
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
        m_app->dblClickFile(0);
        QVERIFY(m_app->isVideoLoading());
        m_app->setPlaySpeed(0.5f);
        QTRY_VERIFY_WITH_TIMEOUT(!m_app->isVideoLoading() && m_app->getState() == 2, kTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(front()->getRate(), 0.5, kTimeout);
        m_app->setPlaySpeed(1.0f);
    }

    // A ready notice of a view that is no longer loaded changes nothing.
    void strayReadyNoticeIgnored()
    {
        m_app->dblClickFile(0);
        QVERIFY(m_app->isVideoLoading());
        QObject stranger;
        post(Notify::AVPlayerReadyToPlayNotification, QVariant::fromValue(&stranger));
        QVERIFY(m_app->isVideoLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!m_app->isVideoLoading(), kTimeout);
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
        QCOMPARE(m_app->volume(), step);
        QVERIFY(qAbs(front()->getVolume() - expected) < 0.01);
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
        m_app->initialData();
        QCOMPARE(m_app->volume(), expected);
    }

    void muteSurvivesNext()
    {
        playRow(0);
        pressPlayBar(Notify::PlayBarMute);
        QVERIFY(front()->isMuted());
        pressPlayBar(Notify::PlayBarNext);
        QCOMPARE(m_app->getCurPlayIndex(), 1);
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
        QCOMPARE(m_app->selectedMovieCurrentTime(), 2.0);
        QCOMPARE(playbar()->playTime(), 2);
        QCOMPARE(m_app->getState(), paused ? 3 : 2);
    }

    // A recording that cannot be played: no hang, the play face, the slider
    // off, and next still works.
    void unplayableClip()
    {
        const QString broken = m_card.path(QStringLiteral("DCIM/FILE0005.MP4"));
        {
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        }
        m_app->insertObject(AMediaFile::mediaFileWithURLDate(QUrl::fromLocalFile(broken), QDateTime::currentDateTime()),
                            3);
        m_app->dblClickFile(3);
        QTRY_VERIFY_WITH_TIMEOUT(!m_app->isVideoLoading(), kTimeout);
        QCOMPARE(m_app->getState(), 0);
        QCOMPARE(playFace(), 0);
        QVERIFY(!timeSlider()->isSliderEnabled());
        QCOMPARE(m_app->getCurPlayIndex(), 3);
        pressPlayBar(Notify::PlayBarNext);
        QCOMPARE(m_app->getCurPlayIndex(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_app->getState(), 2, kTimeout);
        QFile::remove(broken);
    }

    // All days: the calendar folds to its mode strip and the file list takes
    // the height; back to the calendar, both return to their frames.
    void allDaysFoldsCalendar()
    {
        launch(m_card.root());
        CalendarView *calendar = m_window->calendarView();
        FileListView *list = m_window->fileListView();
        const QRect calendarFrame = calendar->geometry();
        const QRect listFrame = list->geometry();

        m_app->showCalendar(false);
        QVERIFY(m_app->isAllFile());
        QCOMPARE(m_app->playlist().size(), 4);
        QVERIFY(calendar->isShrunk());
        QCOMPARE(calendar->geometry().top(), calendarFrame.top());
        QCOMPARE(calendar->height(), calendarFrame.height() - PanelSizes::kCalendarCollapsedFrom);
        QCOMPARE(list->geometry().bottom(), listFrame.bottom());
        QCOMPARE(list->geometry().top(), calendar->geometry().bottom() + 1);

        m_app->showCalendar(true);
        QVERIFY(!m_app->isAllFile());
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
        launch(m_card.root());
        m_app->onButtonBrowse();
        auto *dialog = m_window->findChild<QFileDialog *>(QStringLiteral("browseFolderDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
        if (accept) {
            dialog->setDirectory(other);
            dialog->selectFile(other);
            static_cast<QDialog *>(dialog)->accept();
        } else {
            dialog->reject();
        }
        QCOMPARE(m_app->videoLib().size(), accept ? 1 : 4);
        QCOMPARE(pmHasSetting(QStringLiteral("CurrentFolder")), accept);
        if (accept) {
            QCOMPARE(pmGetCurrentFolder(), other);
            removeTestSetting(QStringLiteral("CurrentFolder"));
        }
    }

    // Sleep pauses; waking does not resume.
    void sleepPausesWakeDoesNotResume()
    {
        launch(m_card.root());
        playRow(0);
        SleepWatcher *watcher = m_app->sleepWatcher();
        QVERIFY(watcher);
        Q_EMIT watcher->aboutToSleep();
        QCOMPARE(m_app->getState(), 3);
        QCOMPARE(playFace(), 0);
        Q_EMIT watcher->wokeUp();
        QCOMPARE(m_app->getState(), 3);
    }
};

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    prepareHeadlessWebMap();
    useLargeOffscreenScreen(dir);
    QApplication app(argc, argv);
    TestAppDelegatePlayback test(dir);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appdelegate_playback.moc"
