/*
 * Keeps a watch list for one monitored folder. startMonitorFolder builds the list of paths, each
 * with a first snapshot, and xSyncWatches puts QFileSystemWatcher watches on them and on the
 * folders above them. A watcher signal marks its path as reported and starts the single-shot
 * latency timer. When the timer fires, xCheck reads every path again, emits one pathEvent per path
 * that was reported or whose snapshot differs, and syncs the watches again. A blocker function can
 * hold the check back and leave m_bPending set for deliverPending(). stopMonitorFolder, which
 * every start also calls, bumps the generation counter, so an xCheck still emitting stops when a
 * handler re-targets the monitor.
 */
#include "FolderMonitor.h"

#include "Utility/pmLog.h"
#include "pmVolumeRoot.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>

namespace {

// The wait that coalesces changes. The timer is single-shot and is only started when it is idle,
// so a burst of changes gives one check 1000 ms after the first change.
constexpr int kLatencyMs = 1000;

// Walks up through QFileInfo::path() until it finds a directory. Example: for /media/card/DCIM
// with the card gone, the result is /media/card if that directory is still there, otherwise
// /media. Empty input gives empty. A walk that reaches a path that is its own parent without
// finding a directory also gives empty.
QString nearestExistingFolder(const QString &path)
{
    QString folder = path;
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            return QString();
        folder = parent;
    }
    return folder;
}

} // namespace

QString FolderEvent::description() const
{
    return QStringLiteral("id = %1, path = %2, flags = 0x%3").arg(identifier).arg(path).arg(flags, 0, 16);
}

// The watcher is a child of this object, so it is deleted with the monitor. Changes to directories
// and to files both lead to xPathChanged.
FolderMonitor::FolderMonitor(QObject *parent)
    : QObject(parent)
    , m_poWatcher(new QFileSystemWatcher(this))
    , m_mountList(pmMountedVolumeRoots)
{
    m_oLatencyTimer.setSingleShot(true);
    m_oLatencyTimer.setInterval(kLatencyMs);
    connect(&m_oLatencyTimer, &QTimer::timeout, this, &FolderMonitor::xCheck);
    connect(m_poWatcher, &QFileSystemWatcher::directoryChanged, this, &FolderMonitor::xPathChanged);
    connect(m_poWatcher, &QFileSystemWatcher::fileChanged, this, &FolderMonitor::xPathChanged);
}

FolderMonitor::~FolderMonitor() = default;

void FolderMonitor::setMountList(MountList mountList)
{
    m_mountList = std::move(mountList);
}

void FolderMonitor::setDeliveryBlocker(Blocker blocked)
{
    m_blocked = std::move(blocked);
}

void FolderMonitor::startMonitorFolder(const QString &folder, const QStringList &subFolders)
{
    // Clears the old list and watches and bumps the generation first, so a check for the previous
    // folder neither runs later nor goes on emitting.
    stopMonitorFolder();
    const QString cleaned = QDir::cleanPath(folder);
    const QStringList mounts = m_mountList();
    QStringList paths { cleaned };
    const QString root = pmGetVolumeRoot(cleaned, mounts);
    // pmGetVolumeRoot returns the root as the mount list spells it and compares it with the
    // canonical form. So the test here also uses pmVolumePathForm, which still spots a folder that
    // is its own mount point when it is reached through a symlink. A folder on "/" adds nothing,
    // because that root comes back empty.
    if (!root.isEmpty() && root != pmVolumePathForm(cleaned))
        paths << root;
    const bool all = subFolders.size() <= kMaxWatchedFolders;
    if (!all) {
        pmWriteLog(
            QStringLiteral("FolderMonitor::startMonitorFolder() - %1 folders below %2, watching only the top folders")
                .arg(subFolders.size())
                .arg(cleaned));
    }
    for (const QString &subFolder : subFolders) {
        const QString path = QDir::cleanPath(subFolder);
        // Skips the folder itself. The size test lets the list grow to kMaxWatchedFolders + 1
        // paths at most, counting the folder and any volume root.
        if (path != cleaned && (all || QFileInfo(path).path() == cleaned) && paths.size() <= kMaxWatchedFolders)
            paths << path;
    }
    for (const QString &path : std::as_const(paths))
        m_watched.append({ path, FolderSnapshot::take(path, mounts), false });
    xSyncWatches();
}

void FolderMonitor::stopMonitorFolder()
{
    // A running xCheck compares this counter before each emit. Bumping it here is what silences a
    // check whose pathEvent handler calls stop or start.
    ++m_nGeneration;
    m_oLatencyTimer.stop();
    m_bPending = false;
    m_watched.clear();
    // Removes every watch, including the parent folders that xSyncWatches added.
    const QStringList watching = m_poWatcher->files() + m_poWatcher->directories();
    if (!watching.isEmpty())
        m_poWatcher->removePaths(watching);
}

