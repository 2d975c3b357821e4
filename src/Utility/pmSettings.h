#pragma once
// Per-user settings (QSettings, organisation "Korvel", application
// "VelomoManager") and the per-user folders the program defaults to.

#include <QString>
#include <QStringList>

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
