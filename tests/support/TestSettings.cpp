/*
 * Opens the application's QSettings store and works on it directly. Removal first waits for
 * pending background writes, so none of them lands afterwards, and then syncs the change to disk.
 * Reading bypasses QSettings and matches the raw file text.
 */
#include "TestSettings.h"

#include "Utility/pmSettings.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>

namespace {

QSettings store()
{
    return QSettings(QStringLiteral("Korvel"), QStringLiteral("VelomoManager"));
}

} // namespace

void removeTestSetting(const QString &key)
{
    pmWaitForSettingsWrites();
    QSettings s = store();
    if (key.isEmpty())
        s.clear();
    else
        s.remove(key);
    s.sync();
}

QString testSettingOnDisk(const QString &key)
{
    QFile file(store().fileName());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Matches the first line of the form "key=value" anywhere in the file, ignoring its group, and
    // returns the value text unparsed; the key is escaped so characters such as "/" or "." match
    // literally.
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(file.readAll())).captured(1);
}
