#include "Utility/pmDraw.h"

#include "Utility/AppSettings.h"
#include "Utility/pmText.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

// The skin images are compiled into velomo_ui by the skin generator's build
// step; registering them here also keeps them linked from the static
// library.
static void registerSkinResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(velomo_skins);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

QImage loadShared(const QString &resource)
{
    registerSkinResources();
    // Images are only loaded on the GUI thread; QImage copies share data.
    static QHash<QString, QImage> cache;
    auto it = cache.constFind(resource);
    if (it != cache.constEnd())
        return *it;
    QImage image(resource);
    if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cache.insert(resource, image);
    return image;
}

} // namespace

QString pmSkinResourceName(int skinId, const QString &name)
{
    return QStringLiteral(":/skins/skin_%1_%2").arg(skinId + 1, 2, 10, QLatin1Char('0')).arg(name);
}

QImage pmLoadSkinImage(const QString &name)
{
    return loadShared(pmSkinResourceName(AppSettings::currentSkinId(), name));
}

QImage pmLoadAppImage(const QString &name)
{
    return loadShared(QStringLiteral(":/images/") + name);
}

QString pmGetFontName()
{
    // Listing the font families costs more than a whole paint of a panel:
    // look once, the installed fonts do not change while the program runs.
    static const QString name = [] {
        const QString nobel = QStringLiteral("Nobel-Regular");
        return QFontDatabase::families().contains(nobel) ? nobel : QStringLiteral("Helvetica");
    }();
    return name;
}

QFont pmFont(int size)
{
    QFont font(pmGetFontName());
    font.setPixelSize(size);
    return font;
}

int pmTextLineHeight(const QFont &font)
{
    // The height of a one-line text does not depend on the text: the line
    // height of the font.
    return int(QFontMetricsF(font).height());
}

void pmPlaceTextLine(QRect &yUpRect, int lineHeight, int mode)
{
    const int h = yUpRect.height();
    int y = yUpRect.y();
    if (mode == 1)
        y += int((h - lineHeight) * 0.5);
    else if (mode != 2)
        y += h - lineHeight;
    yUpRect = QRect(yUpRect.x(), y, yUpRect.width(), lineHeight);
}

void pmFitTextLine(QRect &rect, const QFont &font, int mode)
{
    pmPlaceTextLine(rect, pmTextLineHeight(font), mode);
}

int pmGetTextWidth(const QFont &font, const QString &text)
{
    return int(QFontMetricsF(font).horizontalAdvance(text) + 1.0);
}

QColor pmColorFromRGB(int r, int g, int b)
{
    return QColor::fromRgbF(float(r / 255.0), float(g / 255.0), float(b / 255.0), 1.0f);
}

int pmMessageBox(const QString &text, const QString &title)
{
    const QString headline = title.isNull() ? pmLoadString(QStringLiteral("IDR_MAINFRAME")) : title;
    QMessageBox box;
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(pmLoadString(QStringLiteral("IDR_MAINFRAME")));
    box.setText(headline);
    box.setInformativeText(text);
    box.addButton(pmLoadString(QStringLiteral("IDS_OK")), QMessageBox::AcceptRole);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return 1;
}

QRect pmFlipRect(const QRect &rect, int parentHeight)
{
    return QRect(rect.x(), parentHeight - rect.y() - rect.height(), rect.width(), rect.height());
}

QPoint pmFlipPoint(const QPoint &point, int parentHeight)
{
    return QPoint(point.x(), parentHeight - point.y());
}

void pmDrawImage(QPainter &painter, const QImage &image, const QPoint &yUpOrigin, int parentHeight)
{
    if (image.isNull())
        return;
    const QRect yUp(yUpOrigin, image.size());
    painter.drawImage(pmFlipRect(yUp, parentHeight).topLeft(), image);
}

void pmDrawTextLine(QPainter &painter, const QString &text, const QRect &yUpRect, int parentHeight, const QFont &font,
                    const QColor &color, Qt::Alignment hAlign)
{
    const QRect r = pmFlipRect(yUpRect, parentHeight);
    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(r, int(hAlign | Qt::AlignVCenter | Qt::TextSingleLine), text);
    painter.restore();
}
