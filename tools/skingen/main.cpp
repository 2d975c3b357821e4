// Renders every skin image of the four skins and the application's own
// images, writes the resource collection file that lists them, and one
// contact sheet per skin for review.
//
//   velomo-skingen OUTPUT_DIR QRC_FILE SHEET_DIR

#include "Palette.h"
#include "Preview.h"
#include "Render.h"
#include "SkinCatalog.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace {

// One output image and its file name without the skin prefix (for example "button_play_d.png"),
// kept so that it can be drawn and labelled on a contact sheet.
struct Rendered {
    QString name;
    QImage image;
};

// Maps the index of a name in fileNames(e) to the state to render. For NS entries index 0 ("_n")
// is Normal and 1 ("_s") is Pressed. Otherwise the order is plain, _d, _f, _g, so index 2 of a
// Three entry ("_f") is Rollover. The index must stay below the entry's name count.
ButtonState stateOf(const SkinCatalog::Entry &e, int index)
{
    if (e.states == SkinCatalog::States::NS)
        return index == 0 ? ButtonState::Normal : ButtonState::Pressed;
    static const ButtonState order[] = { ButtonState::Normal, ButtonState::Pressed, ButtonState::Rollover,
                                         ButtonState::Disabled };
    return order[index];
}

// Picks the format from the extension and prints the writer's error to stderr when writing fails,
// returning false so the caller can count it.
bool writeImage(const QImage &image, const QString &path)
{
    const bool bmp = path.endsWith(QLatin1String(".bmp"));
    QImageWriter writer(path, bmp ? "bmp" : "png");
    if (!bmp)
        writer.setQuality(0); // PNG: 0 is the strongest compression
    // The BMP files are written as RGB32, so any alpha of the rendered image is dropped; PNGs keep
    // the image as rendered.
    const QImage out = bmp ? image.convertToFormat(QImage::Format_RGB32) : image;
    if (!writer.write(out)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

// Lays the images out in rows up to 1500 wide, each slot labelled with its name underneath. An
// optional preview goes under the title, and the grid starts below it.
QImage contactSheet(const QString &title, const std::vector<Rendered> &images, const QImage &preview = {})
{
    const int maxWidth = 1500, pad = 14, labelH = 14;
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(10);
    QFont titleFont(QStringLiteral("Helvetica"));
    titleFont.setPixelSize(22);
    titleFont.setBold(true);
    // Flow layout, row by row.
    struct Place {
        QPoint pos;
        const Rendered *item;
    };
    std::vector<Place> places;
    // Without a preview the grid starts at y 50; with a 300-high preview it starts at 50 + 300 +
    // 14 = 364.
    const int top = 50 + (preview.isNull() ? 0 : preview.height() + pad);
    int x = pad, y = top, rowH = 0;
    for (const Rendered &r : images) {
        // Slots are at least 132 wide so that short images still leave room for their label, and
        // the label band adds 14 to the height.
        const int w = std::max(r.image.width(), 132), h = r.image.height() + labelH;
        // Wraps when the slot would pass the right edge. With 132-wide slots x advances 14, 160,
        // 306 and so on, so ten fit in one row before x + w + pad exceeds 1500.
        if (x + w + pad > maxWidth) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        // Stores a pointer into `images`, which stays valid because the vector is not changed
        // before drawing ends in this call.
        places.push_back({ QPoint(x, y), &r });
        x += w + pad;
        rowH = std::max(rowH, h);
    }
    // The height is known only after layout: the last row's top plus its tallest slot plus the
    // bottom padding.
    QImage sheet(maxWidth, y + rowH + pad, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(96, 98, 102));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(titleFont);
    p.setPen(Qt::white);
    p.drawText(QRect(pad, 8, maxWidth, 32), Qt::AlignLeft | Qt::AlignVCenter, title);
    if (!preview.isNull())
        p.drawImage(QPoint(pad, 50), preview);
    p.setFont(font);
    for (const Place &pl : places) {
        const QImage &img = pl.item->image;
        const QRect box(pl.pos, img.size());
        // Checkerboard so that transparency shows.
        for (int cy = 0; cy < box.height(); cy += 6)
            for (int cx = 0; cx < box.width(); cx += 6)
                p.fillRect(QRect(box.x() + cx, box.y() + cy, 6, 6).intersected(box),
                           ((cx + cy) / 6) % 2 ? QColor(120, 122, 126) : QColor(136, 138, 142));
        p.drawImage(box.topLeft(), img);
        p.setPen(QColor(235, 235, 235));
        // The label area is as wide as the slot minus 2, so long names are clipped rather than
        // running into the next slot.
        p.drawText(QRect(box.x(), box.bottom() + 1, std::max(img.width(), 132) + pad - 2, labelH),
                   Qt::AlignLeft | Qt::AlignVCenter, pl.item->name);
    }
    return sheet;
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before QGuiApplication is built, so rendering runs without a display. The application
    // object is needed for fonts and text drawing.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR QRC_FILE SHEET_DIR\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString qrcPath = QString::fromLocal8Bit(argv[2]);
    const QDir sheets(QString::fromLocal8Bit(argv[3]));
    if (!out.mkpath(QStringLiteral("skins")) || !out.mkpath(QStringLiteral("images")) || !sheets.mkpath(".")) {
        std::fprintf(stderr, "cannot create the output folders\n");
        return 1;
    }
    // Resource paths are written relative to the folder of the .qrc file, since rcc resolves them
    // from there.
    const QDir qrcDir = QFileInfo(qrcPath).absoluteDir();

    QString qrc;
    QTextStream xml(&qrc);
    xml << "<!DOCTYPE RCC><RCC version=\"1.0\">\n";
    // The alias becomes the resource name under the enclosing prefix, for example
    // ":/images/icon_logo.png". Both alias and path are escaped for XML.
    auto listFile = [&](const QString &alias, const QString &path) {
        xml << "  <file alias=\"" << alias.toHtmlEscaped() << "\">" << qrcDir.relativeFilePath(path).toHtmlEscaped()
            << "</file>\n";
    };

    // Each unrendered or unwritten file adds one, and the run carries on so that every problem is
    // reported before the exit code is set.
    int failures = 0;
    xml << " <qresource prefix=\"/images\">\n";
    std::vector<Rendered> appImages;
    QHash<QString, QImage> appByName;
    for (const SkinCatalog::Entry &e : SkinCatalog::appEntries()) {
        const QString name = SkinCatalog::fileNames(e).first();
        const QImage image = renderAppImage(QString::fromUtf8(e.stem), e.width, e.height);
        // Rejects unknown stems (null image) and any render whose size differs from the catalog
        // entry.
        if (image.isNull() || image.size() != QSize(e.width, e.height)) {
            std::fprintf(stderr, "no image rendered for %s\n", qPrintable(name));
            ++failures;
            continue;
        }
        const QString path = out.filePath(QStringLiteral("images/") + name);
        failures += writeImage(image, path) ? 0 : 1;
        listFile(name, path);
        appImages.push_back({ name, image });
        // These images are passed to renderPreview for every skin.
        appByName.insert(name, image);
    }
    // The application's icon for the desktop's icon theme.
    for (int size : { 32, 48, 64, 128, 256 }) {
        // For size 48 this gives "icons/hicolor/48x48/apps".
        const QString dir = QStringLiteral("icons/hicolor/%1x%1/apps").arg(size);
        if (!out.mkpath(dir)) {
            ++failures;
            continue;
        }
        failures += writeImage(renderAppImage(QStringLiteral("icon_logo"), size, size),
                               out.filePath(dir + QStringLiteral("/velomo-manager.png")))
            ? 0
            : 1;
    }
    failures += writeImage(contactSheet(QStringLiteral("Application images"), appImages),
                           sheets.filePath(QStringLiteral("contact_sheet_app.png")))
        ? 0
        : 1;

    xml << " </qresource>\n <qresource prefix=\"/skins\">\n";
    for (int skin = 0; skin < SkinCatalog::skinCount; ++skin) {
        // One palette per skin id 0..3, shared by every image of that skin.
        const Palette palette = paletteForSkin(skin);
        std::vector<Rendered> rendered;
        QHash<QString, QImage> byName;
        for (const SkinCatalog::Entry &e : SkinCatalog::skinEntries()) {
            const QStringList names = SkinCatalog::fileNames(e);
            for (int i = 0; i < names.size(); ++i) {
                QImage image = renderSkinImage(palette, QString::fromUtf8(e.stem), e.width, e.height, stateOf(e, i));
                if (image.isNull() || image.size() != QSize(e.width, e.height)) {
                    std::fprintf(stderr, "no image rendered for %s\n", qPrintable(names[i]));
                    ++failures;
                    continue;
                }
                // For skin 0 and "button_play_d.png" this is "skin_01_button_play_d.png", listed
                // under the "/skins" prefix.
                const QString resource = SkinCatalog::skinPrefix(skin) + names[i];
                const QString path = out.filePath(QStringLiteral("skins/") + resource);
                failures += writeImage(image, path) ? 0 : 1;
                listFile(resource, path);
                rendered.push_back({ names[i], image });
                byName.insert(names[i], image);
            }
        }
        // Skin id 2 gives "contact_sheet_skin_03.png", matching the skin_03 prefix.
        const QString sheetName = QStringLiteral("contact_sheet_skin_%1.png").arg(skin + 1, 2, 10, QLatin1Char('0'));
        const QImage preview = renderPreview(palette, byName, appByName);
        failures +=
            writeImage(contactSheet(QStringLiteral("Skin %1 (skin id %2)").arg(skin + 1).arg(skin), rendered, preview),
                       sheets.filePath(sheetName))
            ? 0
            : 1;
    }
    xml << " </qresource>\n</RCC>\n";

    // QSaveFile replaces the target only on a successful commit, so a failed write leaves any
    // earlier .qrc in place.
    QSaveFile file(qrcPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(qrc.toUtf8()) < 0 || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(qrcPath));
        return 1;
    }
    // The .qrc is still written when some images failed, but the exit status is then 1.
    return failures == 0 ? 0 : 1;
}
