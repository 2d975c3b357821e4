#pragma once
// The print preview: the page view, the camera choice with a rear recording
// open, Print (the print dialog, then the page; the preview stays open) and
// Cancel.

#include <QDate>
#include <QDialog>

#include <functional>

class CameraButtonRow;
class OutputHost;
class PrintCanvasView;
class QPrinter;
class QPushButton;

// The process-wide printer: the print settings every print starts from.
QPrinter &pmSharedPrinter();

class PrintWindowController : public QDialog {
    Q_OBJECT
public:
    // Shows the print dialog for `printer`; true when the user chose to print.
    using PrintDialog = std::function<bool(QPrinter &printer, QWidget *parent)>;
    using Clock = std::function<QDate()>;

    static constexpr int kWidth = 480;
    static constexpr int kHeight = 698;
    // The page view in y-up points: A4 proportions.
    static constexpr QRect kPageViewFrame { 20, 56, 440, 622 };
    static constexpr int kCameraBand = 39;

    PrintWindowController(OutputHost &host, QWidget *parent = nullptr, PrintDialog printDialog = {}, Clock clock = {});

    // The platform's print dialog (QPrintDialog).
    static bool runPrintDialog(QPrinter &printer, QWidget *parent);

    void printOnePage();
    void cancel();
    void onCamera1ButtonPressed();
    void onCamera2ButtonPressed();
    void onCamera12ButtonPressed();

    short captureOptions() const { return m_nCaptureOptions; }
    PrintCanvasView *canvasView() const { return m_canvasView; }
    CameraButtonRow *cameraButtons() const { return m_cameraRow; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

private:
    void onCameraButtonPressed(int option);

    PrintDialog m_printDialog;
    short m_nCaptureOptions = 0;
    PrintCanvasView *m_canvasView = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    CameraButtonRow *m_cameraRow = nullptr;
};
