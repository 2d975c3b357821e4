#pragma once
// Skin images, fonts, colours, text placement, the y-up coordinate helpers
// and the application's one-button message box. GUI thread only, except
// pmSkinResourceName and pmPlaceTextLine.
//
// Coordinates: panel geometry is computed in points with the origin at the
// view's lower-left corner and y growing upward. Convert to Qt's y-down
// coordinates only through pmFlipRect / pmFlipPoint (or the drawing helpers
// below, which take y-up positions and the parent's height).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

// ":/skins/skin_%02d_<name>" for skin id `skinId` (two digits of id + 1).
QString pmSkinResourceName(int skinId, const QString &name);

// The image resource of `name` in the current skin (AppSettings::
// currentSkinId()); a null QImage when that exact resource does not exist
// (no fallback to another skin). Repeated loads share one image.
QImage pmLoadSkinImage(const QString &name);

// The application's own images that do not depend on the skin
// (":/images/<name>": "icon_logo.png", "G-Sensor Screen_disable.png",
// "GSensorGraphic.png"); a null QImage when missing.
QImage pmLoadAppImage(const QString &name);

// "Nobel-Regular" when a family of exactly that name is installed, else
// "Helvetica" (Nimbus Sans from fonts-urw-base35 on Linux).
QString pmGetFontName();

// A font of pmGetFontName() at `size` layout points. Layout points are
// pixels (the panels' geometry is in them), so the size is set as a pixel
// size: a 14-point title is 14 pixels high whatever the screen's DPI, and
// fits the controls it was measured for. Use this rather than
// QFont::setPointSize for every drawn text.
QFont pmFont(int size);

// Height of one line of `font` (ascent + descent, truncated), whatever the
// text.
int pmTextLineHeight(const QFont &font);

// pmFitTextLine's arithmetic on a y-up rectangle: mode 1 centres a line of
// `lineHeight` vertically (y += trunc((h - lineHeight) / 2)), mode 2 keeps
// the bottom (y unchanged), any other mode keeps the top
// (y += h - lineHeight); the height becomes lineHeight, x and width stay.
void pmPlaceTextLine(QRect &yUpRect, int lineHeight, int mode);

// pmPlaceTextLine with the line height of `font`. `rect` is in y-up
// coordinates (convert with pmFlipRect before drawing).
void pmFitTextLine(QRect &rect, const QFont &font, int mode);

// Width of `text` drawn in `font`, plus 1, truncated.
int pmGetTextWidth(const QFont &font, const QString &text);

// Opaque colour from three integers 0..255.
QColor pmColorFromRGB(int r, int g, int b);

// Modal alert: headline `title` (pmLoadString("IDR_MAINFRAME") when null),
// body `text`, one button pmLoadString("IDS_OK"). Returns 1 once pressed.
int pmMessageBox(const QString &text, const QString &title = QString());

// Converts a rectangle between y-up coordinates (origin at the parent's
// lower-left corner) and Qt's y-down coordinates within a parent
// `parentHeight` high. Its own inverse.
QRect pmFlipRect(const QRect &rect, int parentHeight);

// Converts a point the same way (y -> parentHeight - y). Its own inverse.
QPoint pmFlipPoint(const QPoint &point, int parentHeight);

// Draws the whole image unscaled, source-over, with its lower-left corner at
// the y-up point `yUpOrigin` of a parent `parentHeight` high. A null image
// draws nothing.
void pmDrawImage(QPainter &painter, const QImage &image, const QPoint &yUpOrigin, int parentHeight);

// Draws one line of `text` in the y-up rectangle `yUpRect` (typically fitted
// with pmFitTextLine first), clipped to it, with the horizontal alignment
// `hAlign` (Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight) and centred
// vertically.
void pmDrawTextLine(QPainter &painter, const QString &text, const QRect &yUpRect, int parentHeight, const QFont &font,
                    const QColor &color, Qt::Alignment hAlign);
