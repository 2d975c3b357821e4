/*
 * Maps language ids to text-table names and derives ids from preferred-language tags or language
 * menu positions. It looks up localized texts in JSON tables read from resources. pmLoadString
 * turns the current language id into a table name through the language array. It then fetches the
 * entry from the cache that table() fills on first use, and falls back to the identifier itself.
 * Only ids 0, 7 and 12 count as supported, matching the three menu positions.
 */
#include "Utility/pmText.h"

#include "Utility/AppSettings.h"
#include "Utility/pmSettings.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>

#include <array>

namespace {

// One row of the language array: a system language prefix and the name of its JSON text table,
// both static strings.
struct Language {
    const char *prefix;
    const char *table;
};

// Indexed by language id. Japanese has a second prefix, tested after "jp".
constexpr std::array<Language, 22> languages { {
    { "en", "English" },
    { "zh-Hant", "TraditionalChinese" },
    { "zh-Hans", "SimplifiedChinese" },
    { "ru", "Russian" },
    { "ko", "Korean" },
    { "cs", "Czech" },
    { "nl", "Dutch" },
    { "fr", "French" },
    { "de", "German" },
    { "hu", "Hungarian" },
    { "it", "Italian" },
    { "pl", "Polish" },
    { "es", "Spanish" },
    { "sa", "Arabic" },
    { "lt", "Lithuanian" },
    { "ro", "Romanian" },
    { "sk", "Slovakian" },
    { "pt", "Portuguese" },
    { "sl", "Slovinian" },
    { "th", "Thai" },
    { "tr", "Turkish" },
    { "jp", "Japanese" },
} };
// Row of Japanese, returned when a tag starts with "ja" rather than the row's own "jp" prefix.
constexpr int japaneseId = 21;

// Tables are parsed once and kept; a table that does not exist is kept as
// an empty one.
const QHash<QString, QString> &table(const QString &name)
{
    // The mutex serialises lookups and inserts into this cache, which every thread shares.
    static QMutex mutex;
    static QHash<QString, QHash<QString, QString>> tables;
    QMutexLocker lock(&mutex);
    auto it = tables.constFind(name);
    if (it != tables.constEnd())
        return *it;
    QHash<QString, QString> entries;
    QFile file(QStringLiteral(":/texts/%1.json").arg(name));
    // A missing file or invalid JSON leaves `entries` empty; a non-string JSON value is stored as
    // a null QString, which pmLoadString treats like a missing entry.
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
        for (auto e = object.constBegin(); e != object.constEnd(); ++e)
            entries.insert(e.key(), e.value().toString());
    }
    // The empty table is cached as well, so a missing file is tried only once.
    return *tables.insert(name, entries);
}

} // namespace

QString pmTextTableName(int languageId)
{
    // Id 0 and any out-of-range id both give English; for example -1 or 22 give "English", and 7
    // gives "French".
    if (languageId < 1 || languageId >= int(languages.size()))
        return QStringLiteral("English");
    return QString::fromLatin1(languages[size_t(languageId)].table);
}

QString pmLoadStringFromTable(const QString &tableName, const QString &identifier)
{
    return table(tableName).value(identifier);
}

QString pmLoadString(const QString &identifier)
{
    const QString text = pmLoadStringFromTable(pmTextTableName(AppSettings::currentLanguageId()), identifier);
    // Only a null result falls back to the identifier, so an entry whose text is empty stays
    // empty.
    return text.isNull() ? identifier : text;
}

int pmLanguageIdFromTag(const QString &tag)
{
    // The first matching prefix in id order wins, for example "zh-Hant-TW" gives 1 and "fr-CA"
    // gives 7; the comparison is case-sensitive, so "FR" gives 0.
    for (size_t id = 0; id < languages.size(); ++id) {
        if (tag.startsWith(QLatin1String(languages[id].prefix)))
            return int(id);
    }
    // Tested after the loop, so "ja-JP" gives 21.
    if (tag.startsWith(QLatin1String("ja")))
        return japaneseId;
    return 0;
}

int pmGetSystemLanguageId()
{
    // A stored list takes precedence over the system's UI languages, and only its first entry is
    // used.
    QStringList preferred = pmGetSettingStringList(SettingsKey::AppleLanguages);
    if (preferred.isEmpty())
        preferred = QLocale::system().uiLanguages();
    return preferred.isEmpty() ? 0 : pmLanguageIdFromTag(preferred.first());
}

bool pmIsSupportedLanguage(int id)
{
    // The same three ids that pmLanguageIdFromMenuIndex can return.
    return id == 0 || id == 7 || id == 12;
}

int pmLanguageIdFromMenuIndex(int index)
{
    switch (index) {
    case 1:
        return 7;
    case 2:
        return 12;
    default:
        return 0;
    }
}
