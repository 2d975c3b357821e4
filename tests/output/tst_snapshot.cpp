// The snapshot preview: names, the combined preview, the camera buttons, the
// JPEG files, cancelled and failed saves, and playback afterwards.

#include "FakeOutputHost.h"
#include "ModalWatcher.h"
#include "TestSettings.h"

#include "output/CameraButtonRow.h"
#include "output/CapturePreviewDlg.h"
#include "output/ImageView.h"
#include "output/OutputController.h"
#include "output/SnapshotImage.h"

#include "Utility/pmSettings.h"
#include "Utility/pmText.h"
#include "controls/BitmapButton.h"

#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The fixed moment of the capture press; every proposed file name below starts with
// 20150307-090501.
const QDateTime kPressed(QDate(2015, 3, 7), QTime(9, 5, 1));

// Handed to the dialog as its clock, so names do not depend on the real time.
QDateTime pressedClock()
{
    return kPressed;
}

} // namespace

class TestSnapshot : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;
    // Reset in init, so images, the two-video flag, playback state and counters never carry over
    // between tests.
    FakeOutputHost m_host;
    QStringList m_proposed; // folder + "|" + name, per save panel run
    QStringList m_answers;  // paths the save panel returns in turn ("" cancels)

    // Each time the dialog opens its save panel, the panel logs the proposed folder and name, then
    // returns the next scripted answer. A missing or empty answer comes back as an empty string,
    // which the dialog treats as a cancel.
    CapturePreviewDlg::SavePanel scriptedPanel()
    {
        return [this](QWidget *, const QString &folder, const QString &name) {
            m_proposed << folder + "|" + name;
            return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
        };
    }

    // Every written file lives in the temporary folder, which is removed with the test object.
    QString path(const QString &name) const { return m_tmp.filePath(name); }

