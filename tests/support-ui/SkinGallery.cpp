/*
 * Supports the gallery tests: a data row per shipped skin, a scope that switches the saved skin id
 * and back to 0, and an image sheet that widgets are drawn onto and saved beside the test program.
 */
#include "SkinGallery.h"

#include "Utility/AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QWidget>

void addSkinRows(const char *column)
{
    QTest::addColumn<int>(column);
    for (int id = 0; id < kShippedSkinCount; ++id)
        QTest::addRow("skin %d", id) << id;
}

CurrentSkin::CurrentSkin(int skinId)
{
    AppSettings::saveSkinId(skinId);
}

CurrentSkin::~CurrentSkin()
{
    // Restores skin 0 whatever skin was current before the scope began.
    AppSettings::saveSkinId(0);
}

QString madeFolder(const QString &path)
{
    QDir().mkpath(path);
    return path;
}

GallerySheet::GallerySheet(QSize size, QColor background)
    : image(size, QImage::Format_ARGB32_Premultiplied)
{
    image.fill(background);
}

void GallerySheet::put(QWidget *widget, QPoint at)
{
    QPainter painter(&image);
    painter.drawPixmap(at, widget->grab());
}

bool GallerySheet::save(const QString &folder, int skinId) const
{
    const QString dir = QCoreApplication::applicationDirPath() + QLatin1Char('/') + folder;
    // Skin ids count from 0 and file names from 1, so skinId 0 is saved as skin_01.png.
    const QString path = dir + QString::asprintf("/skin_%02d.png", skinId + 1);
    if (!QDir().mkpath(dir) || !image.save(path))
        return false;
    qInfo("wrote %s", qPrintable(path));
    return true;
}