QStringList FolderMonitor::watchedPaths() const
{
    QStringList paths;
    for (const WatchedPath &watched : m_watched)
        paths << watched.path;
    return paths;
}

void FolderMonitor::deliverPending()
{
    // Only a check that the blocker held back runs here. With nothing pending, or with deliveries
    // still blocked, nothing happens.
    if (m_bPending && !(m_blocked && m_blocked()))
        xCheck();
}

void FolderMonitor::xPathChanged(const QString &path)
{
    // Marks every entry with this path, so it is reported at the next check even if its snapshot
    // compares equal, such as a file edited in place. A signal for a path that is not in the list,
    // such as a parent watched only to see moves, marks nothing and only starts the timer.
    for (WatchedPath &watched : m_watched) {
        if (watched.path == path)
            watched.bReported = true;
    }
    // Later signals during the wait do not restart the timer, so a steady stream of changes is
    // still checked about once a second.
    if (!m_oLatencyTimer.isActive())
        m_oLatencyTimer.start();
}

void FolderMonitor::xCheck()
{
    // The snapshots and reported marks are left as they are, so when deliverPending runs the
    // check, all changes since the last check are compared at once.
    if (m_blocked && m_blocked()) {
        m_bPending = true;
        return;
    }
    m_bPending = false;

    // The mount list is read once per check, so every snapshot in this check is judged against the
    // same list.
    const QStringList mounts = m_mountList();
    QList<FolderEvent> events;
    QStringList replaced;
    for (WatchedPath &watched : m_watched) {
        const FolderSnapshot now = FolderSnapshot::take(watched.path, mounts);
        // Example: in a folder whose only change was an edited file, the names and inodes match,
        // but the path was reported, so it gets an event with flags 0.
        if (watched.bReported || !(now == watched.snapshot)) {
            events.append({ m_nNextIdentifier++, watched.path, pmFolderEventFlags(watched.snapshot, now),
                            QDateTime::currentDateTime() });
        }
        // A watch follows the directory it was put on: a path that now names
        // another directory has to be watched anew.
        if (now.exists && (now.device != watched.snapshot.device || now.inode != watched.snapshot.inode))
            replaced << watched.path;
        // The new snapshot becomes the baseline whether or not an event was made, so each change
        // is reported once.
        watched.snapshot = now;
        watched.bReported = false;
    }
    // Only paths that the watcher holds as directories are removed. xSyncWatches below then adds
    // them again, and the new watch lands on the directory that now has the name.
    const QStringList stale = replaced.isEmpty() ? QStringList() : m_poWatcher->directories();
    for (const QString &path : replaced) {
        if (stale.contains(path))
            m_poWatcher->removePath(path);
    }
    xSyncWatches();

    // Events are emitted only after all state is updated. If a handler changes m_nGeneration, the
    // remaining events are dropped.
    const quint64 generation = m_nGeneration;
    for (const FolderEvent &event : std::as_const(events)) {
        if (generation != m_nGeneration)
            return;
        Q_EMIT pathEvent(event);
    }
}

void FolderMonitor::xSyncWatches()
{
    // Builds an ordered list of wanted paths with no duplicates; empty paths, where no existing
    // folder was found above, are skipped.
    QStringList wanted;
    QSet<QString> wantedSet;
    const auto want = [&wanted, &wantedSet](const QString &path) {
        if (!path.isEmpty() && !wantedSet.contains(path)) {
            wanted << path;
            wantedSet.insert(path);
        }
    };
    for (const WatchedPath &watched : std::as_const(m_watched)) {
        // A path that exists is watched itself. One that is gone is replaced by its nearest
        // existing ancestor, whose change signal arrives when the path comes back.
        want(watched.snapshot.exists ? watched.path : nearestExistingFolder(watched.path));
        // A watch stays with its directory when that is moved away: the
        // folder above notices the move.
        const QString parent = QFileInfo(watched.path).path();
        // Skipped for "/", whose parent is itself.
        if (parent != watched.path)
            want(nearestExistingFolder(parent));
    }
    const QStringList watchingList = m_poWatcher->files() + m_poWatcher->directories();
    const QSet<QString> watching(watchingList.cbegin(), watchingList.cend());
    // Watches no longer wanted are dropped first, then the missing ones are added. Watches already
    // in place are not touched, and a failed add is only logged.
    for (const QString &path : watchingList) {
        if (!wantedSet.contains(path))
            m_poWatcher->removePath(path);
    }
    for (const QString &path : std::as_const(wanted)) {
        if (!watching.contains(path) && !m_poWatcher->addPath(path))
            pmWriteLog(QStringLiteral("FolderMonitor::xSyncWatches() - cannot watch %1").arg(path));
    }
}
