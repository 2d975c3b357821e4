// Pictures of the whole main window for a look by eye, with the test video
// paused in it: each of the four skins, French and Spanish, and both
// full-screen modes. Written to gallery/ beside this program. Run it under
// Xvfb (QT_QPA_PLATFORM=xcb) for the screen's own pixels.
#include "CommandsWindow.h"
#include "MainWindowTestKit.h"
#include "WaitUntil.h"

#include "map/MapView.h"
#include "player/VideoPlayerView.h"

#include <QApplication>
#include <QTest>

class TestSettingsGallery : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shots_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<int>("language"); // menu position
        QTest::addColumn<int>("mode");
        for (int skin = 0; skin < 4; ++skin)
            QTest::newRow(qPrintable(QStringLiteral("skin_%1").arg(skin + 1))) << skin << 0 << 0;
        QTest::newRow("french") << 0 << 1 << 0;
        QTest::newRow("spanish") << 3 << 2 << 0;
        QTest::newRow("fullscreen_video") << 1 << 0 << int(kScreenVideoFull);
        QTest::newRow("fullscreen_map") << 2 << 0 << int(kScreenMapFull);
    }

    void shots()
    {
        QFETCH(int, skin);
        QFETCH(int, language);
        QFETCH(int, mode);
        CommandsWindow w;
        w.settings.skinMenuItemClicked(skin);
        w.settings.languageMenuItemClicked(language);
        w.window.resize(1280, 800);
        QVERIFY(w.showAndSettle());

        auto *front = new VideoPlayerView(w.window.playerView()->rect(), w.window.playerView());
        front->show();
        front->loadURL(QUrl::fromLocalFile(QStringLiteral(VELOMO_TEST_VIDEO_DIR "/pair/FILE0001F.MP4")), false);
        QVERIFY(waitUntil([&] { return !front->currentFrameImage().isNull(); }));
        front->onPause();

        w.pressFullScreenButton(mode);
        QVERIFY(waitUntil([&] { return w.window.isFullScreen() == (mode != 0) && !w.window.isRelayoutPending(); }));

        QVERIFY(saveToGallery(w.window, QStringLiteral("settings_%1").arg(QLatin1String(QTest::currentDataTag()))));
    }
};

int main(int argc, char *argv[])
{
    return runWindowTest<TestSettingsGallery>(argc, argv);
}

#include "tst_settings_gallery.moc"
