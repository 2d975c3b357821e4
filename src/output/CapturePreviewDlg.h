#pragma once
// The snapshot preview: the frame of camera 1, or with a rear recording open
// the choice of camera 1, camera 2 or both, and Save As, which writes JPEG
// files named from the time it was pressed. When the rear recording has no
// picture of the front's moment yet, the dialog says so and offers camera 1
// alone.

#include "output/SnapshotNames.h"

#include <QDateTime>
#include <QDialog>
#include <QImage>

#include <functional>

class CameraButtonRow;
class ImageView;
class OutputHost;
class QLabel;
class QPushButton;

class CapturePreviewDlg : public QDialog {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    // Asks for the file to write: returns the chosen path, or an empty string
    // when the user cancels.
    using SavePanel = std::function<QString(QWidget *parent, const QString &folder, const QString &proposedName)>;

    static constexpr int kWidth = 640;
    static constexpr int kHeight = 540;
    // The image view in y-up points; 39 lower with the camera buttons above it.
    static constexpr QRect kImageViewFrame { 20, 56, 600, 464 };
    static constexpr int kCameraBand = 39;

    CapturePreviewDlg(OutputHost &host, QWidget *parent = nullptr, Clock clock = {}, SavePanel savePanel = {});

    // The platform's save panel: a QFileDialog for JPEG files, suffix "jpg".
    static QString runSavePanel(QWidget *parent, const QString &folder, const QString &proposedName);

    bool isOK() const { return m_bOK; }
    short captureOptions() const { return m_nCaptureOptions; }

    void saveAs();
    void cancel();
    void onCamera1ButtonPressed();
    void onCamera2ButtonPressed();
    void onCamera12ButtonPressed();

    // Shows the image of the current option.
    void setCaptureImage();
    // Proposes a name for `captureType` (0..2) at `when`, runs the save panel
    // and writes the file; closes the dialog afterwards when asked, whether
    // or not a file was chosen.
    void saveCaptureImage(bool closeAfterwards, int captureType, const QDateTime &when);

    ImageView *imageView() const { return m_imageView; }
    CameraButtonRow *cameraButtons() const { return m_cameraRow; }
    // The note shown in place of the camera buttons when the rear picture
    // is not ready; none otherwise.
    QLabel *rearNotReadyNote() const { return m_rearNotReady; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    const QImage &combinedImage() const { return m_videoCombinedImage; }

private:
    void onCameraButtonPressed(int option);

    OutputHost &m_host;
    Clock m_clock;
    SavePanel m_savePanel;
    QImage m_videoImage;
    QImage m_videoSubImage;
    QImage m_videoCombinedImage;
    short m_nCaptureOptions = CaptureSingle;
    QDateTime m_dateComponents;
    bool m_bOK = false;
    ImageView *m_imageView = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    CameraButtonRow *m_cameraRow = nullptr;
    QLabel *m_rearNotReady = nullptr;
};
