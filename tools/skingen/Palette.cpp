/*
 * Colour arithmetic and the fixed colour sets of the skins. paletteForSkin fills a Palette for a
 * skin number, and mix and withAlpha derive further shades from those entries for the drawing
 * code.
 */
#include "Palette.h"

// Linear interpolation per channel, alpha included, in floating point. t = 0 gives a and t = 1
// gives b; mixing black and white at t = 0.5 gives 0.5 on each colour channel, with alpha the
// average of both.
QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Replaces the alpha rather than scaling it. Callers that want a fraction of the current
// transparency pass color.alphaF() times the factor, as the folder and switch icons do.
QColor withAlpha(const QColor &c, double alpha)
{
    QColor r = c;
    r.setAlphaF(float(alpha));
    return r;
}

// Every case assigns all sixteen flag and colour fields, so none keeps its default. skinId is
// stored as given, even when it matches no case: ids 1 to 3 pick Meadow, Sand and Midnight, and
// every other value, 0 included, falls to Graphite. The two light skins set both darkLists and
// chromeDark false, and the two dark ones set both true.
Palette paletteForSkin(int skinId)
{
    Palette p;
    p.skinId = skinId;
    switch (skinId) {
    case 1: // Meadow: light, lime accent
        p.darkLists = false;
        p.accent = QColor(155, 198, 56);
        p.chromeDark = false;
        p.chromeTop = QColor(252, 253, 249);
        p.chromeBottom = QColor(226, 232, 216);
        p.chromeLine = QColor(190, 200, 176);
        p.chromeIcon = QColor(56, 66, 46);
        p.darkTop = QColor(50, 57, 45);
        p.darkBottom = QColor(28, 32, 25);
        p.listA = QColor(249, 251, 245);
        p.listB = QColor(237, 242, 228);
        p.listLine = QColor(218, 226, 205);
        p.scrollTrack = QColor(228, 233, 220);
        p.axisX = QColor(231, 76, 60);
        p.axisY = QColor(155, 198, 56);
        p.axisZ = QColor(52, 152, 219);
        break;
    case 2: // Sand: light, bronze accent
        p.darkLists = false;
        p.accent = QColor(160, 127, 73);
        p.chromeDark = false;
        p.chromeTop = QColor(253, 250, 244);
        p.chromeBottom = QColor(234, 224, 206);
        p.chromeLine = QColor(204, 188, 160);
        p.chromeIcon = QColor(78, 62, 40);
        p.darkTop = QColor(58, 50, 40);
        p.darkBottom = QColor(32, 28, 22);
        p.listA = QColor(251, 248, 242);
        p.listB = QColor(242, 234, 220);
        p.listLine = QColor(225, 212, 190);
        p.scrollTrack = QColor(236, 228, 214);
        p.axisX = QColor(229, 96, 62);
        p.axisY = QColor(222, 178, 74);
        p.axisZ = QColor(74, 160, 210);
        break;
    case 3: // Midnight: dark blue, cyan accent
        p.darkLists = true;
        p.accent = QColor(39, 182, 233);
        p.chromeDark = true;
        p.chromeTop = QColor(40, 58, 86);
        p.chromeBottom = QColor(20, 30, 46);
        p.chromeLine = QColor(8, 13, 22);
        p.chromeIcon = QColor(214, 228, 244);
        p.darkTop = QColor(30, 44, 66);
        p.darkBottom = QColor(12, 19, 31);
        p.listA = QColor(22, 33, 50);
        p.listB = QColor(28, 41, 61);
        p.listLine = QColor(12, 19, 30);
        p.scrollTrack = QColor(15, 23, 36);
        p.axisX = QColor(255, 99, 132);
        p.axisY = QColor(255, 205, 86);
        p.axisZ = QColor(39, 182, 233);
        break;
    default: // Graphite: dark grey, gold accent
        p.darkLists = true;
        p.accent = QColor(181, 160, 113);
        p.chromeDark = true;
        p.chromeTop = QColor(64, 66, 71);
        p.chromeBottom = QColor(36, 37, 40);
        p.chromeLine = QColor(16, 17, 18);
        p.chromeIcon = QColor(232, 232, 232);
        p.darkTop = QColor(52, 54, 58);
        p.darkBottom = QColor(26, 27, 29);
        p.listA = QColor(40, 42, 46);
        p.listB = QColor(48, 50, 55);
        p.listLine = QColor(24, 25, 27);
        p.scrollTrack = QColor(28, 29, 32);
        p.axisX = QColor(239, 83, 80);
        p.axisY = QColor(102, 187, 106);
        p.axisZ = QColor(66, 165, 245);
        break;
    }
    return p;
}
