// The print preview and the printed page: the PDF a print produces (one page,
// its texts, its pixels), the camera choice, a printer that will not start,
// the real print dialog, and the controller's Print command.

#include "FakeOutputHost.h"
#include "ModalWatcher.h"

#include "output/CameraButtonRow.h"
#include "output/OutputController.h"
#include "output/PrintCanvasView.h"
#include "output/PrintWindowController.h"

#include "Utility/pmLog.h"
#include "controls/BitmapButton.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QDate printDay()
{
    // A fixed print day, passed into each preview so the printed date text can be checked exactly.
    return QDate(2015, 3, 7);
}

// The program's output; "FAILED" when it did not run to success.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // A timeout, a crash or a nonzero exit all give "FAILED", so a caller searching the output
    // just fails to find its text.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("FAILED");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Prints into a PDF file, as "Print to file" in the dialog would.
PrintWindowController::PrintDialog pdfTo(const QString &path, int *asked = nullptr)
{
    // Takes the place of the print dialog. It bumps asked when given, sends the printer to an A4
    // PDF file at path and returns true, as an accepted dialog would.
    return [path, asked](QPrinter &printer, QWidget *) {
        if (asked)
            ++*asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    };
}

} // namespace

class TestPrint : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;
    FakeOutputHost m_host;

