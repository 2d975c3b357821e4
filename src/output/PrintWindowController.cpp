/*
 * Builds the print preview around a PrintCanvasView, with widget rectangles given y-up and flipped
 * by the window's height. Printing goes through one printer object kept for the whole process, so
 * settings chosen in the print dialog carry over to the next print. Camera buttons exist only when
 * a rear frame is available, and choosing a camera lays the canvas out again.
 */
#include "output/PrintWindowController.h"

#include "output/CameraButtonRow.h"
#include "output/OutputHost.h"
#include "output/PrintCanvasView.h"

#include "Utility/pmDraw.h"
#include "Utility/pmLog.h"
#include "Utility/pmText.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {
QPrinter *sharedPrinter = nullptr;
}

QPrinter &pmSharedPrinter()
{
    // The printer is created on the first print and reused after that.
    if (!sharedPrinter) {
        sharedPrinter = new QPrinter(QPrinter::HighResolution);
        // Freed with the application, while the print system is still there.
        qAddPostRoutine([] {
            delete sharedPrinter;
            sharedPrinter = nullptr;
        });
    }
    return *sharedPrinter;
}

PrintWindowController::PrintWindowController(OutputHost &host, QWidget *parent, PrintDialog printDialog, Clock clock)
    : QDialog(parent)
    , m_printDialog(printDialog ? std::move(printDialog) : PrintDialog(&PrintWindowController::runPrintDialog))
{
    setWindowTitle(pmLoadString(QStringLiteral("IDS_PRINT_PREVIEW")));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(grey);

    // Mirrors the test the canvas view makes before it starts on option 3.
    const bool twoVideos = host.has2Videos() && !host.getCurrentImage2().isNull();
    // With two videos the window grows by a band above the page for the
    // camera buttons; in y-up terms everything else keeps its place.
    const int height = kHeight + (twoVideos ? kCameraBand : 0);
    setFixedSize(kWidth, height);

    m_canvasView = new PrintCanvasView(host, kPageViewFrame.size(), this, std::move(clock));
    // With the camera band the window is 698 + 39 = 737 high, and every rectangle is flipped
    // against that height.
    m_canvasView->setGeometry(pmFlipRect(kPageViewFrame, height));
    m_okButton = new QPushButton(pmLoadString(QStringLiteral("IDS_PRINT")), this);
    m_cancelButton = new QPushButton(pmLoadString(QStringLiteral("IDS_CANCEL")), this);
    // Print sits 20 points from the right edge and Cancel 10 points to its left, both 12 points
    // above the bottom.
    m_okButton->setGeometry(pmFlipRect(QRect(kWidth - 140, 12, 120, 30), height));
    m_cancelButton->setGeometry(pmFlipRect(QRect(kWidth - 270, 12, 120, 30), height));
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &PrintWindowController::printOnePage);
    connect(m_cancelButton, &QPushButton::clicked, this, &PrintWindowController::cancel);

    if (twoVideos) {
        // Matches the canvas's starting option, so pressing the both-cameras button first does
        // nothing.
        m_nCaptureOptions = 3;
        m_cameraRow = new CameraButtonRow(this);
        m_cameraRow->place(kWidth, height, kPageViewFrame.y() + kPageViewFrame.height());
        connect(m_cameraRow, &CameraButtonRow::pressed, this, &PrintWindowController::onCameraButtonPressed);
    }
}

bool PrintWindowController::runPrintDialog(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void PrintWindowController::printOnePage()
{
    QPrinter &printer = pmSharedPrinter();
    QMarginsF margins = printer.pageLayout().margins();
    // Only the top margin is cleared, in the layout's own units, before each dialog; printTo
    // places the page at the top of the printable area.
    margins.setTop(0);
    printer.setPageMargins(margins, printer.pageLayout().units());
    // A declined dialog prints nothing and leaves the preview open.
    if (!m_printDialog(printer, this))
        return;
    if (!m_canvasView->printTo(printer)) {
        // When printing to a file, the log and the message name the file; otherwise they name the
        // printer.
        const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        pmWriteLog(QStringLiteral("PrintWindowController::printOnePage() - the printer %1 did not start").arg(target));
        pmMessageBox(pmLoadString(QStringLiteral("IDS_ERR_PRINT_FAILED")).arg(target));
    }
}

void PrintWindowController::cancel()
{
    reject();
}

void PrintWindowController::onCamera1ButtonPressed()
{
    onCameraButtonPressed(1);
}

void PrintWindowController::onCamera2ButtonPressed()
{
    onCameraButtonPressed(2);
}

void PrintWindowController::onCamera12ButtonPressed()
{
    onCameraButtonPressed(3);
}

void PrintWindowController::onCameraButtonPressed(int option)
{
    // Without the camera row the option stays 0 for good. Pressing the current option again skips
    // the relayout.
    if (m_nCaptureOptions == option || !m_cameraRow)
        return;
    m_nCaptureOptions = short(option);
    m_canvasView->setPrintOptions(option, true);
    m_cameraRow->select(option);
}
