#pragma once
// What a watched path looked like at one moment, and the event flags that
// describe the change between two such moments (the values the controller
// tests: the path itself gone or replaced, its volume unmounted, items
// removed, items given a new name).

#include <QHash>
#include <QString>
#include <QStringList>

enum FolderEventFlag : quint32 {
    FolderEventRootChanged = 0x20,
    FolderEventUnmount = 0x80,
    FolderEventItemRemoved = 0x200,
    FolderEventItemRenamed = 0x800,
};

struct FolderSnapshot {
    bool exists = false;
    // The path is a mount point in the mount list.
    bool mounted = false;
    // The directory's identity: device and inode.
    quint64 device = 0;
    quint64 inode = 0;
    // The directory's entries (hidden ones too), name to inode.
    QHash<QString, quint64> entries;

    bool operator==(const FolderSnapshot &other) const = default;

    // Reads `path` now; a path that cannot be read counts as gone.
    static FolderSnapshot take(const QString &path, const QStringList &mountRoots);
};

// The flags of the change from `before` to `after`, exactly one of:
// - 0x80 when the path stopped being a mount point (whatever else changed);
// - 0 when the path became a mount point;
// - 0x20 when the path is gone or is another directory now;
// - 0x200 and/or 0x800 when names are gone: 0x800 for a name whose inode
//   now sits under a name that did not hold it before, 0x200 for the rest;
// - 0 otherwise (nothing changed, items added or edited, the path back).
quint32 pmFolderEventFlags(const FolderSnapshot &before, const FolderSnapshot &after);
