#pragma once
// Shared by the gallery tests, which draw their widgets in each of the four
// shipped skins and save the pictures beside the test program for a person
// to look at: one data row per skin, and a sheet the widgets are drawn on.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

constexpr int kShippedSkinCount = 4;

// Adds the int column `column` and one row per shipped skin id ("skin 0" …).
void addSkinRows(const char *column);

// Makes `skinId` the current skin for a scope; skin 0 is current again after.
class CurrentSkin {
public:
    explicit CurrentSkin(int skinId);
    ~CurrentSkin();
    CurrentSkin(const CurrentSkin &) = delete;
    CurrentSkin &operator=(const CurrentSkin &) = delete;
};

// The folder `path`, made when missing.
QString madeFolder(const QString &path);

class GallerySheet {
public:
    GallerySheet(QSize size, QColor background);
    // Draws the widget as it renders now with its top left corner at `at`.
    void put(QWidget *widget, QPoint at);
    // Saves the sheet as <folder>/skin_0N.png (N = skinId + 1) beside the
    // test program; false when nothing was saved.
    bool save(const QString &folder, int skinId) const;

    QImage image;
};
