#include "Utility/AppSettings.h"

#include "Utility/pmSettings.h"
#include "Utility/pmText.h"

#include <atomic>

namespace {

const QString languageKey = QStringLiteral("LANGUAGE_ID");
const QString skinKey = QStringLiteral("SKIN_ID");

std::atomic<int> currentSkin {0};

} // namespace

int AppSettings::getLanguageId()
{
    if (pmHasSetting(languageKey)) {
        const int stored = pmGetSettingInt(languageKey, 0);
        return pmIsSupportedLanguage(stored) ? stored : 0;
    }
    const int system = pmGetSystemLanguageId();
    const int id = pmIsSupportedLanguage(system) ? system : 0;
    saveLanguageId(id);
    return id;
}

void AppSettings::saveLanguageId(int id)
{
    pmSetSettingInt(languageKey, id);
    pmSyncSettings();
}

int AppSettings::getSkinId()
{
    const int id = pmGetSettingInt(skinKey, 0);
    currentSkin.store(id);
    return id;
}

void AppSettings::saveSkinId(int id)
{
    currentSkin.store(id);
    pmSetSettingInt(skinKey, id);
    pmSyncSettings();
}

int AppSettings::currentSkinId()
{
    return currentSkin.load();
}
