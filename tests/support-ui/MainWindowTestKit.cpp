/*
 * Points the offscreen platform at a screen list written as JSON into a temporary folder,
 * redirects the log into a file for a LayoutLog's lifetime and picks the layout lines back out,
 * and captures windows from the screen or by rendering them. useOffscreenScreens only sets the
 * environment, so it must run before the QApplication exists.
 */
#include "MainWindowTestKit.h"

#include "Utility/pmLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QWidget>

void useLargeOffscreenScreen(const QTemporaryDir &dir)
{
    useOffscreenScreens(dir, { QRect(0, 0, 1920, 1080) });
}

void useOffscreenScreens(const QTemporaryDir &dir, const QList<QRect> &screens)
{
    // An unset variable means the default offscreen platform. After one call the variable reads
    // "offscreen:configfile=…", which is not "offscreen", so a second call returns here.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    const QString config = dir.filePath(QStringLiteral("offscreen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QStringList entries;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect &r = screens[i];
        // One screen QRect(0, 0, 1920, 1080) becomes {"name": "screen0", "x": 0, "y": 0, "width":
        // 1920, "height": 1080, …}.
        entries << QString::asprintf(R"({"name": "screen%d", "x": %d, "y": %d, "width": %d, "height": %d,
                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})",
                                     int(i), r.x(), r.y(), r.width(), r.height());
    }
    file.write(QStringLiteral("{\"screens\": [%1]}").arg(entries.join(QLatin1String(", "))).toUtf8());
    file.close();
    // Only the file's path goes into the variable, so the folder must still exist when the
    // QApplication starts.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
}

LayoutLog::LayoutLog(const QTemporaryDir &dir)
    : m_path(dir.filePath(QStringLiteral("layout.log")))
{
    pmRedirectLog(m_path);
}

LayoutLog::~LayoutLog()
{
    pmRedirectLog(QString());
}

void LayoutLog::clear()
{
    // Removing the file makes lines() see only what is written afterwards; a missing file reads as
    // no lines.
    QFile::remove(m_path);
}

QStringList LayoutLog::lines() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList found;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Each matching line is cut to start at the marker, dropping whatever the log puts before
        // it.
        const qsizetype at = line.indexOf(QLatin1String("AppDelegate::relayoutContents ()"));
        if (at >= 0)
            found << line.mid(at);
    }
    return found;
}

QImage windowShot(QWidget &window)
{
    QImage image = window.screen()->grabWindow(window.winId()).toImage();
    // Any screen grab whose size differs from the window's is discarded for the widget's own
    // rendering.
    if (image.isNull() || image.size() != window.size())
        image = window.grab().toImage();
    return image;
}

bool saveToGallery(QWidget &window, const QString &name)
{
    const QImage image = windowShot(window);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (image.isNull() || !image.save(path))
        return false;
    qInfo("wrote %s", qPrintable(path));
    return true;
}
