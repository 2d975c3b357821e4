#pragma once
// Per-user settings (QSettings, organisation "Korvel", application
// "VelomoManager") and the per-user folders the program defaults to.
//
// Every key the application stores, with its default and its reader and
// writer:
//   "LANGUAGE_ID"   int, the system language (else 0)  AppSettings::getLanguageId / saveLanguageId
//   "SKIN_ID"       int, 0                             AppSettings::getSkinId / saveSkinId
//   "Volume"        int 0..10, 8                       pmGetVolumeSetting / pmSaveVolumeSetting
//   "SpeedUnit"     int 0 km/h or 1 mph, 1             pmGetSpeedUnitSetting / pmSaveSpeedUnitSetting
//   "CurrentFolder" string, the movies folder          pmGetCurrentFolder / pmSaveCurrentFolder
//   "CaptureFolder" string, the documents folder       pmGetCaptureFolder / pmSaveCaptureFolder
// Read only: "AppleLanguages" (the user's preferred languages), by pmText.

#include <QString>
#include <QStringList>

namespace SettingsKey {
inline const QString LanguageId = QStringLiteral("LANGUAGE_ID");
inline const QString SkinId = QStringLiteral("SKIN_ID");
inline const QString Volume = QStringLiteral("Volume");
inline const QString SpeedUnit = QStringLiteral("SpeedUnit");
inline const QString CurrentFolder = QStringLiteral("CurrentFolder");
inline const QString CaptureFolder = QStringLiteral("CaptureFolder");
inline const QString AppleLanguages = QStringLiteral("AppleLanguages");
} // namespace SettingsKey

namespace SettingsDefault {
constexpr int LanguageId = 0;
constexpr int SkinId = 0;
constexpr int Volume = 8;
constexpr int SpeedUnit = 1;
} // namespace SettingsDefault

int pmGetSettingInt(const QString &key, int defaultValue);
void pmSetSettingInt(const QString &key, int value);
QString pmGetSettingString(const QString &key, const QString &defaultValue);
void pmSetSettingString(const QString &key, const QString &value);
// True when the store holds any value under `key`.
bool pmHasSetting(const QString &key);
// The string list under `key` (a single string gives a one-entry list);
// empty when absent.
QStringList pmGetSettingStringList(const QString &key);
// Stores `value` under `key` and has the store written to disk on a
// background thread within a tenth of a second (values saved meanwhile go
// out in the same write), so the caller never waits for the disk. Every
// other function here first has such writes done and waits for them: reads
// see them and writes keep their order.
void pmSaveSettingIntInBackground(const QString &key, int value);
// Has the pending background writes done now and waits until they are on
// disk. Also done as the application ends.
void pmWaitForSettingsWrites();

// The volume step clamped to 0..10; 8 when nothing is stored. The writer
// stores in the background (pmSaveSettingIntInBackground).
int pmGetVolumeSetting();
void pmSaveVolumeSetting(int step);

// The stored speed unit as stored (the map panel accepts 0 and 1 only);
// 1 when nothing is stored.
int pmGetSpeedUnitSetting();
void pmSaveSpeedUnitSetting(int unit);

// The folder last scanned; the movies folder when none is stored or the
// stored one no longer exists. Saved only when the folder exists.
QString pmGetCurrentFolder();
void pmSaveCurrentFolder(const QString &folder);

// The folder last used for snapshots; the documents folder when the stored
// one does not exist. Saved unchecked.
QString pmGetCaptureFolder();
void pmSaveCaptureFolder(const QString &folder);

QString pmDocumentsFolder();
QString pmMoviesFolder();

QString pmGetAppVersion();
