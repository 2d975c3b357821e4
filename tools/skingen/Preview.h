#pragma once
// A mock-up of the main window's panels built from one skin's images, for
// the contact sheet: how the images look together, with sample texts.

#include <QHash>
#include <QImage>
#include <QString>

struct Palette;

// `images` maps file names to the rendered images of the skin; `appImages`
// the application's own images.
QImage renderPreview(const Palette &palette, const QHash<QString, QImage> &images,
                     const QHash<QString, QImage> &appImages);
