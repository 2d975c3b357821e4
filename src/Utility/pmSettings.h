#pragma once
// Per-user settings (QSettings, organisation "Korvel", application
// "VelomoManager") and the per-user folders the program defaults to.

#include <QString>

int pmGetSettingInt(const QString &key, int defaultValue);
void pmSetSettingInt(const QString &key, int value);
QString pmGetSettingString(const QString &key, const QString &defaultValue);
void pmSetSettingString(const QString &key, const QString &value);
// Writes pending settings to disk now.
void pmSyncSettings();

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
