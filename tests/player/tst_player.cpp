/*
 * Exercises the video player end to end against sample files. A VideoPlayerView is created at a
 * given size and loads a URL. It then posts a ready notice, and optionally an end notice, through
 * the default NotificationCenter; NoticeRecorder captures these and can react to them from inside
 * the handler. Tests wait on those notices, or on conditions checked through waitUntil, then check
 * the state, the current and item times, the decoded frame, the letterboxed picture rectangle and
 * pixels of the painted view. MediaEngine is also driven directly to check rates, and log output
 * goes to a temporary file so log lines can be searched.
 */
#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmLog.h"
#include "WaitUntil.h"
#include "player/Letterbox.h"
#include "player/MediaEngine.h"
#include "player/VideoPlayerView.h"

#include <QAudioOutput>
#include <QFile>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Milliseconds a QSignalSpy waits for the engine's size signal or a view's load failure before the
// check fails.
constexpr int kTimeout = 30000;

QString video(const char *name)
{
    // Joins the build-time sample directory with a file name; the name may hold a subfolder, as
    // "pair/FILE0001F.MP4" does.
    return QStringLiteral(VELOMO_TEST_VIDEO_DIR "/") + QString::fromLatin1(name);
}

QUrl videoUrl(const char *name)
{
    return QUrl::fromLocalFile(video(name));
}

// Records the player notices posted while it lives; `onReady`/`onEnd` run
// inside the handler, as a controller's would.
struct NoticeRecorder : QObject {
    // Every view named by a ready notice, in arrival order and with repeats, so a test can count
    // how often one view became ready.
    QList<QObject *> ready;
    // Number of end notices seen, from any view.
    int ends = 0;
    // Optional reaction to a ready notice, handed the notice's object; tests use it to pause or
    // delete a view in the middle of the notice.
    std::function<void(QObject *)> onReady;
    std::function<void()> onEnd;

    // Registers both observers on the default centre with this recorder as observer, so notices
    // from every view are caught while a test's recorder exists.
    NoticeRecorder()
    {
        auto &center = NotificationCenter::defaultCenter();
        center.addObserver(this, Notify::AVPlayerReadyToPlayNotification, [this](const Notification &n) {
            // The notice carries its view as a QObject pointer inside the notification's variant.
            QObject *view = n.object.value<QObject *>();
            ready << view;
            // The reaction runs after the view is recorded, so a handler that deletes the view
            // still leaves it counted.
            if (onReady)
                onReady(view);
        });
        center.addObserver(this, Notify::VideoEndNotification, [this](const Notification &) {
            ++ends;
            if (onEnd)
                onEnd();
        });
    }
};

// Some variety among a grid of samples: a picture, not a blank.
int distinctColours(const QImage &image)
{
    // Samples an 8 by 8 grid at cell centres: column k sits at width*(2k+1)/16, so a 640-wide
    // image is read at x = 20, 60, ... 620. The result is the number of different colours, between
    // 1 and 64; a flat blank gives 1.
    QSet<QRgb> colours;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            colours.insert(image.pixel(image.width() * (2 * x + 1) / 16, image.height() * (2 * y + 1) / 16));
    return int(colours.size());
}

bool isBlack(QRgb c)
{
    // Tolerates small codec noise: every channel must be below 8, so (7,7,7) counts as black and
    // (8,0,0) does not.
    return qRed(c) < 8 && qGreen(c) < 8 && qBlue(c) < 8;
}

