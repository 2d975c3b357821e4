/*
 * Builds a skin from images held in a map keyed by file name; adding a name twice keeps the later
 * image. install() writes them into the object's temporary folder as PNG files, lists them in a
 * qrc file, compiles that with rcc into a binary resource, registers it and saves the new skin id.
 * The images must all be added before install(), which copies the current set once.
 */
#include "TestSkin.h"

#include "Utility/AppSettings.h"
#include "Utility/pmSkinStateNames.h"

#include <QFile>
#include <QProcess>
#include <QResource>
#include <QtGlobal>

#include <cstdio>

void TestSkin::add(const QString &name, QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    add(name, image);
}

void TestSkin::add(const QString &name, const QImage &image)
{
    m_images.insert(name, image);
}

QColor TestSkin::stateColor(const QString &name)
{
    // Distinct, opaque, and stable for a name.
    const uint h = qHash(name, 7u);
    // Each channel lies in 40 … 239. For h = 40601: red 40 + 1 = 41, green 40 + (203 % 200) = 43,
    // blue 40 + 1 = 41.
    return QColor(40 + int(h % 200), 40 + int((h / 200) % 200), 40 + int((h / 40000) % 200));
}

void TestSkin::addStates(const QString &stem, QSize size)
{
    for (const QString &name : pmSkinStateImageNames(stem))
        add(name, size, stateColor(name));
}

bool TestSkin::install()
{
    // Every installation gets a new id, so that no image cached from an
    // earlier one is reused.
    static int nextId = 60;
    // The first install gets id 60 and the prefix "skin_61_"; the next gets 61 and "skin_62_".
    const int id = nextId++;
    const QString prefix = QStringLiteral("skin_%1_").arg(id + 1, 2, 10, QLatin1Char('0'));
    QString qrc = QStringLiteral("<RCC><qresource prefix=\"/skins\">\n");
    for (auto it = m_images.cbegin(); it != m_images.cend(); ++it) {
        // The prefix goes into the file name itself, so every image of this install sits at
        // ":/skins/skin_NN_<name>".
        const QString file = m_dir.filePath(prefix + it.key());
        if (!it.value().save(file, "PNG")) {
            qWarning("TestSkin: cannot write %s", qPrintable(file));
            return false;
        }
        qrc += QStringLiteral("<file>%1</file>\n").arg(prefix + it.key());
    }
    qrc += QStringLiteral("</qresource></RCC>\n");
    QFile qrcFile(m_dir.filePath(QStringLiteral("skin.qrc")));
    if (!qrcFile.open(QIODevice::WriteOnly) || qrcFile.write(qrc.toUtf8()) < 0)
        return false;
    qrcFile.close();
    const QString rccPath = m_dir.filePath(QStringLiteral("skin.rcc"));
    QProcess rcc;
    // The qrc lists names relative to the folder, so rcc must run there to find them.
    rcc.setWorkingDirectory(m_dir.path());
    rcc.start(QStringLiteral(VELOMO_RCC_PATH),
              { QStringLiteral("--binary"), qrcFile.fileName(), QStringLiteral("-o"), rccPath });
    // rcc gets up to 60 seconds; a timeout or a nonzero exit leaves the current skin as it was.
    if (!rcc.waitForFinished(60000) || rcc.exitCode() != 0) {
        qWarning("TestSkin: rcc failed: %s", rcc.readAllStandardError().constData());
        return false;
    }
    if (!QResource::registerResource(rccPath))
        return false;
    // The skin id is saved only after the resource is registered, so a failed install changes
    // neither setting.
    AppSettings::saveSkinId(id);
    m_skinId = id;
    return true;
}

void TestSkin::addListImages()
{
    TestSkin &skin = *this;
    skin.add(QStringLiteral("calendar_list_bg_1.png"), QSize(49, 18), QColor(20, 20, 60));
    skin.add(QStringLiteral("calendar_list_bg_2.png"), QSize(49, 18), QColor(30, 30, 80));
    skin.add(QStringLiteral("calendar_list_d.png"), QSize(49, 18), QColor(240, 200, 60));
    skin.add(QStringLiteral("scrollbar_background.png"), QSize(18, 18), QColor(50, 50, 50));
    // Each of these state stems adds four images in their state colours.
    skin.addStates(QStringLiteral("button_bar_up"), QSize(18, 18));
    skin.addStates(QStringLiteral("button_bar_down"), QSize(18, 18));
    skin.addStates(QStringLiteral("slider"), QSize(18, 22));
    skin.add(QStringLiteral("enter_calendar.png"), QSize(80, 24), QColor(200, 200, 200));
    skin.addStates(QStringLiteral("button_enter"), QSize(20, 20));
    skin.add(QStringLiteral("list_bg_1.png"), QSize(291, 46), QColor(25, 25, 25));
    skin.add(QStringLiteral("list_bg_2.png"), QSize(291, 46), QColor(35, 35, 35));
    skin.add(QStringLiteral("list_d.png"), QSize(273, 46), QColor(240, 200, 60));
    skin.add(QStringLiteral("icon_play.png"), QSize(20, 20), QColor(0, 200, 0));
    skin.add(QStringLiteral("icon_event.png"), QSize(30, 30), QColor(220, 0, 0));
    skin.add(QStringLiteral("icon_parking.png"), QSize(30, 30), QColor(0, 0, 220));
}