private Q_SLOTS:
    void init()
    {
        // Each test starts from a fresh host with two quadrant frames of different sizes, a flat
        // dark green G-sensor picture and a fixed sample.
        m_host = FakeOutputHost();
        m_host.front = quadrantImage(1920, 1080, 0);
        m_host.rear = quadrantImage(1280, 720, 1);
        m_host.gsensor = QImage(344, 220, QImage::Format_RGB32);
        m_host.gsensor.fill(QColor(20, 60, 20));
        m_host.sample = FakeOutputHost::sampleAt(100, 90, 35.27);
    }

    void pdfOfOneVideo()
    {
        const QString pdf = m_tmp.filePath("one.pdf");
        PrintWindowController preview(m_host, nullptr, pdfTo(pdf), printDay);
        preview.show();
        QCOMPARE(preview.height(), PrintWindowController::kHeight);
        // With one camera there is no button row, and the preview has its base height.
        QVERIFY(!preview.cameraButtons());
        preview.okButton()->click();
        // Printing keeps the preview open.
        QVERIFY(preview.isVisible()); // the preview stays open

        // pdfinfo must report exactly one page.
        QVERIFY(run("pdfinfo", { pdf }).contains(QRegularExpression("Pages:\\s+1\\n")));
        const QString text = run("pdftotext", { "-layout", pdf, "-" });
        for (const char *expected : { "Direction :", "E 90°", "Longitude :", "2.29448°", "Latitude :", "48.85837°",
                                      "Altitude :", "35.3 m", "Speed :", "100 km/h", "Print date : 2015/03/07" })
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);

        // The page view's 440 x 622 points scaled uniformly into the printable
        // area, at its top (margin 0), centred across: the red top-left
        // quadrant of the frame, white around, the G-sensor picture.
        QVERIFY(run("pdftoppm", { "-png", "-r", "30", "-singlefile", pdf, m_tmp.filePath("one") }) != "FAILED");
        const QImage page(m_tmp.filePath("one.png"));
        QVERIFY(!page.isNull());
        const QPageLayout layout = pmSharedPrinter().pageLayout();
        const QRectF area = layout.paintRect(QPageLayout::Point);
        QCOMPARE(area.top(), 0.0);
        // Fits the 440 x 622 point page uniformly: scale = min(area width / 440, area height /
        // 622), and left centres the scaled page across. px turns points into pixels of the 30 dpi
        // image.
        const qreal scale = qMin(area.width() / 440, area.height() / 622);
        const qreal left = area.x() + (area.width() - 440 * scale) / 2;
        const qreal px = page.width() / layout.fullRect(QPageLayout::Point).width();
        auto at = [&](qreal x, qreal y) {
            return QColor(page.pixel(int((left + x * scale) * px), int((area.y() + y * scale) * px)));
        };
        QVERIFY(closeColor(at(60, 40), Qt::red));
        QVERIFY(closeColor(at(380, 200), Qt::yellow));
        QVERIFY(closeColor(at(5, 5), Qt::white));
        QVERIFY(closeColor(at(100, 600), Qt::white));
        // The layout rectangle is flipped with the page height of 622, so it can be looked up in
        // the top-down image.
        const QRectF graph = pmFlipRectF(preview.canvasView()->layout().rectGSensor, 622);
        QVERIFY(closeColor(at(graph.center().x(), graph.center().y()), QColor(20, 60, 20)));
    }

    void cameraChoice()
    {
        m_host.twoVideos = true;
        PrintWindowController preview(m_host, nullptr, pdfTo(m_tmp.filePath("both.pdf")), printDay);
        // Two cameras add a 39-pixel band for the button row, and capture option 3 (both cameras)
        // starts checked.
        QCOMPARE(preview.height(), PrintWindowController::kHeight + 39);
        QCOMPARE(preview.captureOptions(), short(3));
        CameraButtonRow *row = preview.cameraButtons();
        QVERIFY(row);
        QVERIFY(row->button(3)->isButtonChecked());
        const QRect page = preview.canvasView()->geometry();
        QCOMPARE(page.top(), 20 + 39);
        // Button 1 sits at the row's left edge for the window width: 76 x 35, ending 4 pixels
        // above the page view.
        QCOMPARE(row->button(1)->geometry(),
                 QRect(CameraButtonRow::rowLeft(PrintWindowController::kWidth), page.top() - 4 - 35, 76, 35));
        const PrintLayout both = preview.canvasView()->layout();
        QVERIFY(both.rectVideo2 != both.rectVideo);

        // Button 2 selects camera 2 alone; both video rectangles then coincide and button 3 is
        // unchecked.
        QTest::mouseClick(row->button(2), Qt::LeftButton);
        QCOMPARE(preview.canvasView()->printOptions(), 2);
        QCOMPARE(preview.canvasView()->layout().rectVideo2, preview.canvasView()->layout().rectVideo);
        QVERIFY(row->button(2)->isButtonChecked() && !row->button(3)->isButtonChecked());

        // Camera 2's frame fills the one band: its cyan quadrant at the top left.
        QImage shot(preview.canvasView()->size(), QImage::Format_RGB32);
        preview.canvasView()->render(&shot);
        QVERIFY(closeColor(shot.pixel(40, 30), Qt::cyan));
    }

    void missingFramesDrawNothing()
    {
        m_host.front = QImage();
        m_host.rear = QImage();
        m_host.twoVideos = true;
        m_host.sample.reset();
        // No frames, no sample and no print dialog: the preview must still build and draw.
        PrintWindowController preview(m_host, nullptr, {}, printDay);
        QImage shot(preview.canvasView()->size(), QImage::Format_RGB32);
        preview.canvasView()->render(&shot);
        // The video areas stay white and the speed text shows "-".
        QCOMPARE(QColor(shot.pixel(40, 30)), QColor(Qt::white));
        QCOMPARE(preview.canvasView()->texts().speed, QString("-"));
    }

    void printerThatWillNotStart()
    {
        ModalWatcher watcher;
        // The folder does not exist, so printing to this file fails and the preview reports the
        // path in a message.
        const QString pdf = m_tmp.filePath("no-such-folder/page.pdf");
        PrintWindowController preview(m_host, nullptr, pdfTo(pdf), printDay);
        preview.printOnePage();
        QCOMPARE(watcher.messages, QStringList { "The page could not be printed on " + pdf + "." });
    }

    void topMarginIsZero()
    {
        int asked = 0;
        PrintWindowController preview(m_host, nullptr, pdfTo(m_tmp.filePath("margin.pdf"), &asked), printDay);
        // The shared printer starts with 12 mm on every side; one print asks once, sets the top
        // margin to zero and keeps the other margins.
        pmSharedPrinter().setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        preview.printOnePage();
        QCOMPARE(asked, 1);
        QCOMPARE(pmSharedPrinter().pageLayout().margins().top(), 0.0);
        QCOMPARE(pmSharedPrinter().pageLayout().margins().left(), 12.0);
    }

    void realPrintDialog()
    {
        ModalWatcher watcher;
        QPrinter *shown = nullptr;
        watcher.onModal = [&](QWidget *w) {
            auto *dialog = qobject_cast<QPrintDialog *>(w);
            QVERIFY(dialog);
            shown = dialog->printer();
            dialog->reject();
        };
        // Rejecting the real dialog makes runPrintDialog return false, and the dialog was given
        // the shared printer.
        QVERIFY(!PrintWindowController::runPrintDialog(pmSharedPrinter(), nullptr));
        QCOMPARE(shown, &pmSharedPrinter());
    }

    void printCommand_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("opens");
        // State 0 opens no preview; states 2 and 3 open it, pause once, never resume and log the
        // start line.
        QTest::newRow("no recording open") << 0 << false;
        QTest::newRow("playing") << 2 << true;
        QTest::newRow("paused") << 3 << true;
    }

    void printCommand()
    {
        QFETCH(int, state);
        QFETCH(bool, opens);
        const QString log = m_tmp.filePath(QString("log-%1.txt").arg(state));
        // The log goes to a separate file for each row and is restored with an empty path before
        // the checks.
        pmRedirectLog(log);
        m_host.state = state;
        OutputController controller(m_host);
        bool opened = false;
        ModalWatcher watcher;
        watcher.onModal = [&](QWidget *w) {
            auto *preview = qobject_cast<PrintWindowController *>(w);
            QVERIFY(preview);
            opened = true;
            preview->cancelButton()->click();
        };
        controller.onButtonPrint();
        pmRedirectLog(QString());
        QCOMPARE(opened, opens);
        QCOMPARE(m_host.pauses, opens ? 1 : 0);
        QCOMPARE(m_host.plays, 0); // never resumed
        QFile file(log);
        const bool logged = file.open(QIODevice::ReadOnly) && file.readAll().contains("printPreview Start");
        QCOMPARE(logged, opens);
    }
};

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
