#pragma once
// Localized texts and language ids.
//
// A language id is 0..21; each id has a system language prefix (used only to
// derive the id from the user's preferred languages) and a text-table name.
// Only 0 (English), 7 (French) and 12 (Spanish) are ever current.
//
// Text tables are JSON objects in the core library's resources
// (":/texts/<table name>.json"), mapping "IDS_" identifiers to texts.
// Placeholders in texts are written %1, %2 ... and filled with QString::arg,
// never used as printf formats.
//
// Every function here is thread-safe.

#include <QString>

// The localized text of `identifier` in the table of the current language
// (AppSettings::currentLanguageId(): what getLanguageId last read or
// saveLanguageId last stored); the identifier itself when the table has no
// entry for it.
QString pmLoadString(const QString &identifier);

// The text of `identifier` in the named table, or a null QString when the
// table or the entry does not exist.
QString pmLoadStringFromTable(const QString &tableName, const QString &identifier);

// Text-table name of a language id: "English" for 0 and for any id outside
// 1..21 ("TraditionalChinese" for 1, ... "Japanese" for 21).
QString pmTextTableName(int languageId);

// Language id of a preferred-language tag such as "fr-CA": the first prefix
// of the language table, tested from id 0 upward with a plain case-sensitive
// comparison, that the tag starts with; 0 when none does.
int pmLanguageIdFromTag(const QString &tag);

// Language id of the user's first preferred language: the first entry of the
// string list stored under "AppleLanguages" when the settings store holds
// one, otherwise of the system's UI languages.
int pmGetSystemLanguageId();

// True for 0, 7 and 12 only.
bool pmIsSupportedLanguage(int id);

// Position in the language menu to language id: 0 -> 0, 1 -> 7, 2 -> 12,
// anything else -> 0.
int pmLanguageIdFromMenuIndex(int index);
