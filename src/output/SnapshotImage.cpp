/*
 * Composes the two-camera snapshot preview and saves a frame as JPEG through a temporary file that
 * replaces the target only on success.
 */
#include "output/SnapshotImage.h"

#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

QImage pmCombine2Image(const QImage &camera1, const QImage &camera2)
{
    if (camera1.isNull())
        return {};
    const int w = camera1.width();
    const int h = camera1.height();
    // Camera 2 is scaled to camera 1's size: a 640x480 first frame gives a 640x960 image, whatever
    // camera 2's own size.
    QImage combined(w, 2 * h, QImage::Format_RGB32);
    combined.fill(Qt::black);
    QPainter painter(&combined);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), camera1);
    if (!camera2.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, h, w, h), camera2);
    }
    return combined;
}

bool pmWriteJpeg(const QImage &image, const QString &path, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (image.isNull())
        return fail(QStringLiteral("no frame"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    QImageWriter writer(&file, "jpg");
    if (!writer.write(image)) {
        file.cancelWriting();
        return fail(writer.errorString());
    }
    // Only the commit puts the file at `path`; until then the bytes sit in a temporary file.
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
