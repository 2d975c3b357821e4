#pragma once
// The application's settings store as a test sees it: every test program
// runs with a home of its own, so these never touch a real user's settings.

#include <QString>

// Removes `key` from the store, or every key for an empty one, once the
// store's background writes have landed (none lands after it).
void removeTestSetting(const QString &key = QString());

// The value of `key` as the settings file on disk holds it now, not as this
// process's cache of the store does; empty when absent.
QString testSettingOnDisk(const QString &key);
