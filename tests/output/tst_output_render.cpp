// Renders the snapshot preview (one and two cameras), the print preview (one
// and two cameras), the progress window, the backup's question and summary,
// and the printed page (PDF, then PNG through pdftoppm) into the build
// folder, to be looked at.

#include "FakeOutputHost.h"

#include "output/BackupQuestion.h"
#include "output/CapturePreviewDlg.h"
#include "output/PrintCanvasView.h"
#include "output/PrintWindowController.h"
#include "output/ProgressDlg.h"

#include "Utility/pmDraw.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// All pictures go to the render folder fixed at build time.
const QString kOut = QStringLiteral(VELOMO_RENDER_DIR);

// Uses ffmpeg to take one frame from 1 s into the video, writes it to png and loads it. If ffmpeg
// is missing or fails, the image is null, which initTestCase rejects.
QImage fixtureFrame(const QString &video, const QString &png)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", { "-v", "error", "-y", "-ss", "1", "-i", video, "-frames:v", "1", png });
    ffmpeg.waitForFinished(60000);
    return QImage(png);
}

void save(QWidget &widget, const QString &name)
{
    // Shown and given one pass of the event loop so layout and painting are done before the grab.
    widget.show();
    QCoreApplication::processEvents();
    QVERIFY(widget.grab().save(kOut + "/" + name));
}

} // namespace

class TestOutputRender : public QObject {
    Q_OBJECT
    QTemporaryDir m_tmp;
    FakeOutputHost m_host;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(kOut));
        m_host.front = fixtureFrame(VELOMO_TEST_VIDEO_DIR "/pair/FILE0001F.MP4", m_tmp.filePath("f.png"));
        m_host.rear = fixtureFrame(VELOMO_TEST_VIDEO_DIR "/pair/FILE0001R.MP4", m_tmp.filePath("r.png"));
        QVERIFY(!m_host.front.isNull() && !m_host.rear.isNull());
        const QImage background = pmLoadSkinImage("G-Sensor Screen_bg.png");
        // Falls back to a generated quadrant picture when the skin image cannot be loaded.
        m_host.gsensor = background.isNull() ? quadrantImage(344, 220, 0) : background;
        // Gives the texts drawn in the previews a fixed position sample.
        m_host.sample = FakeOutputHost::sampleAt(87, 212, 41.6);
    }

    void dialogs()
    {
        // Each preview is rendered once with one camera and once with two.
        for (bool two : { false, true }) {
            m_host.twoVideos = two;
            const QString suffix = two ? "two-cameras" : "one-camera";
            CapturePreviewDlg capture(m_host);
            save(capture, "snapshot-" + suffix + ".png");
            PrintWindowController print(m_host);
            save(print, "print-preview-" + suffix + ".png");
        }
        auto progress = std::make_shared<BackupProgress>();
        progress->totalSize = 5ULL << 30;
        // The current size is two fifths of the 5 GiB total.
        progress->currentSize = (5ULL << 30) / 5 * 2;
        ProgressDlg dialog(progress);
        dialog.updatePanel();
        save(dialog, "backup-progress.png");
        dialog.stopTimer();
    }

    void backupMessages()
    {
        // The box has no parent, so the unique_ptr owns and deletes it.
        std::unique_ptr<QMessageBox> question(pmBackupExistingBox(
            nullptr, { "FILE0001.MP4", "FILE0002.MP4", "EMER0007.MP4" }, "/media/stick/Velomo backups"));
        save(*question, "backup-existing-question.png");

        // The summary is a message box run modally: grab it once it is up.
        QTimer grabber;
        bool saved = false;
        // pmMessageBox blocks in its own modal loop, so a 10 ms timer polls for the active modal
        // box, saves its picture and clicks its first button to let the call return.
        connect(&grabber, &QTimer::timeout, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                saved = box->grab().save(kOut + "/backup-summary.png");
                box->buttons().constFirst()->click();
            }
        });
        grabber.start(10);
        // A partial batch that ran out of space, with its counts and the needed and free byte
        // figures filled in for the summary text.
        BackupResult partial { BackupStatus::NoDiskSpace, "/media/stick/FILE0003.MP4" };
        partial.copied = 1;
        partial.replaced = 1;
        partial.failed = 2;
        partial.needed = 210LL << 20;
        partial.free = 64LL << 20;
        pmMessageBox(pmBackupSummaryText(partial));
        QVERIFY(saved);
    }

    void printedPage()
    {
        m_host.twoVideos = true;
        PrintCanvasView page(m_host, PrintWindowController::kPageViewFrame.size());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(kOut + "/printed-page.pdf");
        printer.setPageSize(QPageSize(QPageSize::A4));
        QMarginsF margins = printer.pageLayout().margins();
        // Only the top margin is set to zero and the others are kept, matching what tst_print's
        // topMarginIsZero expects of a real print.
        margins.setTop(0);
        printer.setPageMargins(margins, printer.pageLayout().units());
        QVERIFY(page.printTo(printer));
        QProcess pdftoppm;
        pdftoppm.start("pdftoppm",
                       { "-png", "-r", "80", "-singlefile", kOut + "/printed-page.pdf", kOut + "/printed-page" });
        QVERIFY(pdftoppm.waitForFinished(60000));
        QVERIFY(QFile::exists(kOut + "/printed-page.png"));
    }
};

QTEST_MAIN(TestOutputRender)
#include "tst_output_render.moc"
