#pragma once
// The pictures of a snapshot: the two camera frames stacked for the preview,
// and the JPEG file.

#include <QImage>
#include <QString>

// Camera 1's frame at its own size in the upper half of an image twice its
// height, camera 2's frame scaled into the lower half; both drawn opaque. A
// null image when camera 1 has no frame; an empty lower half when camera 2
// has none.
QImage pmCombine2Image(const QImage &camera1, const QImage &camera2);

// Encodes the image as JPEG (the encoder's default quality) and writes it to
// `path` atomically: the complete file or, on failure, nothing (an existing
// file stays). A null image writes nothing and fails. `error` gets the reason.
bool pmWriteJpeg(const QImage &image, const QString &path, QString *error = nullptr);