private Q_SLOTS:
    // Runs before each test. The front is 1920 × 1080 and the rear 1280 × 720; the quadrant images
    // use camera indices 0 and 1, which quadrantColor checks later.
    void init()
    {
        m_host = FakeOutputHost();
        m_host.front = quadrantImage(1920, 1080, 0);
        m_host.rear = quadrantImage(1280, 720, 1);
        m_proposed.clear();
        m_answers.clear();
        // With the stored capture folder removed, the panel first proposes the documents folder,
        // as the checks against pmDocumentsFolder expect.
        removeTestSetting();
    }

    void names_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        // A single video gets no suffix; camera 1 and camera 2 get "-1" and "-2" before ".jpg".
        QTest::newRow("one video") << int(CaptureSingle) << "20150307-090501.jpg";
        QTest::newRow("camera 1") << int(CaptureCamera1) << "20150307-090501-1.jpg";
        QTest::newRow("camera 2") << int(CaptureCamera2) << "20150307-090501-2.jpg";
    }

    void names()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QCOMPARE(pmSnapshotFileName(kPressed, type), name);
    }

    void combinedPreview()
    {
        // The combined preview stacks camera 1 over camera 2 at 1920 wide, so its height is 1080 +
        // 1080 = 2160.
        const QImage combined = pmCombine2Image(m_host.front, m_host.rear);
        QCOMPARE(combined.size(), QSize(1920, 2160));
        // Camera 1 at its own size above, camera 2 scaled to 1920 x 1080 below.
        const QPoint centres[4] = { { 480, 270 }, { 1440, 270 }, { 480, 810 }, { 1440, 810 } };
        for (int q = 0; q < 4; ++q) {
            QCOMPARE(QColor(combined.pixel(centres[q])), quadrantColor(0, q));
            QCOMPARE(QColor(combined.pixel(centres[q] + QPoint(0, 1080))), quadrantColor(1, q));
        }
        // A missing front picture gives a null combined image, not a rear-only one.
        QVERIFY(pmCombine2Image(QImage(), m_host.rear).isNull());
    }

    void oneVideoSavesOneFile()
    {
        m_answers << path("one/snap.jpg");
        QDir().mkpath(path("one"));
        // One video: the dialog offers only the single capture, with no camera row, and previews
        // the front picture as it is.
        CapturePreviewDlg dialog(m_host, nullptr, pressedClock, scriptedPanel());
        QCOMPARE(dialog.captureOptions(), short(CaptureSingle));
        QVERIFY(!dialog.cameraButtons());
        QCOMPARE(dialog.imageView()->image(), m_host.front);
        // OK opens the save panel once and writes the chosen path.
        dialog.okButton()->click();

        QCOMPARE(m_proposed, QStringList { pmDocumentsFolder() + "|20150307-090501.jpg" });
        QVERIFY(dialog.isOK());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QImageReader reader(path("one/snap.jpg"));
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage saved = reader.read();
        QCOMPARE(saved.size(), QSize(1920, 1080));
        QVERIFY(closeColor(saved.pixel(480, 270), Qt::red));
        // The folder of the saved file becomes the next proposal.
        QCOMPARE(pmGetCaptureFolder(), path("one")); // remembered for the next time
    }

    void bothCamerasSaveTwoFiles_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<bool>("ok");
        QTest::newRow("both confirmed") << QStringList { "a-1.jpg", "a-2.jpg" } << QStringList { "a-1.jpg", "a-2.jpg" }
                                        << true;
        // Cancelling the first camera's panel does not skip the second camera's.
        QTest::newRow("first cancelled, second asked all the same")
            << QStringList { "", "a-2.jpg" } << QStringList { "a-2.jpg" } << true;
        QTest::newRow("only the first confirmed") << QStringList { "a-1.jpg", "" } << QStringList { "a-1.jpg" } << true;
        // The dialog counts as OK when at least one file was written; here neither was.
        QTest::newRow("both cancelled") << QStringList { "", "" } << QStringList {} << false;
    }

    void bothCamerasSaveTwoFiles()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, written);
        QFETCH(bool, ok);
        // A folder per data row, so the file listing below sees only this row's files.
        const QString folder = path(QTest::currentDataTag());
        QDir().mkpath(folder);
        for (const QString &a : answers)
            m_answers << (a.isEmpty() ? QString() : folder + "/" + a);
        m_host.twoVideos = true;
        CapturePreviewDlg dialog(m_host, nullptr, pressedClock, scriptedPanel());
        QCOMPARE(dialog.captureOptions(), short(CaptureBoth));
        // With both cameras chosen, the preview is the stacked 1920 × 2160 image.
        QCOMPARE(dialog.imageView()->image().size(), QSize(1920, 2160));
        dialog.okButton()->click();

        QCOMPARE(m_proposed.size(), 2);
        QVERIFY(m_proposed[0].endsWith("|20150307-090501-1.jpg"));
        QVERIFY(m_proposed[1].endsWith("|20150307-090501-2.jpg"));
        QCOMPARE(dialog.isOK(), ok);
        QVERIFY(!dialog.isVisible());
        // The listing is sorted by name, so the expected lists keep the "-1" file before the "-2"
        // file.
        QCOMPARE(QDir(folder).entryList(QDir::Files), written);
        for (const QString &name : written) {
            // Each camera's file holds that camera's own picture at its own size, never the
            // stacked preview.
            const QSize size = name.endsWith("-1.jpg") ? QSize(1920, 1080) : QSize(1280, 720);
            QCOMPARE(QImageReader(folder + "/" + name).size(), size);
        }
        // The capture folder is stored only when something was written; after two cancels it is
        // still the default.
        QCOMPARE(pmGetCaptureFolder(), written.isEmpty() ? pmDocumentsFolder() : folder);
    }

    // Two cameras without a rear picture of the front's moment: the dialog
    // says so and saves camera 1 alone, under the one-camera name.
    void rearPictureNotReady()
    {
        m_host.twoVideos = true;
        // A null rear picture stands for a rear frame not yet available for the front's moment.
        m_host.rear = QImage();
        m_answers << path("front-only.jpg");
        CapturePreviewDlg dialog(m_host, nullptr, pressedClock, scriptedPanel());
        QCOMPARE(dialog.captureOptions(), short(CaptureSingle));
        QVERIFY(!dialog.cameraButtons());
        QVERIFY(dialog.rearNotReadyNote());
        // The note's text comes from the string resources, so the check follows a translation.
        QCOMPARE(dialog.rearNotReadyNote()->text(), pmLoadString(QStringLiteral("IDS_REAR_FRAME_NOT_READY")));
        QCOMPARE(dialog.imageView()->image(), m_host.front);
        dialog.okButton()->click();
        QCOMPARE(m_proposed, QStringList { pmDocumentsFolder() + "|20150307-090501.jpg" });
        QCOMPARE(QImageReader(path("front-only.jpg")).size(), QSize(1920, 1080));
    }

    void cameraButtons()
    {
        m_host.twoVideos = true;
        CapturePreviewDlg dialog(m_host, nullptr, pressedClock, scriptedPanel());
        CameraButtonRow *row = dialog.cameraButtons();
        QVERIFY(row);
        // The image view lost 39 points at its top, the row sits 4 above it.
        const QRect view = dialog.imageView()->geometry();
        // 39 points is the 35-point button height plus a 4-point gap above the view.
        QCOMPARE(view.height(), CapturePreviewDlg::kImageViewFrame.height() - 39);
        // The view keeps its bottom edge; QRect::bottom is top + height − 1.
        QCOMPARE(view.bottom(), CapturePreviewDlg::kHeight - CapturePreviewDlg::kImageViewFrame.y() - 1);
        const int x0 = CameraButtonRow::rowLeft(CapturePreviewDlg::kWidth);
        for (int option = 1; option <= 3; ++option) {
            const QRect g = row->button(option)->geometry();
            // Three 76-wide buttons side by side from the row's left edge, each 35 high and ending
            // 4 points above the view.
            QCOMPARE(g, QRect(x0 + 76 * (option - 1), view.top() - 4 - 35, 76, 35));
        }
        // The both-cameras button, option 3, starts checked, matching CaptureBoth.
        QVERIFY(row->button(3)->isButtonChecked());

        // A click switches the option and the preview, and unchecks the other buttons.
        QTest::mouseClick(row->button(2), Qt::LeftButton);
        QCOMPARE(dialog.captureOptions(), short(CaptureCamera2));
        QCOMPARE(dialog.imageView()->image(), m_host.rear);
        QVERIFY(row->button(2)->isButtonChecked());
        QVERIFY(!row->button(3)->isButtonChecked());

        // Clicking the checked button again keeps it checked; the row never ends up with none
        // chosen.
        QTest::mouseClick(row->button(2), Qt::LeftButton); // already chosen: nothing changes
        QCOMPARE(dialog.captureOptions(), short(CaptureCamera2));
        QVERIFY(row->button(2)->isButtonChecked());

        // Calling the slot directly must update the preview and the buttons as a click would.
        dialog.onCamera1ButtonPressed();
        QCOMPARE(dialog.imageView()->image(), m_host.front);
        QVERIFY(row->button(1)->isButtonChecked() && !row->button(2)->isButtonChecked());

        m_answers << path("cam1.jpg");
        // Saving with camera 1 chosen asks once, under the "-1" name, and writes only the front
        // picture.
        dialog.saveAs();
        QCOMPARE(m_proposed, QStringList { pmDocumentsFolder() + "|20150307-090501-1.jpg" });
        QCOMPARE(QImageReader(path("cam1.jpg")).size(), QSize(1920, 1080));
    }

    void rowPosition_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("x0");
        // The values fit a centred 228-point row (3 × 76): (500 − 228) / 2 = 136; 501 truncates to
        // the same 136; (640 − 228) / 2 = 206.
        QTest::newRow("500") << 500 << 136;
        QTest::newRow("501") << 501 << 136;
        QTest::newRow("640") << 640 << 206;
    }

    void rowPosition()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, x0);
        QCOMPARE(CameraButtonRow::rowLeft(windowWidth), x0);
        QWidget window;
        window.resize(windowWidth, 300);
        CameraButtonRow row(&window);
        // The last argument is a y-up edge. The buttons end 4 points above it, so their top-down
        // bottom is 300 − 204 − 1 = 95.
        row.place(windowWidth, 300, 200);
        QCOMPARE(row.button(1)->x(), x0);
        QCOMPARE(row.button(2)->x(), x0 + 76);
        QCOMPARE(row.button(3)->x(), x0 + 152);
        QCOMPARE(row.button(1)->geometry().bottom(), 300 - 204 - 1); // bottom edge 4 above y-up 200
    }

    void failedWriteIsReported()
    {
        // The watcher catches modal windows, here the message box, while the test runs.
        ModalWatcher watcher;
        // The folder does not exist, so the JPEG write fails.
        const QString target = path("no-such-folder/snap.jpg");
        m_answers << target;
        CapturePreviewDlg dialog(m_host, nullptr, pressedClock, scriptedPanel());
        dialog.saveAs();
        // The message names the full path that could not be written.
        QCOMPARE(watcher.messages, QStringList { "The file " + target + " could not be saved." });
        QVERIFY(!QFile::exists(target));
    }

    void noFrameWritesNothing()
    {
        // Without a front picture, saving stops before the panel opens and writes nothing.
        m_host.front = QImage();
        m_answers << path("empty.jpg");
        CapturePreviewDlg dialog(m_host, nullptr, pressedClock, scriptedPanel());
        dialog.saveAs();
        QVERIFY(m_proposed.isEmpty());
        QVERIFY(!QFile::exists(path("empty.jpg")));
        QVERIFY(!dialog.isOK());
        // The JPEG writer itself refuses a null image.
        QVERIFY(pmWriteJpeg(QImage(), path("empty.jpg")) == false);
    }

    void playbackAfterwards_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("plays");
        // State 2 is playing and state 3 paused; "plays" counts how often playback resumes.
        QTest::newRow("playing, cancelled: resumes") << 2 << false << 1;
        QTest::newRow("playing, saved: stays paused") << 2 << true << 0;
        QTest::newRow("paused, cancelled: stays paused") << 3 << false << 0;
    }

    void playbackAfterwards()
    {
        QFETCH(int, state);
        QFETCH(bool, save);
        QFETCH(int, plays);
        m_host.state = state;
        const QString target = path(QString("played-%1.jpg").arg(QTest::currentDataTag()));
        m_answers << target;
        // The hooks give the controller's capture dialog the fixed clock and the scripted panel.
        OutputController controller(m_host);
        controller.setCaptureHooks(pressedClock, scriptedPanel());
        ModalWatcher watcher;
        // Once the preview dialog goes modal, the handler presses OK or Cancel, so the capture
        // call below returns.
        watcher.onModal = [save](QWidget *w) {
            auto *dialog = qobject_cast<CapturePreviewDlg *>(w);
            QVERIFY(dialog);
            if (save)
                dialog->okButton()->click();
            else
                dialog->cancelButton()->click();
        };
        // Capturing always pauses once first. Playback resumes only when it was playing and the
        // dialog was cancelled.
        controller.onButtonCapture();
        QCOMPARE(m_host.pauses, 1);
        QCOMPARE(m_host.plays, plays);
        // The file exists only when OK was pressed.
        QCOMPARE(QFile::exists(target), save);
    }

    void realFixtureFrame()
    {
        // A frame decoded from one of the test videos, as the player gives it.
        const QString png = path("frame.png");
        // ffmpeg must be on the PATH; if it cannot start, the wait below returns false and the
        // test fails.
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg",
                     { "-v", "error", "-y", "-i", VELOMO_TEST_VIDEO_DIR "/h264_1080p.mp4", "-frames:v", "1", png });
        QVERIFY(ffmpeg.waitForFinished(60000));
        QCOMPARE(ffmpeg.exitCode(), 0);
        m_host.front = QImage(png);
        QCOMPARE(m_host.front.size(), QSize(1920, 1080));
        m_answers << path("fixture.jpg");
        CapturePreviewDlg dialog(m_host, nullptr, pressedClock, scriptedPanel());
        dialog.saveAs();
        const QImage saved(path("fixture.jpg"));
        QCOMPARE(saved.size(), QSize(1920, 1080));
        // The same picture, up to JPEG's losses: compare 32 x 18 averages.
        const QImage a = saved.scaled(32, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage b = m_host.front.scaled(32, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 32; ++x)
                QVERIFY2(closeColor(a.pixel(x, y), b.pixel(x, y), 24), qPrintable(QString("%1,%2").arg(x).arg(y)));
    }

    void realSavePanel()
    {
        // The real panel: JPEG filter, the proposed name, and "jpg" added to a
        // name typed without it.
        ModalWatcher watcher;
        QString filter, proposed;
        // The handler reads the real file dialog's filters and proposed name through its
        // "fileNameEdit" line edit, types a name without an extension and accepts.
        watcher.onModal = [&](QWidget *w) {
            auto *panel = qobject_cast<QFileDialog *>(w);
            QVERIFY(panel);
            filter = panel->nameFilters().join(";");
            proposed = panel->findChild<QLineEdit *>("fileNameEdit")->text();
            panel->findChild<QLineEdit *>("fileNameEdit")->setText("typed");
            QMetaObject::invokeMethod(panel, "accept");
        };
        // The static panel opens in the temporary folder with the one-camera name proposed.
        const QString chosen = CapturePreviewDlg::runSavePanel(nullptr, m_tmp.path(), "20150307-090501.jpg");
        QCOMPARE(proposed, QString("20150307-090501.jpg"));
        QVERIFY(filter.contains("*.jpg"));
        // The typed name comes back in the chosen folder with ".jpg" added.
        QCOMPARE(chosen, path("typed.jpg"));
    }
};

// The dialogs are widgets, so this test needs a full application.
QTEST_MAIN(TestSnapshot)
#include "tst_snapshot.moc"
