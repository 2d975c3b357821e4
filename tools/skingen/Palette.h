#pragma once
// Colours of one skin.

#include <QColor>

struct Palette {
    int skinId = 0;
    bool darkLists = true;                      // list rows dark (white texts) or light (black texts)
    QColor accent;                              // the dashboard's label colour
    QColor chromeTop, chromeBottom, chromeLine; // toolbar, calendar header
    QColor chromeIcon;                          // icons on the chrome
    bool chromeDark = true;
    QColor darkTop, darkBottom; // play bar, dashboard, information bar
    QColor listA, listB, listLine;
    QColor scrollTrack;
    QColor axisX, axisY, axisZ;
};

Palette paletteForSkin(int skinId);

QColor mix(const QColor &a, const QColor &b, double t); // t = 0 gives a
QColor withAlpha(const QColor &c, double alpha);

// Category colours shared by every skin.
inline QColor eventColor()
{
    return QColor(244, 81, 30);
}
inline QColor parkingColor()
{
    return QColor(30, 136, 229);
}
inline QColor adventureColor()
{
    return QColor(142, 68, 173);
}
