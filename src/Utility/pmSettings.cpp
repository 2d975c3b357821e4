#include "Utility/pmSettings.h"

#include "Utility/pmVersion.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>

namespace {

// QSettings objects are not shared between threads: every call makes its own.
QSettings store()
{
    return QSettings(QStringLiteral("Korvel"), QStringLiteral("VelomoManager"));
}

// Writes the store to disk away from the caller's thread, a moment after
// the last value saved: a burst of changes goes out in one write. Waiting for
// the writes has them written at once. Writes run one at a time, in order;
// the application waits for them as it ends, while QSettings still works.
class BackgroundWriter {
public:
    BackgroundWriter()
    {
        m_pool.setMaxThreadCount(1);
        qAddPostRoutine(pmWaitForSettingsWrites);
    }

    void save(const QString &key, int value)
    {
        QMutexLocker lock(&m_mutex);
        const bool writeAsked = !m_pending.isEmpty();
        m_pending.insert(key, value);
        if (!writeAsked)
            m_pool.start([this] { writePending(); });
    }

    void wait()
    {
        {
            QMutexLocker lock(&m_mutex);
            m_writeNow = true;
            m_wake.wakeAll();
        }
        m_pool.waitForDone();
        QMutexLocker lock(&m_mutex);
        m_writeNow = false;
    }

private:
    static constexpr int kGatherMs = 100;

    void writePending()
    {
        QHash<QString, int> values;
        {
            QMutexLocker lock(&m_mutex);
            const QDeadlineTimer gathered(kGatherMs);
            while (!m_writeNow && !gathered.hasExpired())
                m_wake.wait(&m_mutex, gathered);
            values.swap(m_pending);
        }
        QSettings s = store();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            s.setValue(it.key(), it.value());
        s.sync();
    }

    QMutex m_mutex;
    QWaitCondition m_wake;
    QHash<QString, int> m_pending;
    bool m_writeNow = false;
    // Last, so that it is destroyed first: it waits for a running write.
    QThreadPool m_pool;
};

BackgroundWriter &backgroundWriter()
{
    static BackgroundWriter writer;
    return writer;
}

// The store once the background writes have landed.
QSettings settledStore()
{
    pmWaitForSettingsWrites();
    return store();
}

bool pathExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace

int pmGetSettingInt(const QString &key, int defaultValue)
{
    const QSettings s = settledStore();
    // Absent means nothing stored at all; a stored value of another kind is
    // read as an integer, never replaced by the default.
    return s.contains(key) ? s.value(key).toInt() : defaultValue;
}

void pmSetSettingInt(const QString &key, int value)
{
    QSettings s = settledStore();
    s.setValue(key, value);
}

QString pmGetSettingString(const QString &key, const QString &defaultValue)
{
    const QSettings s = settledStore();
    return s.contains(key) ? s.value(key).toString() : defaultValue;
}

void pmSetSettingString(const QString &key, const QString &value)
{
    QSettings s = settledStore();
    s.setValue(key, value);
}

bool pmHasSetting(const QString &key)
{
    return settledStore().contains(key);
}

QStringList pmGetSettingStringList(const QString &key)
{
    const QSettings s = settledStore();
    return s.value(key).toStringList();
}

void pmSaveSettingIntInBackground(const QString &key, int value)
{
    backgroundWriter().save(key, value);
}

void pmWaitForSettingsWrites()
{
    backgroundWriter().wait();
}

int pmGetVolumeSetting()
{
    return std::clamp(pmGetSettingInt(SettingsKey::Volume, SettingsDefault::Volume), 0, 10);
}

void pmSaveVolumeSetting(int step)
{
    pmSaveSettingIntInBackground(SettingsKey::Volume, step);
}

int pmGetSpeedUnitSetting()
{
    return pmGetSettingInt(SettingsKey::SpeedUnit, SettingsDefault::SpeedUnit);
}

void pmSaveSpeedUnitSetting(int unit)
{
    pmSetSettingInt(SettingsKey::SpeedUnit, unit);
}

QString pmGetCurrentFolder()
{
    const QString folder = pmGetSettingString(SettingsKey::CurrentFolder, pmMoviesFolder());
    return pathExists(folder) ? folder : pmMoviesFolder();
}

void pmSaveCurrentFolder(const QString &folder)
{
    if (pathExists(folder))
        pmSetSettingString(SettingsKey::CurrentFolder, folder);
}

QString pmGetCaptureFolder()
{
    const QString folder = pmGetSettingString(SettingsKey::CaptureFolder, QString());
    return pathExists(folder) ? folder : pmDocumentsFolder();
}

void pmSaveCaptureFolder(const QString &folder)
{
    pmSetSettingString(SettingsKey::CaptureFolder, folder);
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
