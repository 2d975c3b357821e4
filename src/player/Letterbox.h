#pragma once
// Where a picture goes inside a video area: centred, at its own size when it
// fits, otherwise scaled down to fit without distortion. Sizes are whole
// pixels; the scale is kept in thousandths so the result is exact and the
// same on every machine.

#include <QRectF>
#include <QSize>

// The picture's frame inside `area` (same coordinate system as `area`; the
// offsets are halves of whole-pixel margins, so they may end in .5). A picture
// with no width or height fills the whole area.
QRectF pmLetterboxFrame(const QRectF &area, const QSize &picture);
