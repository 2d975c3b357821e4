// Folder monitoring: the flags of snapshot pairs, the volume root of a
// folder over a given mount list, and the watcher on real folders (card
// pulled, files removed or renamed, a folder that comes back, checks held
// back while deliveries are blocked).

#include "ByteWriter.h"
#include "Utility/pmLog.h"
#include "monitor/FolderMonitor.h"
#include "monitor/pmVolumeRoot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Milliseconds each QTRY wait allows for the monitor to report.
constexpr int kWaitMs = 10000;

// Builds an existing snapshot on device 1; entry values are file identities that survive a rename
// (see snapshot()), and a different inode at the same path reads as a different folder, as the
// "folder replaced" row shows.
FolderSnapshot folder(QHash<QString, quint64> entries, quint64 inode = 10, bool mounted = false)
{
    FolderSnapshot snapshot;
    snapshot.exists = true;
    snapshot.mounted = mounted;
    snapshot.device = 1;
    snapshot.inode = inode;
    snapshot.entries = std::move(entries);
    return snapshot;
}

} // namespace

class TestFolderMonitor : public QObject {
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    // Canonical so the paths the monitor reports start with it; eventsText strips exactly
    // m_root.size() characters.
    QString m_root;
    // Read through the lambda at every call, so adding or removing an entry mid-test acts like
    // inserting or pulling a card.
    QStringList m_mounts;
    QList<FolderEvent> m_events;
    // What the delivery blocker returns; true holds checks back.
    bool m_bBlocked = false;

    QString put(const QString &relative)
    {
        const QString path = m_root + '/' + relative;
        // Gives an empty string when the write fails.
        return writeFileBytes(path, "x") ? path : QString();
    }

    void watch(FolderMonitor &monitor, const QString &folder, const QStringList &subFolders = {})
    {
        // Installed before startMonitorFolder because the watched paths are chosen from the mount
        // list at start, as watchedPaths() shows.
        monitor.setMountList([this] { return m_mounts; });
        monitor.setDeliveryBlocker([this] { return m_bBlocked; });
        connect(&monitor, &FolderMonitor::pathEvent, this, [this](const FolderEvent &event) { m_events << event; });
        monitor.startMonitorFolder(folder, subFolders);
    }

    QString eventsText() const
    {
        QStringList texts;
        // Each event as its path relative to m_root and its flags in hex, e.g. "/DCIM 0x200",
        // joined with "; " in delivery order.
        for (const FolderEvent &event : m_events)
            texts << event.path.mid(m_root.size()) + QStringLiteral(" 0x%1").arg(event.flags, 0, 16);
        return texts.join(QStringLiteral("; "));
    }

private Q_SLOTS:
    void init()
    {
        // A fresh temporary folder per test, deleted with its contents in cleanup.
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        m_root = QFileInfo(m_dir->path()).canonicalFilePath();
        // Only the system root is mounted until a test adds a card.
        m_mounts = { QStringLiteral("/") };
        m_events.clear();
        m_bBlocked = false;
    }

    void cleanup()
    {
        delete m_dir;
        m_dir = nullptr;
    }

