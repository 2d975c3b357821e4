/*
 * Runs the snapshot preview. The constructor copies the host's current frames, combines them when
 * the second frame exists, and picks the layout: camera buttons over a shortened view with both
 * frames, a note in that band when the host has two videos but no second frame, and a full-height
 * view otherwise. Save As takes one time from the clock and saves the shown picture, or for both
 * saves camera 1 and then camera 2 as two files of that time. An empty Clock or SavePanel falls
 * back to the current time or runSavePanel.
 */
#include "output/CapturePreviewDlg.h"

#include "output/CameraButtonRow.h"
#include "output/ImageView.h"
#include "output/OutputHost.h"
#include "output/SnapshotImage.h"

#include "Utility/pmDraw.h"
#include "Utility/pmLog.h"
#include "Utility/pmSettings.h"
#include "Utility/pmText.h"
#include "WaitingWindow/WaitingWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

CapturePreviewDlg::CapturePreviewDlg(OutputHost &host, QWidget *parent, Clock clock, SavePanel savePanel)
    : QDialog(parent)
    , m_host(host)
    , m_clock(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime))
    , m_savePanel(savePanel ? std::move(savePanel) : SavePanel(&CapturePreviewDlg::runSavePanel))
{
    setWindowTitle(pmLoadString(QStringLiteral("IDS_CAPTURE_PREVIEW")));
    setFixedSize(kWidth, kHeight);

    m_okButton = new QPushButton(pmLoadString(QStringLiteral("IDS_SAVE_AS")), this);
    m_cancelButton = new QPushButton(pmLoadString(QStringLiteral("IDS_CANCEL")), this);
    // Both rects are given y-up, measured from the dialog's bottom, and turned into widget
    // coordinates with the dialog's height.
    m_okButton->setGeometry(pmFlipRect(QRect(kWidth - 140, 12, 120, 30), kHeight));
    m_cancelButton->setGeometry(pmFlipRect(QRect(kWidth - 270, 12, 120, 30), kHeight));
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &CapturePreviewDlg::saveAs);
    connect(m_cancelButton, &QPushButton::clicked, this, &CapturePreviewDlg::cancel);

    m_imageView = new ImageView(this);
    QRect viewFrame = kImageViewFrame;
    // copy() takes a deep copy, so later frames of the host do not change what the dialog shows or
    // saves.
    m_videoImage = m_host.getCurrentImage().copy();
    const bool twoVideos = m_host.has2Videos();
    if (twoVideos) {
        m_videoSubImage = m_host.getCurrentImage2().copy();
        // E.g. 464 − 39 = 425 tall from y 56, so the y-up top drops from 520 to 481 and leaves the
        // band 481..520.
        viewFrame.setHeight(viewFrame.height() - kCameraBand); // the bottom edge stays
    }
    // Depends on the second frame, not on twoVideos: a host with two videos but a null second
    // frame stays on camera 1 alone.
    if (!m_videoSubImage.isNull()) {
        m_videoCombinedImage = pmCombine2Image(m_videoImage, m_videoSubImage);
        m_nCaptureOptions = CaptureBoth;
    }
    m_imageView->setGeometry(pmFlipRect(viewFrame, kHeight));
    setCaptureImage();

    // With two videos this is 481, and the camera row is placed 4 above it.
    const int bandBottom = viewFrame.y() + viewFrame.height();
    if (m_nCaptureOptions == CaptureBoth) {
        m_cameraRow = new CameraButtonRow(this);
        m_cameraRow->place(kWidth, kHeight, bandBottom);
        connect(m_cameraRow, &CameraButtonRow::pressed, this, &CapturePreviewDlg::onCameraButtonPressed);
    } else if (twoVideos) {
        // Camera 1 alone: a second file of another moment would be worse
        // than none.
        pmWriteLog(QStringLiteral("CapturePreviewDlg - the rear picture is not ready, camera 1 only"));
        m_rearNotReady = new QLabel(pmLoadString(QStringLiteral("IDS_REAR_FRAME_NOT_READY")), this);
        m_rearNotReady->setAlignment(Qt::AlignCenter);
        m_rearNotReady->setWordWrap(true);
        const QRect band(kImageViewFrame.x(), bandBottom, kImageViewFrame.width(), kCameraBand);
        m_rearNotReady->setGeometry(pmFlipRect(band, kHeight));
    }
}

