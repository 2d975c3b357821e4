#include "Utility/AppSettings.h"

#include "Utility/pmSettings.h"
#include "Utility/pmText.h"

#include <QDir>

#include <atomic>

namespace {

std::atomic<int> currentSkin { 0 };
// -1 until the store has been read once.
std::atomic<int> currentLanguage { -1 };

int supportedOrEnglish(int id)
{
    return pmIsSupportedLanguage(id) ? id : 0;
}

// Whether `id` names a skin: one of the application's own, or one whose
// images ("skin_%02d_..." with id + 1) were added to the resources later.
bool skinExists(int id)
{
    if (id >= 0 && id < AppSettings::kSkinCount)
        return true;
    if (id < 0)
        return false;
    const QString prefix = QStringLiteral("skin_%1_*").arg(id + 1, 2, 10, QLatin1Char('0'));
    return !QDir(QStringLiteral(":/skins")).entryList({ prefix }, QDir::Files).isEmpty();
}

} // namespace

int AppSettings::getLanguageId()
{
    if (pmHasSetting(SettingsKey::LanguageId)) {
        const int id = supportedOrEnglish(pmGetSettingInt(SettingsKey::LanguageId, SettingsDefault::LanguageId));
        currentLanguage.store(id);
        return id;
    }
    const int id = supportedOrEnglish(pmGetSystemLanguageId());
    saveLanguageId(id);
    return id;
}

void AppSettings::saveLanguageId(int id)
{
    currentLanguage.store(supportedOrEnglish(id));
    pmSaveSettingIntInBackground(SettingsKey::LanguageId, id);
}

int AppSettings::currentLanguageId()
{
    const int id = currentLanguage.load();
    return id >= 0 ? id : getLanguageId();
}

int AppSettings::getSkinId()
{
    // An id no skin has would leave every skin image missing; the stored
    // value stays as it is.
    const int stored = pmGetSettingInt(SettingsKey::SkinId, SettingsDefault::SkinId);
    const int id = skinExists(stored) ? stored : 0;
    currentSkin.store(id);
    return id;
}

void AppSettings::saveSkinId(int id)
{
    currentSkin.store(skinExists(id) ? id : 0);
    pmSaveSettingIntInBackground(SettingsKey::SkinId, id);
}

int AppSettings::currentSkinId()
{
    return currentSkin.load();
}
