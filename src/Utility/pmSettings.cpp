#include "Utility/pmSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// QSettings objects are not shared between threads: every call makes its own.
QSettings store()
{
    return QSettings(QStringLiteral("Korvel"), QStringLiteral("VelomoManager"));
}

bool pathExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace

int pmGetSettingInt(const QString &key, int defaultValue)
{
    const QSettings s = store();
    // Absent means nothing stored at all; a stored value of another kind is
    // read as an integer, never replaced by the default.
    return s.contains(key) ? s.value(key).toInt() : defaultValue;
}

void pmSetSettingInt(const QString &key, int value)
{
    QSettings s = store();
    s.setValue(key, value);
}

QString pmGetSettingString(const QString &key, const QString &defaultValue)
{
    const QSettings s = store();
    return s.contains(key) ? s.value(key).toString() : defaultValue;
}

void pmSetSettingString(const QString &key, const QString &value)
{
    QSettings s = store();
    s.setValue(key, value);
}

bool pmHasSetting(const QString &key)
{
    return store().contains(key);
}

QStringList pmGetSettingStringList(const QString &key)
{
    const QSettings s = store();
    return s.value(key).toStringList();
}

void pmSyncSettings()
{
    QSettings s = store();
    s.sync();
}

QString pmGetCurrentFolder()
{
    const QString folder = pmGetSettingString(QStringLiteral("CurrentFolder"), pmMoviesFolder());
    return pathExists(folder) ? folder : pmMoviesFolder();
}

void pmSaveCurrentFolder(const QString &folder)
{
    if (pathExists(folder))
        pmSetSettingString(QStringLiteral("CurrentFolder"), folder);
}

QString pmGetCaptureFolder()
{
    const QString folder = pmGetSettingString(QStringLiteral("CaptureFolder"), QString());
    return pathExists(folder) ? folder : pmDocumentsFolder();
}

void pmSaveCaptureFolder(const QString &folder)
{
    pmSetSettingString(QStringLiteral("CaptureFolder"), folder);
}

QString pmDocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString pmMoviesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
}

QString pmGetAppVersion()
{
    return QStringLiteral(VELOMO_APP_VERSION);
}
