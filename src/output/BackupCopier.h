#pragma once
// The backup copy of chosen recordings, each with its NMEA log, into a folder.
//
// check() runs on the GUI thread before anything is written and refuses a
// batch that could not be copied sensibly; startCopyFileThread() runs on the
// worker thread and copies the recordings in order, each through a QSaveFile
// so that a file in the destination is replaced only by a complete copy.
// A recording and its log are one unit: a copied recording takes its log
// along, and an older log in the destination that would pair with the copy
// is replaced, or moved aside as NAME.old.EXT when the recording has none.
// Nothing here touches widgets or the playlist: the items are resolved by the
// caller, and the result says what the user must be told.

#include "output/BackupProgress.h"
#include "output/pmFileSpace.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QFileDevice;

struct BackupItem {
    QString videoPath;
    QString logPath; // the recording's NMEA log; empty when it has none
};

enum class BackupStatus {
    Ok,
    Canceled,       // the user pressed Cancel; nothing to report
    NoDiskSpace,    // not enough room, found before or while writing
    SaveFailed,     // a source that would not read completely or a failed write
    FolderReadOnly, // the destination may not be written
    FolderMissing,  // the destination does not exist (any more)
    OwnFolder,      // the destination holds a source or its log
    InLibrary,      // the destination lies inside the library folder
    SameName,       // two chosen recordings have one file name, whatever the case
};

// What to do with a recording whose name the destination already holds.
enum class BackupExisting { Replace, Skip };

struct BackupResult {
    BackupStatus status = BackupStatus::Ok;
    QString path; // the file, folder or name the status is about
    // Recordings of the batch: copied new, copied over an older file of the
    // same name, skipped, and not copied because the batch stopped.
    int copied = 0;
    int replaced = 0;
    int skipped = 0;
    int failed = 0;
    // For NoDiskSpace: the bytes the file needed and the bytes free.
    qint64 needed = 0;
    qint64 free = 0;
    bool ok() const { return status == BackupStatus::Ok; }
};

// The message the user must see for a result; empty for success and Cancel.
QString pmBackupErrorText(const BackupResult &result);
// What a finished batch did ("2 copied, 1 replaced, 0 skipped, 0 failed."),
// followed by the error, if any, after an empty line.
QString pmBackupSummaryText(const BackupResult &result);

// Moves one chunk of `size` bytes from `source` to `dest` through `buffer`.
// Returns the bytes written: fewer than `size` when the source ended early
// or a read or write failed.
using ChunkCopier = std::function<qint64(QFileDevice &source, QFileDevice &dest, char *buffer, qint64 size)>;
qint64 pmCopyChunk(QFileDevice &source, QFileDevice &dest, char *buffer, qint64 size);

inline constexpr qint64 kBackupChunkSize = 1 << 20;
// Room a copy must leave free on the destination.
inline constexpr qint64 kBackupSpaceMargin = 1 << 20;

// What the copy asks of the system; tests replace parts of it.
struct BackupEnvironment {
    std::function<bool(const QString &)> isFolderReadOnly = pmIsFolderReadOnly;
    std::function<qint64(const QString &)> freeDiskSpace = pmGetFreeDiskSpace;
    ChunkCopier copyChunk = pmCopyChunk;
    qint64 chunkSize = kBackupChunkSize;
};

class BackupCopier {
public:
    BackupCopier(QList<BackupItem> items, QString destFolder, std::shared_ptr<BackupProgress> progress,
                 BackupEnvironment environment = {});

    // The folder the library was built from; a destination inside it is
    // refused.
    void setLibraryFolder(const QString &folder) { m_libraryFolder = folder; }
    // What happens to recordings the destination already holds (replaced
    // unless told otherwise).
    void setExisting(BackupExisting existing) { m_existing = existing; }

    // Refuses a missing or read-only destination, a destination that is the
    // folder of a chosen recording or of its log or lies inside the library
    // folder (folders compared by device and inode, whatever the spelling),
    // and two chosen recordings whose file names differ only in case or not
    // at all.
    BackupResult check() const;
    // The file names of the recordings the destination already holds.
    QStringList existingNames() const;

    // Copies every item in order with its log; stops at the first recording
    // not copied and returns why. The logs never stop the batch.
    BackupResult startCopyFileThread();

    // Copies one recording into the folder, keeping its modification time.
    BackupResult writeMediaToPath(const QString &sourcePath, const QString &destFolderPath);

    // Bytes of all the recordings (logs not counted).
    static quint64 totalSize(const QList<BackupItem> &items);

    const QList<BackupItem> &items() const { return m_items; }
    const QString &destFolder() const { return m_destFolder; }
    const std::shared_ptr<BackupProgress> &progress() const { return m_progress; }

private:
    // Pairs the copy at `destVideo` with `logPath` (none when empty).
    void copyLog(const QString &logPath, const QString &destVideo);
    BackupResult writeFailure(const QString &destPath, const QString &destFolderPath, qint64 unwritten) const;

    QList<BackupItem> m_items;
    QString m_destFolder;
    QString m_libraryFolder;
    BackupExisting m_existing = BackupExisting::Replace;
    std::shared_ptr<BackupProgress> m_progress;
    BackupEnvironment m_env;
    std::vector<char> m_buffer; // one buffer for the whole batch
};
