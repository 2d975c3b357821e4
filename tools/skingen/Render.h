#pragma once
// Renders the skin images of one skin, and the application's own images.

#include "Palette.h"

#include <QImage>
#include <QString>

enum class ButtonState { Normal, Pressed, Rollover, Disabled };

// The image `stem` (without extension or state suffix) of the skin `palette`
// describes, at `width` x `height`, in `state` (Normal for single images;
// for the "_n"/"_s" category buttons Normal is "_n" and Pressed "_s").
// A null image when the stem is unknown.
QImage renderSkinImage(const Palette &palette, const QString &stem, int width, int height, ButtonState state);

// The application's own images, independent of the skin.
QImage renderAppImage(const QString &stem, int width, int height);
