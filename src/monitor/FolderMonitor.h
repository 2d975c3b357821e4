#pragma once
// Watches the library folder, the folders below it that the scan visited,
// and the volume it lies on. Changes are
// coalesced: the first one starts a one-second wait (later ones do not
// prolong it), then every watched path is compared with how it looked at the
// previous check and one event per changed path is reported with the flags
// of pmFolderEventFlags. While deliveries are blocked (a modal dialog, a
// menu or the waiting window is up) the check waits; deliverPending() runs
// it once they are allowed again.

#include "FolderSnapshot.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QFileSystemWatcher;

struct FolderEvent {
    quint64 identifier = 0;
    QString path;
    quint32 flags = 0;
    QDateTime received;

    // "id = 3, path = /media/card/DCIM, flags = 0x200"
    QString description() const;
};

class FolderMonitor : public QObject {
    Q_OBJECT

public:
    using MountList = std::function<QStringList()>;
    using Blocker = std::function<bool()>;

    explicit FolderMonitor(QObject *parent = nullptr);
    ~FolderMonitor() override;

    // Where the mount points come from (pmMountedVolumeRoots by default).
    void setMountList(MountList mountList);
    // While `blocked` returns true, checks are held back.
    void setDeliveryBlocker(Blocker blocked);

    // More folders than this below the library folder are not all watched.
    static constexpr int kMaxWatchedFolders = 512;

    // Watches the cleaned `folder`, when different its volume root, and the
    // folders below it in `subFolders` (the ones the scan visited), from now
    // on; a check still waiting for the previous folder is dropped. With
    // more than kMaxWatchedFolders sub-folders only those directly in
    // `folder` are watched (kMaxWatchedFolders of them at most), and the log
    // says so.
    void startMonitorFolder(const QString &folder, const QStringList &subFolders = {});
    void stopMonitorFolder();

    // The paths compared at each check: the folder first.
    QStringList watchedPaths() const;
    // A check came due while deliveries were blocked.
    bool isCheckPending() const { return m_bPending; }
    // Runs a held-back check now, unless deliveries are still blocked.
    void deliverPending();

Q_SIGNALS:
    void pathEvent(const FolderEvent &event);

private:
    struct WatchedPath {
        QString path;
        FolderSnapshot snapshot;
        bool bReported = false;
    };

    void xPathChanged(const QString &path);
    void xCheck();
    // Watches each path and the folder above it, or the nearest existing
    // folder above a path that is gone so that its return is noticed.
    void xSyncWatches();

    QFileSystemWatcher *m_poWatcher = nullptr;
    QTimer m_oLatencyTimer;
    MountList m_mountList;
    Blocker m_blocked;
    QList<WatchedPath> m_watched;
    bool m_bPending = false;
    quint64 m_nNextIdentifier = 1;
    // Changes with every start and stop, so a check re-targeted by one of
    // its own event handlers stops reporting.
    quint64 m_nGeneration = 0;
};