QString readLog(const QString &path)
{
    QFile f(path);
    // An unreadable or absent log yields an empty string, so any contains() check on it fails.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestPlayer : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the redirected log in the temporary directory; every test appends to the same file,
    // so a search also sees lines from earlier tests.
    QString m_log;

    // Creates a view at the origin with the given size and starts loading a sample; endNotice is
    // passed on to loadURL and chooses whether an end notice is posted. The caller owns the view.
    static std::unique_ptr<VideoPlayerView> load(const char *file, bool endNotice = false, QSize size = QSize(640, 480))
    {
        auto view = std::make_unique<VideoPlayerView>(QRect(QPoint(0, 0), size));
        view->loadURL(videoUrl(file), endNotice);
        return view;
    }

    // Waits until the recorder has seen at least count ready notices for this very view, ignoring
    // notices from other views.
    static bool waitReady(const NoticeRecorder &notices, QObject *view, qsizetype count = 1)
    {
        return waitUntil([&] { return notices.ready.count(view) >= count; });
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_log = m_dir.filePath("log.txt");
        // Sends the program's log into the temporary file so tests can look for log lines with
        // readLog.
        pmRedirectLog(m_log);
    }

    void letterbox_data()
    {
        QTest::addColumn<QRectF>("area");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRectF>("expected");
        // Scaled by one third; the expected 639 by 360 picture is centred, giving x = (640 - 639)
        // / 2 = 0.5 and y = (480 - 360) / 2 = 60.
        QTest::newRow("1080p in 640x480") << QRectF(0, 0, 640, 480) << QSize(1920, 1080) << QRectF(0.5, 60, 639, 360);
        // A 640 by 360 picture keeps its size in a 1280 by 720 area and is centred at ((1280 -
        // 640) / 2, (720 - 360) / 2) = (320, 180).
        QTest::newRow("never enlarged") << QRectF(0, 0, 1280, 720) << QSize(640, 360) << QRectF(320, 180, 640, 360);
        QTest::newRow("exact fit") << QRectF(0, 0, 640, 360) << QSize(640, 360) << QRectF(0, 0, 640, 360);
        // Height limits: 300/360 scales 640 to 533.33, kept as 533, so x = (800 - 533) / 2 =
        // 133.5.
        QTest::newRow("too high only") << QRectF(0, 0, 800, 300) << QSize(640, 360) << QRectF(133.5, 0, 533, 300);
        // Height limits again: 480/1280 scales 720 to 270, so x = (640 - 270) / 2 = 185.
        QTest::newRow("portrait") << QRectF(0, 0, 640, 480) << QSize(720, 1280) << QRectF(185, 0, 270, 480);
        QTest::newRow("offset area") << QRectF(10, 20, 640, 480) << QSize(1920, 1080) << QRectF(10.5, 80, 639, 360);
        // The area behaves as 640 by 480, giving the same frame as the first row.
        QTest::newRow("fractional area truncated")
            << QRectF(0, 0, 640.9, 480.9) << QSize(1920, 1080) << QRectF(0.5, 60, 639, 360);
        // With a zero picture dimension the area comes back unchanged, offset included.
        QTest::newRow("no picture size") << QRectF(5, 6, 300, 200) << QSize(0, 360) << QRectF(5, 6, 300, 200);
        QTest::newRow("empty area") << QRectF(0, 0, 0, 0) << QSize(640, 360) << QRectF(0, 0, 0, 0);
    }

    void letterbox()
    {
        QFETCH(QRectF, area);
        QFETCH(QSize, picture);
        QFETCH(QRectF, expected);
        QCOMPARE(pmLetterboxFrame(area, picture), expected);
    }

    void readyNoticeAndFirstFrame_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("duration");
        QTest::newRow("h264.mp4") << "h264.mp4" << QSize(640, 360) << 3.0;
        QTest::newRow("h264_audio.mp4") << "h264_audio.mp4" << QSize(640, 360) << 3.0;
        QTest::newRow("h264.mov") << "h264.mov" << QSize(640, 360) << 3.0;
        QTest::newRow("mjpeg.avi") << "mjpeg.avi" << QSize(640, 360) << 3.0;
        QTest::newRow("h264.avi") << "h264.avi" << QSize(640, 360) << 3.0;
        QTest::newRow("h264_1080p.mp4") << "h264_1080p.mp4" << QSize(1920, 1080) << 4.0;
        QTest::newRow("h265.mp4") << "h265.mp4" << QSize(640, 360) << 3.0;
    }

    void readyNoticeAndFirstFrame()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(double, duration);
        NoticeRecorder notices;
        double durationAtNotice = -1;
        int stateAtNotice = -1;
        notices.onReady = [&](QObject *object) {
            auto *view = qobject_cast<VideoPlayerView *>(object);
            // Read inside the handler, so these are the values a controller sees at the moment of
            // the notice, not later.
            durationAtNotice = view->getDuration();
            stateAtNotice = view->getState();
        };
        auto view = load(file.toLatin1().constData());
        QVERIFY(waitReady(notices, view.get()));
        // Exactly one ready notice, and it names this view.
        QCOMPARE(notices.ready, QList<QObject *>({ view.get() }));
        QVERIFY(qAbs(durationAtNotice - duration) < 0.2);
        QCOMPARE(stateAtNotice, int(VideoPlayerView::StatePlaying));
        // The log line prints the size as floating values with one decimal and two spaces after
        // the dash; the format must match character for character.
        QVERIFY(readLog(m_log).contains(QString::asprintf(
            "VideoPlayerView - AVPlayerStatusReadyToPlay -  %d.0 x %d.0\n", size.width(), size.height())));

        // The grab is the decoded picture at its own size, whatever the view's.
        const QImage frame = view->currentFrameImage();
        QCOMPARE(frame.size(), size);
        // At least four colours among the 64 samples shows a real picture rather than a blank.
        QVERIFY(distinctColours(frame) >= 4);

        // Lays the picture out in the whole view, so pictureFrame must match pmLetterboxFrame of
        // the view's rectangle and the decoded size; for 1080p in 640 by 480 that is (0.5, 60,
        // 639, 360).
        view->relayout(view->rect());
        QCOMPARE(view->pictureFrame(), pmLetterboxFrame(QRectF(view->rect()), size));
    }

    void paintedLetterboxed()
    {
        NoticeRecorder notices;
        auto view = load("h264_1080p.mp4", false, QSize(640, 480));
        QVERIFY(waitReady(notices, view.get()));
        view->onPause();
        view->relayout(view->rect());
        QCOMPARE(view->pictureFrame(), QRectF(0.5, 60, 639, 360));
        const QImage shot = view->grab().toImage();
        QCOMPARE(shot.size(), QSize(640, 480));
        // Black bands above and below, the picture in between.
        QVERIFY(isBlack(shot.pixel(320, 30)));
        // y = 450 lies in the lower band, which starts at 60 + 360 = 420.
        QVERIFY(isBlack(shot.pixel(320, 450)));
        QVERIFY(distinctColours(shot.copy(0, 60, 640, 360)) >= 4);

        // A small picture in a big area keeps its own size, centred.
        auto big = load("h264.mp4", false, QSize(1280, 720));
        QVERIFY(waitReady(notices, big.get()));
        big->relayout(big->rect());
        QCOMPARE(big->pictureFrame(), QRectF(320, 180, 640, 360));
        const QImage bigShot = big->grab().toImage();
        // x = 100 is left of the picture, which starts at 320; y = 100 is above it, which starts
        // at 180.
        QVERIFY(isBlack(bigShot.pixel(100, 360)));
        QVERIFY(isBlack(bigShot.pixel(640, 100)));
        QVERIFY(distinctColours(bigShot.copy(320, 180, 640, 360)) >= 4);
    }

    void secondLoadIsIgnored()
    {
        NoticeRecorder notices;
        auto view = load("h264.mp4");
        QVERIFY(waitReady(notices, view.get()));
        // A second load on a view that already has a player; the checks below show it is ignored.
        view->loadURL(videoUrl("h264_1080p.mp4"), true);
        // A separate view on the same file serves as a clock: once it is ready, the second load
        // would have reported too if it had run.
        auto other = load("h264_1080p.mp4");
        QVERIFY(waitReady(notices, other.get()));
        QCOMPARE(notices.ready.count(view.get()), 1);
        // Still the first file's 640 by 360 picture, not the 1080p one.
        QCOMPARE(view->currentFrameImage().size(), QSize(640, 360));
    }

    void endOfItem_data()
    {
        QTest::addColumn<bool>("endNotice");
        QTest::newRow("end notice on") << true;
        QTest::newRow("end notice off") << false;
    }

    void endOfItem()
    {
        QFETCH(bool, endNotice);
        NoticeRecorder notices;
        // The end notice is posted only when endNotice is true; the row without it checks that
        // none arrives.
        auto view = load("short.mp4", endNotice);
        QVERIFY(waitReady(notices, view.get()));
        // At rest on the first picture: paused at exactly zero (Qt itself
        // stops a little before the end).
        auto atRest = [&](int ends) {
            // getitemTime is the item's own position; below 1 ms means it went back to the very
            // start. The end count is checked only when notices are on, since otherwise it stays
            // 0.
            return view->getState() == VideoPlayerView::StatePaused && view->getitemTime() < 0.001
                && (!endNotice || notices.ends == ends);
        };
        QVERIFY(waitUntil([&] { return atRest(1); }));
        QCOMPARE(notices.ends, endNotice ? 1 : 0);
        // getCurrentTime is reset to exactly zero, apart from the item time.
        QCOMPARE(view->getCurrentTime(), 0.0);
        QVERIFY(!view->currentFrameImage().isNull());

        // Playing again starts from the beginning and ends again.
        view->onPlay();
        // The state reads playing straight after onPlay, without waiting.
        QCOMPARE(view->getState(), int(VideoPlayerView::StatePlaying));
        // Waiting for the count of two proves the second run also reached the end and came back to
        // rest.
        QVERIFY(waitUntil([&] { return atRest(2); }));
        QCOMPARE(notices.ends, endNotice ? 2 : 0);
    }

    void seekWhilePaused()
    {
        // Paused at once, on the first picture.
        NoticeRecorder notices;
        // Pauses from inside the ready handler, the earliest moment a controller can.
        notices.onReady = [](QObject *object) { qobject_cast<VideoPlayerView *>(object)->onPause(); };
        auto view = load("h264.mp4");
        QVERIFY(waitReady(notices, view.get()));
        QCOMPARE(view->getState(), int(VideoPlayerView::StatePaused));
        const QImage start = view->currentFrameImage();
        QVERIFY(!start.isNull());

        view->seekToTime(2);
        // getCurrentTime reports the target at once; the shown picture and the item time follow
        // later.
        QCOMPARE(view->getCurrentTime(), 2.0);
        QVERIFY(waitUntil([&] { return view->currentFrameImage() != start; }));
        // The item lands within 0.1 s of the target.
        QVERIFY(qAbs(view->getitemTime() - 2.0) < 0.1);
        QCOMPARE(view->getState(), int(VideoPlayerView::StatePaused));

        view->seekToTime(0);
        QCOMPARE(view->getCurrentTime(), 0.0);
        // Going back to zero shows exactly the first picture again, compared pixel for pixel.
        QVERIFY(waitUntil([&] { return view->currentFrameImage() == start; }));
        QCOMPARE(view->currentFrameImage(), start);
        QCOMPARE(view->getState(), int(VideoPlayerView::StatePaused));
    }

    void seekWhilePlaying()
    {
        NoticeRecorder notices;
        auto view = load("h264_1080p.mp4");
        QVERIFY(waitReady(notices, view.get()));
        view->seekToTime(2);
        QCOMPARE(view->getCurrentTime(), 2.0);
        // The item passes the target while the view stays playing.
        QVERIFY(waitUntil([&] { return view->getitemTime() >= 2.0; }));
        QCOMPARE(view->getState(), int(VideoPlayerView::StatePlaying));
    }

    void periodicTimeIsWholeSeconds()
    {
        NoticeRecorder notices;
        auto view = load("h264_1080p.mp4");
        QVERIFY(waitReady(notices, view.get()));
        QVERIFY(waitUntil([&] { return view->getCurrentTime() >= 1.0; }));
        // Once past one second, the reported time equals its own rounding, so it moves in whole
        // seconds: 1.0, 2.0 and so on, never 1.4.
        QCOMPARE(view->getCurrentTime(), std::round(view->getCurrentTime()));
    }

    void rates_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("rate");
        // Ten rows: two files, one of them H.265, at five rates each, tagged like "h264_1080p.mp4
        // 0.50".
        for (const char *file : { "h264_1080p.mp4", "pair265/FILE0002F.MP4" })
            for (double r : { 0.25, 0.5, 1.0, 1.5, 2.0 })
                QTest::addRow("%s %.2f", file, r) << QString::fromLatin1(file) << r;
    }

    void rates()
    {
        QFETCH(QString, file);
        QFETCH(double, rate);
        MediaEngine engine;
        // presentationSizeChanged serves as the ready signal for the bare engine.
        QSignalSpy ready(&engine, &MediaEngine::presentationSizeChanged);
        engine.open(videoUrl(qPrintable(file)));
        // Freshly opened, the engine reports rate 0 until told otherwise.
        QCOMPARE(engine.rate(), 0.0);
        engine.setRate(rate);
        // A rate set before the media is ready is reported at once and still holds after the size
        // signal.
        QCOMPARE(engine.rate(), rate);
        QVERIFY(ready.wait(kTimeout));
        QCOMPARE(engine.rate(), rate);
        const double t0 = engine.currentTime();
        // Proves playback moves at that rate: the current time advances more than 0.2 s past where
        // it was.
        QVERIFY(waitUntil([&] { return engine.currentTime() > t0 + 0.2; }));
        engine.setRate(0);
        QCOMPARE(engine.rate(), 0.0);
        // play() restores rate 1.0 even after setRate(0), and pause() reports 0.
        engine.play();
        QCOMPARE(engine.rate(), 1.0);
        engine.pause();
        QCOMPARE(engine.rate(), 0.0);
    }

    void pauseAtReadyThenPlay_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *file : { "h264.mp4", "h264_audio.mp4", "mjpeg.avi", "h264_1080p.mp4" })
            QTest::newRow(file) << QString::fromLatin1(file);
    }

    void pauseAtReadyThenPlay()
    {
        // A controller may pause the moment the picture is ready; playing
        // again must really move on (Qt loses a pause and play given while
        // the pipeline is still on its way to playing).
        QFETCH(QString, file);
        NoticeRecorder notices;
        notices.onReady = [](QObject *object) { qobject_cast<VideoPlayerView *>(object)->onPause(); };
        auto view = load(file.toLatin1().constData());
        QVERIFY(waitReady(notices, view.get()));
        QCOMPARE(view->getState(), int(VideoPlayerView::StatePaused));
        view->onPlay();
        // More than half a second of progress shows the play really took effect rather than being
        // lost.
        QVERIFY(waitUntil([&] { return view->getitemTime() > 0.5; }));
    }

    void viewRateAndStates()
    {
        // A view that never loaded anything.
        VideoPlayerView empty(QRect(0, 0, 320, 240));
        QCOMPARE(empty.getState(), int(VideoPlayerView::StateNoPlayer));
        // Nothing harmful without a player.
        empty.onPlay();
        empty.onPause();
        empty.setVolume(0.5);
        empty.setMuted(true);
        empty.seekToTime(5);
        empty.releasePlayer();
        empty.relayout(QRectF(0, 0, 320, 240));
        // Every call above leaves the view without a player; times read zero and the frame and
        // picture rectangle are empty.
        QCOMPARE(empty.getState(), int(VideoPlayerView::StateNoPlayer));
        QCOMPARE(empty.getCurrentTime(), 0.0);
        QCOMPARE(empty.getitemTime(), 0.0);
        QVERIFY(empty.currentFrameImage().isNull());
        QVERIFY(empty.pictureFrame().isEmpty());

        NoticeRecorder notices;
        auto view = load("h264_1080p.mp4");
        QVERIFY(waitReady(notices, view.get()));
        // Rate 0 counts as paused in the view's state.
        view->setRate(0);
        QCOMPARE(view->getState(), int(VideoPlayerView::StatePaused));
        view->onPlay(); // the stored rate is 0: stays paused
        QCOMPARE(view->getState(), int(VideoPlayerView::StatePaused));
        // Setting a non-zero rate starts playing straight away.
        view->setRate(1.5);
        QCOMPARE(view->getState(), int(VideoPlayerView::StatePlaying));
        view->onPause();
        QCOMPARE(view->getState(), int(VideoPlayerView::StatePaused));
        view->onPlay();
        QCOMPARE(view->getState(), int(VideoPlayerView::StatePlaying));
    }

    void volumeAndMute()
    {
        NoticeRecorder notices;
        auto view = load("h264_audio.mp4");
        QVERIFY(waitReady(notices, view.get()));
        // The view's audio output is found as a child object, so the test reads the volume the
        // view actually set.
        auto *audio = view->findChild<QAudioOutput *>();
        QVERIFY(audio);
        view->setVolume(0.3);
        // Volumes compare as floats: 0.3 becomes 0.3f on the output.
        QCOMPARE(audio->volume(), 0.3f);
        view->setVolume(1.0);
        QCOMPARE(audio->volume(), 1.0f);
        view->setVolume(0.0);
        QCOMPARE(audio->volume(), 0.0f);
        view->setMuted(true);
        QVERIFY(audio->isMuted());
        view->setMuted(false);
        QVERIFY(!audio->isMuted());
        // Changing volume and mute does not stop playback.
        QCOMPARE(view->getState(), int(VideoPlayerView::StatePlaying));
    }

    void releaseAndReload()
    {
        NoticeRecorder notices;
        auto view = load("h264.mp4", true);
        QVERIFY(waitReady(notices, view.get()));
        view->relayout(view->rect());
        // Releasing drops the player at once: no state, zero time, no frame, an empty picture
        // rectangle and a black centre when painted.
        view->releasePlayer();
        QCOMPARE(view->getState(), int(VideoPlayerView::StateNoPlayer));
        QCOMPARE(view->getCurrentTime(), 0.0);
        QVERIFY(view->currentFrameImage().isNull());
        QVERIFY(view->pictureFrame().isEmpty());
        QVERIFY(isBlack(view->grab().toImage().pixel(320, 240)));

        // The same view takes a new load after release and posts its second ready notice, now with
        // the 1080p picture.
        view->loadURL(videoUrl("h264_1080p.mp4"), true);
        QVERIFY(waitUntil([&] { return notices.ready.count(view.get()) == 2; }));
        QCOMPARE(notices.ready.count(view.get()), 2);
        QCOMPARE(view->currentFrameImage().size(), QSize(1920, 1080));
    }

    void releaseOrDeleteWhileOpening()
    {
        NoticeRecorder notices;
        VideoPlayerView released(QRect(0, 0, 320, 240));
        released.loadURL(videoUrl("h264_1080p.mp4"), true);
        // Released before the load could finish.
        released.releasePlayer();
        auto deleted = std::make_unique<VideoPlayerView>(QRect(0, 0, 320, 240));
        // QPointer turns null when the object is destroyed, recording that the reset really
        // deleted the view.
        QPointer<QObject> deletedAt = deleted.get();
        deleted->loadURL(videoUrl("h264_1080p.mp4"), true);
        // Deleted while its load is still in flight.
        deleted.reset();

        // A third load of the same file reaching ready: the first two would
        // have by now.
        auto witness = load("h264_1080p.mp4");
        QVERIFY(waitReady(notices, witness.get()));
        // Only the witness became ready: neither the released nor the deleted view posted a
        // notice.
        QCOMPARE(notices.ready, QList<QObject *>({ witness.get() }));
        QCOMPARE(released.getState(), int(VideoPlayerView::StateNoPlayer));
        QVERIFY(deletedAt.isNull());
    }

    void releasedInsideItsNotices()
    {
        // A controller unloads the player from inside its handlers.
        NoticeRecorder notices;
        // A raw pointer because the end handler deletes the view itself; the QPointer guard turns
        // null when that happens.
        auto *view = new VideoPlayerView(QRect(0, 0, 320, 240));
        QPointer<VideoPlayerView> guard = view;
        // Pauses at ready so the next steps start from a known state.
        notices.onReady = [&](QObject *object) { qobject_cast<VideoPlayerView *>(object)->onPause(); };
        view->loadURL(videoUrl("h264.mp4"), true);
        QVERIFY(waitUntil([&] { return notices.ready.size() == 1; }));
        QCOMPARE(notices.ready.size(), 1);
        // Set only now, so the first end notice releases and deletes the view from inside its own
        // handler.
        notices.onEnd = [&] {
            guard->releasePlayer();
            delete guard.data();
        };
        // 2.5 s into the 3 s sample, so the end comes soon after play.
        view->seekToTime(2.5);
        view->onPlay();
        QVERIFY(waitUntil([&] { return notices.ends == 1; }));
        QCOMPARE(notices.ends, 1);
        QVERIFY(guard.isNull());

        auto *second = new VideoPlayerView(QRect(0, 0, 320, 240));
        QPointer<VideoPlayerView> secondGuard = second;
        // This time the ready handler deletes the view that posted the notice.
        notices.onReady = [&](QObject *object) { delete object; };
        second->loadURL(videoUrl("h264.mp4"), true);
        QVERIFY(waitUntil([&] { return secondGuard.isNull(); }));
        // Cleared before the witness loads; otherwise the handler would delete the witness, which
        // the unique_ptr also owns.
        notices.onReady = nullptr;
        // The engines released above wind down meanwhile.
        auto witness = load("h264.mp4");
        // The witness getting ready shows notices still flow after views were deleted inside their
        // handlers.
        QVERIFY(waitReady(notices, witness.get()));
    }

    void twoViewsAtOnce_data()
    {
        QTest::addColumn<QString>("frontFile");
        QTest::addColumn<QString>("rearFile");
        QTest::newRow("H.264") << "pair/FILE0001F.MP4"
                               << "pair/FILE0001R.MP4";
        QTest::newRow("H.265") << "pair265/FILE0002F.MP4"
                               << "pair265/FILE0002R.MP4";
    }

    void twoViewsAtOnce()
    {
        QFETCH(QString, frontFile);
        QFETCH(QString, rearFile);
        NoticeRecorder notices;
        VideoPlayerView front(QRect(0, 0, 640, 360));
        VideoPlayerView rear(QRect(0, 0, 320, 180));
        // Only the front view asks for the end notice.
        front.loadURL(videoUrl(qPrintable(frontFile)), true);
        rear.loadURL(videoUrl(qPrintable(rearFile)), false);
        // Both views become ready, in whichever order.
        QVERIFY(waitUntil([&] { return notices.ready.size() == 2; }));
        QCOMPARE(notices.ready.size(), 2);
        QVERIFY(notices.ready.contains(&front));
        QVERIFY(notices.ready.contains(&rear));
        // Each view decodes its own file: 1280 by 720 in front, 640 by 360 at the rear.
        QCOMPARE(front.currentFrameImage().size(), QSize(1280, 720));
        QCOMPARE(rear.currentFrameImage().size(), QSize(640, 360));

        rear.onPause();
        // Seeking the front leaves the paused rear view where it was; the two players move
        // independently.
        front.seekToTime(2);
        QCOMPARE(front.getState(), int(VideoPlayerView::StatePlaying));
        QCOMPARE(rear.getState(), int(VideoPlayerView::StatePaused));
        QCOMPARE(front.getCurrentTime(), 2.0);
        QVERIFY(rear.getCurrentTime() < 2.0);
        QVERIFY(waitUntil([&] { return front.getitemTime() >= 2.0; }));
        QVERIFY(rear.getitemTime() < 2.0);

        front.relayout(front.rect());
        rear.relayout(rear.rect());
        // Both pictures match their view's aspect ratio, so each fills its view exactly: 1280 by
        // 720 scales by one half to 640 by 360.
        QCOMPARE(front.pictureFrame(), QRectF(0, 0, 640, 360));
        QCOMPARE(rear.pictureFrame(), QRectF(0, 0, 320, 180));
    }

    void unplayableFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        // The first 20000 bytes of a real sample make a file that starts like a video but stops
        // short.
        QFile source(video("h264.mp4"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QTest::newRow("truncated mp4") << source.read(20000) << true;
        QTest::newRow("text") << QByteArray("not a video\n") << true;
        // 64 KiB of bytes from a fixed formula, the same on every run.
        QByteArray noise(64 * 1024, '\0');
        for (int i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 7919 + (i >> 5) * 104729) & 0xff);
        QTest::newRow("noise") << noise << true;
        // An existing file of zero bytes; the "missing" row creates no file at all.
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("missing") << QByteArray() << false;
    }

    void unplayableFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        // Each row gets its own file name from its tag with spaces made underscores; for example,
        // "truncated mp4" becomes FILE_truncated_mp4.mp4.
        const QString path = m_dir.filePath(
            QStringLiteral("FILE_%1.mp4").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
        if (exists) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        NoticeRecorder notices;
        VideoPlayerView view(QRect(0, 0, 320, 240));
        QSignalSpy failed(&view, &VideoPlayerView::loadFailed);
        view.loadURL(QUrl::fromLocalFile(path), true);
        // A failure is reported through loadFailed, once, with the local path as its first
        // argument; no ready notice comes.
        QVERIFY(failed.wait(kTimeout));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), path);
        QVERIFY(notices.ready.isEmpty());
        QCOMPARE(view.getState(), int(VideoPlayerView::StateNoPlayer));
        QVERIFY(view.currentFrameImage().isNull());
        QVERIFY(view.pictureFrame().isEmpty());
        // The failure is also logged with the path.
        QVERIFY(readLog(m_log).contains("cannot play " + path));
        // After a failed load, play and seek leave the view without a player.
        view.onPlay();
        view.seekToTime(1);
        QCOMPARE(view.getState(), int(VideoPlayerView::StateNoPlayer));
    }

    void fileDeletedWhilePlaying()
    {
        const QString path = m_dir.filePath("deleted.mp4");
        QVERIFY(QFile::copy(video("h264.mp4"), path));
        NoticeRecorder notices;
        VideoPlayerView view(QRect(0, 0, 320, 240));
        view.loadURL(QUrl::fromLocalFile(path), true);
        QVERIFY(waitUntil([&] { return notices.ready.size() == 1; }));
        QCOMPARE(notices.ready.size(), 1);
        // The seek comes after the file is gone from disk.
        QVERIFY(QFile::remove(path));
        view.seekToTime(1);
        // It plays on to the end or gives up; either way it ends at rest.
        QVERIFY(waitUntil([&] { return notices.ends == 1 || view.getState() == VideoPlayerView::StateNoPlayer; }));
    }
};

// QTEST_MAIN creates a GUI application object, which painting and grabbing the view need.
QTEST_MAIN(TestPlayer)
#include "tst_player.moc"
