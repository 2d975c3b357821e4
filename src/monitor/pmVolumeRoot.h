#pragma once
// The mount point of the file system that holds a folder.

#include <QString>
#include <QStringList>

// The root paths of the mounted file systems.
QStringList pmMountedVolumeRoots();

// The path as the mount list spells it: its canonical form when it exists,
// otherwise the cleaned path.
QString pmVolumePathForm(const QString &path);

// The longest of `mountRoots` that holds `path` (the path itself when it is
// a mount point); empty when that is "/" or none holds it.
QString pmGetVolumeRoot(const QString &path, const QStringList &mountRoots);
// The same over the mounted file systems.
QString pmGetVolumeRoot(const QString &path);

// True when `path` is itself one of `mountRoots`.
bool pmIsVolumeRoot(const QString &path, const QStringList &mountRoots);