    void flags_data()
    {
        QTest::addColumn<FolderSnapshot>("before");
        QTest::addColumn<FolderSnapshot>("after");
        QTest::addColumn<quint32>("flags");

        const FolderSnapshot two = folder({ { "A.MP4", 1 }, { "B.MP4", 2 } });
        // A default snapshot stands for a folder that does not exist.
        const FolderSnapshot gone;
        QTest::newRow("unchanged") << two << two << 0u;
        // Adding or rewriting an item under its name gives 0; only lost names are flagged.
        QTest::newRow("item added") << two << folder({ { "A.MP4", 1 }, { "B.MP4", 2 }, { "C.MP4", 3 } }) << 0u;
        QTest::newRow("item rewritten under its name") << two << folder({ { "A.MP4", 7 }, { "B.MP4", 2 } }) << 0u;
        // Flags in these rows: 0x200 an item gone, 0x800 an item renamed, 0x20 the folder gone or
        // replaced, 0x80 the volume unmounted.
        QTest::newRow("item removed") << two << folder({ { "B.MP4", 2 } }) << 0x200u;
        QTest::newRow("item renamed") << two << folder({ { "C.MP4", 1 }, { "B.MP4", 2 } }) << 0x800u;
        // A's identity 1 now sits under the existing name B and B's own 2 is lost, yet only 0x800
        // is expected.
        QTest::newRow("renamed over another") << two << folder({ { "B.MP4", 1 } }) << 0x800u;
        // A(1) becomes C(1) and B(2) is gone, so both bits are set: 0x200 | 0x800 = 0xA00.
        QTest::newRow("renamed and removed") << two << folder({ { "C.MP4", 1 } }) << 0xA00u;
        QTest::newRow("one of two links removed")
            << folder({ { "A.MP4", 1 }, { "B.MP4", 1 } }) << folder({ { "B.MP4", 1 } }) << 0x200u;
        QTest::newRow("folder gone") << two << gone << 0x20u;
        // Same entries with inode 11 instead of 10 is reported like a folder that went away.
        QTest::newRow("folder replaced") << two << folder({ { "A.MP4", 1 }, { "B.MP4", 2 } }, 11) << 0x20u;
        QTest::newRow("folder back") << gone << two << 0u;
        QTest::newRow("never there") << gone << gone << 0u;
        // Going from mounted to not mounted gives 0x80 alone, whatever the entries, even unchanged
        // ones.
        QTest::newRow("unmounted, mount point left empty")
            << folder({ { "DCIM", 5 } }, 10, true) << folder({}, 3) << 0x80u;
        QTest::newRow("unmounted, mount point removed") << folder({ { "DCIM", 5 } }, 10, true) << gone << 0x80u;
        QTest::newRow("unmounted, same entries")
            << folder({ { "DCIM", 5 } }, 10, true) << folder({ { "DCIM", 5 } }) << 0x80u;
        // Becoming mounted gives 0; a removal inside a volume that stays mounted is still 0x200.
        QTest::newRow("mounted") << folder({}, 3) << folder({ { "DCIM", 5 } }, 10, true) << 0u;
        QTest::newRow("mounted volume, item removed")
            << folder({ { "DCIM", 5 }, { "MISC", 6 } }, 10, true) << folder({ { "DCIM", 5 } }, 10, true) << 0x200u;
    }

    void flags()
    {
        QFETCH(FolderSnapshot, before);
        QFETCH(FolderSnapshot, after);
        QFETCH(quint32, flags);
        QCOMPARE(pmFolderEventFlags(before, after), flags);
    }

    void snapshot()
    {
        const QString a = put("CARD/A.MP4");
        // The hidden file counts, so the folder holds two entries.
        put("CARD/.hidden");
        const QString card = m_root + "/CARD";
        const FolderSnapshot first = FolderSnapshot::take(card, m_mounts);
        QVERIFY(first.exists);
        QVERIFY(!first.mounted);
        QCOMPARE(first.entries.keys().size(), 2);
        QVERIFY(first.entries.contains(".hidden"));

        QVERIFY(QFile::rename(a, card + "/B.MP4"));
        // Passing the folder itself as a mount makes the snapshot mounted; the inode and the moved
        // entry's identity match the first snapshot.
        const FolderSnapshot renamed = FolderSnapshot::take(card, { card });
        QVERIFY(renamed.mounted);
        QCOMPARE(renamed.inode, first.inode);
        QCOMPARE(renamed.entries.value("B.MP4"), first.entries.value("A.MP4"));

        // A missing folder and an empty path both give a snapshot that does not exist.
        QVERIFY(!FolderSnapshot::take(m_root + "/none", m_mounts).exists);
        QVERIFY(!FolderSnapshot::take(QString(), m_mounts).exists);
    }

    void volumeRoot_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("mounts");
        QTest::addColumn<QString>("root");

