/*
 * Reads a path's identity and directory entries with POSIX calls, and turns two such readings into
 * FolderEventFlag values. take() fills the snapshot that pmFolderEventFlags compares. The result
 * is either a single root-level value or a mix of the two item flags.
 */
#include "FolderSnapshot.h"

#include "pmVolumeRoot.h"

#include <QFile>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FolderSnapshot FolderSnapshot::take(const QString &path, const QStringList &mountRoots)
{
    FolderSnapshot snapshot;
    const QByteArray native = QFile::encodeName(path);
    struct stat info { };
    // An empty path or one that stat cannot reach gives the default snapshot, with exists false.
    // stat follows symlinks, so a link to a directory is read as that directory.
    if (native.isEmpty() || ::stat(native.constData(), &info) != 0)
        return snapshot;
    snapshot.exists = true;
    snapshot.mounted = pmIsVolumeRoot(path, mountRoots);
    snapshot.device = quint64(info.st_dev);
    snapshot.inode = quint64(info.st_ino);
    // A non-directory keeps its identity but gets no entries.
    if (!S_ISDIR(info.st_mode))
        return snapshot;

    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return snapshot;
    // On success fdopendir takes over the descriptor and closedir closes it. Only on failure is it
    // closed by hand.
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return snapshot;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        // Skips "." and ".." only; other names that start with a dot are kept.
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        snapshot.entries.insert(QFile::decodeName(name), quint64(entry->d_ino));
    }
    ::closedir(dir);
    return snapshot;
}

quint32 pmFolderEventFlags(const FolderSnapshot &before, const FolderSnapshot &after)
{
    // The order of these tests is the precedence: an unmount outranks a new mount, which outranks
    // a gone or replaced root, which outranks the item flags.
    if (before.mounted && !after.mounted)
        return FolderEventUnmount;
    // A volume mounted over the path is new content, nothing gone.
    if (!before.mounted && after.mounted)
        return 0;
    if (before.exists && (!after.exists || before.device != after.device || before.inode != after.inode))
        return FolderEventRootChanged;
    if (!before.exists)
        return 0;

    // Inodes that appear under a name which did not hold them before.
    QSet<quint64> movedInodes;
    // Example: a.mp4 (inode 7) renamed to b.mp4. After the change b.mp4 maps to 7, while before it
    // was absent (value 0), so 7 counts as moved, and the missing a.mp4 gives 0x800. A deleted
    // c.mp4 whose inode appears under no new name gives 0x200.
    for (auto it = after.entries.cbegin(); it != after.entries.cend(); ++it) {
        if (before.entries.value(it.key(), 0) != it.value())
            movedInodes.insert(it.value());
    }
    quint32 flags = 0;
    for (auto it = before.entries.cbegin(); it != before.entries.cend(); ++it) {
        if (!after.entries.contains(it.key()))
            flags |= movedInodes.contains(it.value()) ? FolderEventItemRenamed : FolderEventItemRemoved;
    }
    return flags;
}
