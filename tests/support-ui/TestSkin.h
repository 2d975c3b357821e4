#pragma once
// Skin images of chosen sizes for the control tests, independent of the
// shipped artwork: the images are written to a temporary folder, compiled
// into a resource with rcc and registered under ":/skins/" with a skin id of
// their own, which then becomes the current skin.

#include <QColor>
#include <QImage>
#include <QMap>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

class TestSkin {
public:
    // A solid image of `size` and `color`.
    void add(const QString &name, QSize size, QColor color);
    void add(const QString &name, const QImage &image);
    // The four state images "<stem>.png", "_d", "_f", "_g", each of its own colour.
    void addStates(const QString &stem, QSize size);
    // Colour given to `name` by addStates.
    static QColor stateColor(const QString &name);

    // Makes these images the current skin; false (with a warning) on failure.
    bool install();
    int skinId() const { return m_skinId; }

    // The images the skinned lists and the combo box need: calendar rows
    // 49 × 18 beside 18-wide arrows (a 67 × 144 drop-down list), an 18 × 22
    // thumb, file list rows 46 high.
    void addListImages();

private:
    QTemporaryDir m_dir;
    QMap<QString, QImage> m_images;
    int m_skinId = -1;
};