        // Per these rows the volume root is the innermost mount other than "/" that is the path or
        // a folder above it, else empty.
        const QStringList card { "/", "/media/user/CARD", "/home" };
        QTest::newRow("folder on a card") << "/media/user/CARD/DCIM" << card << "/media/user/CARD";
        QTest::newRow("deep, trailing slash") << "/media/user/CARD/DCIM/100F/" << card << "/media/user/CARD";
        QTest::newRow("the card itself") << "/media/user/CARD" << card << "/media/user/CARD";
        // Matching stops at folder boundaries: CARD2 starts with CARD's text but is not inside it.
        QTest::newRow("name prefix is not a folder") << "/media/user/CARD2/DCIM" << card << "";
        QTest::newRow("on the system volume") << "/srv/videos" << card << "";
        QTest::newRow("nested mounts: the innermost")
            << "/home/u/videos" << QStringList { "/", "/home", "/home/u" } << "/home/u";
        // A trailing slash on a mount is ignored, as it is on a path.
        QTest::newRow("mount list given with a slash") << "/mnt/sd/DCIM" << QStringList { "/mnt/sd/" } << "/mnt/sd";
        QTest::newRow("no mounts") << "/mnt/sd/DCIM" << QStringList {} << "";
        QTest::newRow("empty path") << "" << card << "";
    }

    void volumeRoot()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, mounts);
        QFETCH(QString, root);
        QCOMPARE(pmGetVolumeRoot(path, mounts), root);
    }

    void volumeRootOfThisSystem()
    {
        // The real mount list contains "/", yet "/" itself has no volume root.
        QVERIFY(pmMountedVolumeRoots().contains("/"));
        QCOMPARE(pmGetVolumeRoot("/"), QString());
    }

    void watchedPaths()
    {
        QDir().mkpath(m_root + "/CARD/DCIM");
        m_mounts << m_root + "/CARD";
        FolderMonitor onCard;
        watch(onCard, m_root + "/CARD/DCIM/");
        // A folder on a card is watched with the card root, trailing slash dropped, the folder
        // first.
        QCOMPARE(onCard.watchedPaths(), (QStringList { m_root + "/CARD/DCIM", m_root + "/CARD" }));

        FolderMonitor cardRoot;
        watch(cardRoot, m_root + "/CARD");
        // A folder that is itself the mount is watched once.
        QCOMPARE(cardRoot.watchedPaths(), QStringList { m_root + "/CARD" });

        FolderMonitor home;
        watch(home, m_root);
        // A folder on the system volume has no volume root to add.
        QCOMPARE(home.watchedPaths(), QStringList { m_root });
    }

    void itemChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<quint32>("flags");
        // Two removals made together are expected as one 0x200 event.
        QTest::newRow("removed, two files at once") << "remove" << 0x200u;
        QTest::newRow("renamed") << "rename" << 0x800u;
        // An addition still produces one event, with flags 0.
        QTest::newRow("added") << "add" << 0u;
    }

    void itemChanges()
    {
        QFETCH(QString, change);
        const QString a = put("DCIM/FILE0001.MP4");
        const QString b = put("DCIM/FILE0002.MP4");
        FolderMonitor monitor;
        watch(monitor, m_root + "/DCIM");

        if (change == "remove") {
            QVERIFY(QFile::remove(a));
            QVERIFY(QFile::remove(b));
        } else if (change == "rename") {
            QVERIFY(QFile::rename(a, m_root + "/DCIM/FILE0009.MP4"));
        } else {
            put("DCIM/FILE0003.MP4");
        }
        // Exactly one event, reported for the folder rather than the file.
        QTRY_COMPARE_WITH_TIMEOUT(m_events.size(), 1, kWaitMs);
        QCOMPARE(m_events.first().path, m_root + "/DCIM");
        QFETCH(quint32, flags);
        QCOMPARE(m_events.first().flags, flags);
        QVERIFY(m_events.first().description().contains(m_root + "/DCIM"));
    }

    // Cameras write into folders below the library folder: a removal in
    // any folder the scan visited is noticed, one event per folder after
    // the same one-second wait.
    void subFolders()
    {
        const QString a = put("DCIM/100F/FILE0001.MP4");
        const QString b = put("DCIM/EVENT/EMER0001.MP4");
        put("DCIM/EVENT/EMER0002.MP4");
        FolderMonitor monitor;
        watch(monitor, m_root, { m_root + "/DCIM", m_root + "/DCIM/100F", m_root + "/DCIM/EVENT" });
        // The library folder first, then the visited folders in the order given.
        QCOMPARE(monitor.watchedPaths(),
                 (QStringList { m_root, m_root + "/DCIM", m_root + "/DCIM/100F", m_root + "/DCIM/EVENT" }));

        QVERIFY(QFile::remove(a));
        QVERIFY(QFile::remove(b));
        // One event per folder that lost a file, 100F first.
        QTRY_COMPARE_WITH_TIMEOUT(eventsText(), QString("/DCIM/100F 0x200; /DCIM/EVENT 0x200"), kWaitMs);
        QVERIFY(QDir(m_root + "/DCIM/100F").removeRecursively());
        // Removing 100F whole gives DCIM a 0x200 (an entry gone) and 100F a 0x20 (folder gone),
        // after the earlier two.
        QTRY_COMPARE_WITH_TIMEOUT(eventsText(),
                                  QString("/DCIM/100F 0x200; /DCIM/EVENT 0x200; /DCIM 0x200; "
                                          "/DCIM/100F 0x20"),
                                  kWaitMs);
    }

    // A card with more folders than the watcher should hold: only the
    // library folder and the folders directly in it are watched, and the
    // log says so.
    void tooManyFolders()
    {
        QTemporaryDir logDir;
        pmRedirectLog(logDir.filePath("log.txt"));
        QStringList visited { m_root + "/DCIM", m_root + "/MISC" };
        // Adds zero-padded folders such as DCIM/0000 until visited, counting DCIM and MISC, holds
        // kMaxWatchedFolders + 1 entries.
        for (int i = 0; visited.size() <= FolderMonitor::kMaxWatchedFolders; ++i) {
            visited << m_root + QStringLiteral("/DCIM/%1").arg(i, 4, 10, QLatin1Char('0'));
            QVERIFY(QDir().mkpath(visited.last()));
        }
        QVERIFY(QDir().mkpath(m_root + "/MISC"));
        const QString a = put("DCIM/FILE0001.MP4");
        // m_root is a mount here, so no separate volume root joins the watched list.
        m_mounts << m_root;
        FolderMonitor monitor;
        watch(monitor, m_root, visited);
        pmRedirectLog(QString());
        // Only m_root and the folders directly in it are watched.
        QCOMPARE(monitor.watchedPaths(), (QStringList { m_root, m_root + "/DCIM", m_root + "/MISC" }));
        QFile log(logDir.filePath("log.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The message gives the count of visited folders and the library folder.
        QVERIFY(log.readAll().contains(QStringLiteral("FolderMonitor::startMonitorFolder() - %1 folders below %2, "
                                                      "watching only the top folders")
                                           .arg(visited.size())
                                           .arg(m_root)
                                           .toUtf8()));
        QVERIFY(QFile::remove(a));
        // A removal in DCIM is still noticed through the top-level watch.
        QTRY_COMPARE_WITH_TIMEOUT(eventsText(), QString("/DCIM 0x200"), kWaitMs);
    }

    void cardPulled()
    {
        put("CARD/DCIM/FILE0001.MP4");
        m_mounts << m_root + "/CARD";
        FolderMonitor monitor;
        watch(monitor, m_root + "/CARD/DCIM");

        QVERIFY(QDir(m_root + "/CARD/DCIM").removeRecursively());
        m_mounts.removeLast();
        // The folder-gone event for DCIM comes before the unmount event for the card root.
        QTRY_COMPARE_WITH_TIMEOUT(eventsText(), QString("/CARD/DCIM 0x20; /CARD 0x80"), kWaitMs);
    }

    void mountRootReplaced()
    {
        put("CARD/FILE0001.MP4");
        m_mounts << m_root + "/CARD";
        FolderMonitor monitor;
        watch(monitor, m_root + "/CARD");

        // Unmounting leaves the (different, empty) mount point folder behind.
        QVERIFY(QDir().rename(m_root + "/CARD", m_root + "/GONE"));
        QVERIFY(QDir().mkdir(m_root + "/CARD"));
        m_mounts.removeLast();
        // Only the unmount is reported for /CARD, though the folder there was replaced.
        QTRY_COMPARE_WITH_TIMEOUT(eventsText(), QString("/CARD 0x80"), kWaitMs);
    }

    void folderComesBack()
    {
        put("DCIM/FILE0001.MP4");
        FolderMonitor monitor;
        watch(monitor, m_root + "/DCIM");

        QVERIFY(QDir(m_root + "/DCIM").removeRecursively());
        QTRY_COMPARE_WITH_TIMEOUT(eventsText(), QString("/DCIM 0x20"), kWaitMs);

        const QString again = put("DCIM/FILE0002.MP4");
        // The folder reappearing with a file gives an event with flags 0.
        QTRY_COMPARE_WITH_TIMEOUT(eventsText(), QString("/DCIM 0x20; /DCIM 0x0"), kWaitMs);
        QVERIFY(QFile::remove(again));
        // The returned folder is watched again, so a removal in it is reported.
        QTRY_COMPARE_WITH_TIMEOUT(eventsText(), QString("/DCIM 0x20; /DCIM 0x0; /DCIM 0x200"), kWaitMs);
        // Event identifiers grow from one event to the next.
        QVERIFY(m_events.at(2).identifier > m_events.at(1).identifier);
    }

    void heldWhileBlocked()
    {
        const QString a = put("DCIM/FILE0001.MP4");
        FolderMonitor monitor;
        watch(monitor, m_root + "/DCIM");

        m_bBlocked = true;
        QVERIFY(QFile::remove(a));
        // While blocked the change waits as a pending check instead of an event.
        QTRY_VERIFY_WITH_TIMEOUT(monitor.isCheckPending(), kWaitMs);
        monitor.deliverPending(); // still blocked
        // deliverPending does nothing while the blocker returns true.
        QVERIFY(m_events.isEmpty());

        m_bBlocked = false;
        monitor.deliverPending();
        // Once unblocked, deliverPending delivers at once, with no event-loop wait, and clears the
        // pending check.
        QCOMPARE(eventsText(), QString("/DCIM 0x200"));
        QVERIFY(!monitor.isCheckPending());
    }

    void retargetDropsPendingCheck()
    {
        const QString a = put("DCIM/FILE0001.MP4");
        put("OTHER/FILE0002.MP4");
        FolderMonitor monitor;
        watch(monitor, m_root + "/DCIM");

        m_bBlocked = true;
        QVERIFY(QFile::remove(a));
        QTRY_VERIFY_WITH_TIMEOUT(monitor.isCheckPending(), kWaitMs);
        // Retargeting to OTHER drops the check pending for DCIM, so nothing from DCIM is delivered
        // after unblocking.
        monitor.startMonitorFolder(m_root + "/OTHER");
        QVERIFY(!monitor.isCheckPending());
        m_bBlocked = false;
        monitor.deliverPending();
        QVERIFY(m_events.isEmpty());

        QVERIFY(QFile::remove(m_root + "/OTHER/FILE0002.MP4"));
        QTRY_COMPARE_WITH_TIMEOUT(eventsText(), QString("/OTHER 0x200"), kWaitMs);

        monitor.stopMonitorFolder();
        // stopMonitorFolder leaves no watched paths.
        QVERIFY(monitor.watchedPaths().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFolderMonitor)
#include "tst_folder_monitor.moc"