QString CapturePreviewDlg::runSavePanel(QWidget *parent, const QString &folder, const QString &proposedName)
{
    QFileDialog panel(parent, pmLoadString(QStringLiteral("IDS_SAVE_AS")), folder);
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setFileMode(QFileDialog::AnyFile);
    panel.setNameFilter(QStringLiteral("JPEG (*.jpg *.jpeg)"));
    panel.setDefaultSuffix(QStringLiteral("jpg"));
    panel.selectFile(proposedName);
    // An empty string means cancelled, as the SavePanel contract requires.
    if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return {};
    return panel.selectedFiles().constFirst();
}

void CapturePreviewDlg::setCaptureImage()
{
    // Every option other than camera 2 and both shows camera 1's frame.
    switch (m_nCaptureOptions) {
    case CaptureCamera2:
        m_imageView->setImage(m_videoSubImage);
        break;
    case CaptureBoth:
        m_imageView->setImage(m_videoCombinedImage);
        break;
    default:
        m_imageView->setImage(m_videoImage);
        break;
    }
}

void CapturePreviewDlg::onCamera1ButtonPressed()
{
    onCameraButtonPressed(CaptureCamera1);
}

void CapturePreviewDlg::onCamera2ButtonPressed()
{
    onCameraButtonPressed(CaptureCamera2);
}

void CapturePreviewDlg::onCamera12ButtonPressed()
{
    onCameraButtonPressed(CaptureBoth);
}

void CapturePreviewDlg::onCameraButtonPressed(int option)
{
    // A press of the current option does nothing, and without the camera row no option can change,
    // so the three onCamera slots only act in the two-picture layout.
    if (m_nCaptureOptions == option || !m_cameraRow)
        return;
    m_nCaptureOptions = short(option);
    setCaptureImage();
    m_cameraRow->select(option);
}

void CapturePreviewDlg::saveAs()
{
    // One time for both files, so a pair's proposed names come from the same moment.
    m_dateComponents = m_clock();
    if (m_nCaptureOptions != CaptureBoth) {
        saveCaptureImage(true, m_nCaptureOptions, m_dateComponents);
        return;
    }
    // Camera 1 saves without closing, then camera 2 closes the dialog; each asks through its own
    // save panel, so cancelling the first still asks for the second.
    saveCaptureImage(false, CaptureCamera1, m_dateComponents);
    saveCaptureImage(true, CaptureCamera2, m_dateComponents);
}

void CapturePreviewDlg::saveCaptureImage(bool closeAfterwards, int captureType, const QDateTime &when)
{
    // Every type other than camera 2 saves camera 1's frame.
    const QImage image = captureType == CaptureCamera2 ? m_videoSubImage : m_videoImage;
    if (image.isNull()) {
        // Nothing open or not ready yet: there is no picture to save.
        pmWriteLog(QStringLiteral("CapturePreviewDlg::saveCaptureImage() - no frame"));
    } else {
        const QString path = m_savePanel(this, pmGetCaptureFolder(), pmSnapshotFileName(when, captureType));
        if (!path.isEmpty()) {
            // Set as soon as a path is chosen, even if the write then fails.
            m_bOK = true;
            bool written = false;
            QString error;
            // The folder is remembered and the JPEG written inside the wait, with the outcome and
            // error captured by reference.
            pmRunWithWait([&] {
                pmSaveCaptureFolder(QFileInfo(path).absolutePath());
                written = pmWriteJpeg(image, path, &error);
            });
            if (!written) {
                pmWriteLog(QStringLiteral("CapturePreviewDlg::saveCaptureImage() - %1: %2").arg(path, error));
                pmMessageBox(pmLoadString(QStringLiteral("IDS_ERR_SAVE_FAILED")).arg(QDir::toNativeSeparators(path)));
            }
        }
    }
    // Closes whether or not a file was chosen or written.
    if (closeAfterwards)
        accept();
}

void CapturePreviewDlg::cancel()
{
    m_bOK = false;
    reject();
}
