// Pictures of the whole main window for a look by eye: 980 x 660 and
// 1600 x 900, with one camera and with two, the test pair playing in the
// video areas. Written to gallery/ beside this program. Run it under Xvfb
// (QT_QPA_PLATFORM=xcb) for the screen's own pixels.
#include "MainWindowTestKit.h"
#include "WaitUntil.h"

#include "app/MainWindow.h"
#include "player/Letterbox.h"
#include "player/VideoPlayerView.h"

#include <QApplication>
#include <QTest>

namespace {

QUrl video(const char *name)
{
    return QUrl::fromLocalFile(QStringLiteral(VELOMO_TEST_VIDEO_DIR "/") + QLatin1String(name));
}

} // namespace

class TestMainWindowGallery : public QObject {
    Q_OBJECT
public:
    explicit TestMainWindowGallery(QTemporaryDir &dir)
        : m_dir(dir)
    {
    }

private:
    QTemporaryDir &m_dir;

private Q_SLOTS:
    void shots_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dual");
        QTest::newRow("980x660_1cam") << QSize(980, 660) << false;
        QTest::newRow("980x660_2cam") << QSize(980, 660) << true;
        QTest::newRow("1600x900_1cam") << QSize(1600, 900) << false;
        QTest::newRow("1600x900_2cam") << QSize(1600, 900) << true;
    }

    void shots()
    {
        QFETCH(QSize, size);
        QFETCH(bool, dual);
        LayoutLog log(m_dir);

        MainWindow window;
        window.resize(size);
        window.show();
        window.centerOnScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // As the controller puts them in: a new view filling its container.
        auto *front = new VideoPlayerView(window.playerView()->rect(), window.playerView());
        front->show();
        front->loadURL(video("pair/FILE0001F.MP4"), false);
        VideoPlayerView *rear = nullptr;
        if (dual) {
            rear = new VideoPlayerView(window.playerView2()->rect(), window.playerView2());
            rear->show();
            rear->loadURL(video("pair/FILE0001R.MP4"), false);
        }
        window.setDualCameraMode(dual);
        QVERIFY(waitUntil([&] {
            const auto shown = [](VideoPlayerView *v) {
                return !v || (!v->pictureFrame().isEmpty() && !v->currentFrameImage().isNull());
            };
            return shown(front) && shown(rear);
        }));
        front->onPause();
        if (rear)
            rear->onPause();
        window.relayoutContents();
        QVERIFY(waitUntil([&] { return !window.isRelayoutPending(); }));
        QCOMPARE(window.contentView()->size(), size);
        // Each picture is letterboxed in its own container.
        for (VideoPlayerView *view : { front, rear }) {
            if (!view)
                continue;
            const QRectF expected =
                pmLetterboxFrame(QRectF(view->parentWidget()->rect()), view->currentFrameImage().size());
            QCOMPARE(view->pictureFrame(), expected);
        }

        QVERIFY(saveToGallery(window, QStringLiteral("mainwindow_%1").arg(QLatin1String(QTest::currentDataTag()))));
    }
};

int main(int argc, char *argv[])
{
    return runWindowTest<TestMainWindowGallery>(argc, argv);
}

#include "tst_mainwindow_gallery.moc"
