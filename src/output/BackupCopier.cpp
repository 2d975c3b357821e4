/*
 * Copies a list of recordings, each with its GPS log, into one destination folder. check() refuses
 * a destination that is missing, read-only, holds a source, or lies inside the library, and
 * refuses lists whose names clash without regard to case. startCopyFileThread() walks the items in
 * order, skips or replaces existing files according to m_existing, and copies each video in chunks
 * into a QSaveFile through writeMediaToPath. It stops at the first failure and keeps counts for
 * the summary text. Progress and cancellation go through the shared BackupProgress; free space,
 * the read-only test and the chunk copy come from the environment.
 */
#include "output/BackupCopier.h"

#include "Utility/pmLog.h"
#include "Utility/pmText.h"
#include "telemetry/GpsLogFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSet>

#include <optional>
#include <sys/stat.h>

namespace {

// A file's identity on the system: two paths name one file exactly when
// these match, whatever links or spellings lead to it.
struct FileId {
    dev_t device;
    ino_t inode;
    bool operator==(const FileId &) const = default;
};

std::optional<FileId> fileId(const QString &path)
{
    struct stat st { };
    // stat follows links, so a path and a link to it give the same identity. A path that cannot be
    // read has no identity.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileId { st.st_dev, st.st_ino };
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

void log(const QString &line)
{
    pmWriteLog(QStringLiteral("BackupCopier::") + line);
}

// Whether `folder` is `ancestor` or lies below it.
bool isInside(const QString &folder, const FileId &ancestor)
{
    // Starts from the canonical path, so a folder that cannot be resolved counts as outside. Each
    // level up is compared by identity with the ancestor, up to the root, whose parent is itself.
    QString path = QFileInfo(folder).canonicalFilePath();
    while (!path.isEmpty()) {
        if (fileId(path) == ancestor)
            return true;
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    return false;
}

QString sizeText(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes);
}

} // namespace

QString pmBackupErrorText(const BackupResult &result)
{
    switch (result.status) {
    case BackupStatus::Ok:
    case BackupStatus::Canceled:
        return {};
    case BackupStatus::NoDiskSpace:
        return pmLoadString(QStringLiteral("IDS_ERR_NO_DISK_SPACE"))
            .arg(QFileInfo(result.path).fileName(), sizeText(result.needed), sizeText(qMax<qint64>(result.free, 0)));
    case BackupStatus::SaveFailed:
        return pmLoadString(QStringLiteral("IDS_ERR_SAVE_FAILED")).arg(result.path);
    case BackupStatus::FolderReadOnly:
        return pmLoadString(QStringLiteral("IDS_ERR_FOLDER_READ_ONLY"));
    case BackupStatus::FolderMissing:
        return pmLoadString(QStringLiteral("IDS_ERR_FOLDER_MISSING")).arg(result.path);
    case BackupStatus::OwnFolder:
        return pmLoadString(QStringLiteral("IDS_ERR_BACKUP_FOLDER")).arg(result.path);
    case BackupStatus::InLibrary:
        return pmLoadString(QStringLiteral("IDS_ERR_BACKUP_IN_LIBRARY")).arg(result.path);
    case BackupStatus::SameName:
        return pmLoadString(QStringLiteral("IDS_ERR_BACKUP_SAME_NAME")).arg(result.path);
    }
    // Reached only for a status outside the listed values.
    return {};
}

QString pmBackupSummaryText(const BackupResult &result)
{
    const QString counts = pmLoadString(QStringLiteral("IDS_BACKUP_SUMMARY"))
                               .arg(result.copied)
                               .arg(result.replaced)
                               .arg(result.skipped)
                               .arg(result.failed);
    const QString error = pmBackupErrorText(result);
    return error.isEmpty() ? counts : counts + QStringLiteral("\n\n") + error;
}

// Reads up to `size` bytes, looping over short reads until end or error, then writes what it got,
// looping over short writes. It returns the bytes written. The result is short when the source
// ended or failed, or when a write failed; writeMediaToPath tells these apart by the source
// position.
qint64 pmCopyChunk(QFileDevice &source, QFileDevice &dest, char *buffer, qint64 size)
{
    qint64 got = 0;
    while (got < size) {
        const qint64 n = source.read(buffer + got, size - got);
        if (n <= 0)
            break;
        got += n;
    }
    qint64 put = 0;
    while (put < got) {
        const qint64 n = dest.write(buffer + put, got - put);
        if (n <= 0)
            break;
        put += n;
    }
    return put;
}

BackupCopier::BackupCopier(QList<BackupItem> items, QString destFolder, std::shared_ptr<BackupProgress> progress,
                           BackupEnvironment environment)
    : m_items(std::move(items))
    , m_destFolder(std::move(destFolder))
    , m_progress(std::move(progress))
    , m_env(std::move(environment))
{
    // A zero or negative chunk size falls back to kBackupChunkSize, so the copy loop always moves
    // forward.
    if (m_env.chunkSize <= 0)
        m_env.chunkSize = kBackupChunkSize;
}

quint64 BackupCopier::totalSize(const QList<BackupItem> &items)
{
    quint64 total = 0;
    for (const BackupItem &item : items)
        total += quint64(pmGetFileSize(item.videoPath));
    return total;
}

BackupResult BackupCopier::check() const
{
    const std::optional<FileId> dest = fileId(m_destFolder);
    // A destination that cannot be stat'ed, or that is not a directory, counts as missing.
    if (!dest || !QFileInfo(m_destFolder).isDir())
        return { BackupStatus::FolderMissing, m_destFolder };
    if (m_env.isFolderReadOnly(m_destFolder))
        return { BackupStatus::FolderReadOnly, m_destFolder };
    for (const BackupItem &item : m_items) {
        for (const QString &path : { item.videoPath, item.logPath }) {
            // A source whose folder is the destination, compared by identity, would be copied onto
            // itself. Empty log paths are skipped.
            if (!path.isEmpty() && fileId(folderOf(path)) == dest)
                return { BackupStatus::OwnFolder, m_destFolder };
        }
    }
    // With no library folder set, this test is skipped.
    if (const std::optional<FileId> library = m_libraryFolder.isEmpty() ? std::nullopt : fileId(m_libraryFolder);
        library && isInside(m_destFolder, *library)) {
        return { BackupStatus::InLibrary, m_destFolder };
    }

    // FAT and exFAT sticks do not tell names apart by case.
    QSet<QString> names;
    for (const BackupItem &item : m_items) {
        const QString name = QFileInfo(item.videoPath).fileName();
        // Example: Clip.MP4 and clip.mp4 fold to the same key, so the second is refused as
        // SameName. The result carries that file name, not a path.
        if (names.contains(name.toCaseFolded()))
            return { BackupStatus::SameName, name };
        names.insert(name.toCaseFolded());
    }
    return {};
}

QStringList BackupCopier::existingNames() const
{
    QStringList names;
    for (const BackupItem &item : m_items) {
        const QString name = QFileInfo(item.videoPath).fileName();
        // These are the video names already present in the destination, spelled as in the source.
        if (QFileInfo::exists(m_destFolder + QLatin1Char('/') + name))
            names << name;
    }
    return names;
}

BackupResult BackupCopier::startCopyFileThread()
{
    BackupResult done;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const BackupItem &item = m_items.at(i);
        const QString destVideo = m_destFolder + QLatin1Char('/') + QFileInfo(item.videoPath).fileName();
        // Existence is tested before writing, so a file counts as replaced or copied by how the
        // folder was before this item.
        const bool exists = QFileInfo::exists(destVideo);
        if (exists && m_existing == BackupExisting::Skip) {
            log(QStringLiteral("startCopyFileThread() - %1 exists, skipped").arg(destVideo));
            ++done.skipped;
            continue;
        }
        BackupResult result = writeMediaToPath(item.videoPath, m_destFolder);
        if (!result.ok()) {
            result.copied = done.copied;
            result.replaced = done.replaced;
            result.skipped = done.skipped;
            // Example: with 5 items and a failure at the third, i is 2 and failed is 3, meaning
            // the failing item plus the two not tried.
            result.failed = int(m_items.size() - i);
            return result;
        }
        ++(exists ? done.replaced : done.copied);
        // The log is handled only after its video succeeded. A log problem is only logged and
        // never fails the batch.
        copyLog(item.logPath, destVideo);
    }
    return done;
}

BackupResult BackupCopier::writeMediaToPath(const QString &sourcePath, const QString &destFolderPath)
{
    pmWriteLog(QStringLiteral("sourcePath : %1 destFolderPath:%2").arg(sourcePath, destFolderPath));
    // Cancellation is checked before each file, so a cancel between files touches nothing more.
    if (m_progress->canceled.load())
        return { BackupStatus::Canceled, {} };

    const QString destPath = destFolderPath + QLatin1Char('/') + QFileInfo(sourcePath).fileName();
    const qint64 expected = pmGetFileSize(sourcePath);
    // Example: a 4 GB file needs 4 GB plus kBackupSpaceMargin free. With less, the file is not
    // opened, and the result carries both figures for the message.
    if (const qint64 free = m_env.freeDiskSpace(destFolderPath); expected + kBackupSpaceMargin > free) {
        log(QStringLiteral("writeMediaToPath() - no room for %1").arg(destPath));
        BackupResult result { BackupStatus::NoDiskSpace, destPath };
        result.needed = expected + kBackupSpaceMargin;
        result.free = free;
        return result;
    }

    QFile source(sourcePath);
    // isFile rejects directories and other non-files. Unbuffered mode makes each read go straight
    // to the file.
    if (!QFileInfo(sourcePath).isFile() || !source.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        log(QStringLiteral("writeMediaToPath() - cannot open %1: %2").arg(sourcePath, source.errorString()));
        return { BackupStatus::SaveFailed, destPath };
    }
    const qint64 length = source.size();
    const QDateTime modified = source.fileTime(QFileDevice::FileModificationTime);
    // A negative size or a failed seek to the start means the source cannot be read from its
    // beginning.
    if (length < 0 || !source.seek(0)) {
        log(QStringLiteral("writeMediaToPath() - cannot read the size of %1").arg(sourcePath));
        return { BackupStatus::SaveFailed, destPath };
    }

    // QSaveFile writes to a temporary file and replaces destPath only on commit, so a failed or
    // canceled copy leaves any existing file as it was.
    QSaveFile dest(destPath);
    if (!dest.open(QIODevice::WriteOnly))
        return writeFailure(destPath, destFolderPath, length);

    // The buffer only grows and is reused for every file of the batch.
    if (m_buffer.size() < size_t(m_env.chunkSize))
        m_buffer.resize(size_t(m_env.chunkSize));
    qint64 remaining = length;
    while (remaining > 0) {
        // The last chunk is the remainder. Example: 10 MB with 4 MB chunks copies 4, 4 and then 2
        // MB.
        const qint64 chunk = qMin(m_env.chunkSize, remaining);
        const qint64 before = length - remaining;
        const qint64 copied = m_env.copyChunk(source, dest, m_buffer.data(), chunk);
        if (copied != chunk) {
            dest.cancelWriting();
            // A short chunk is blamed on the source when the read position stopped before this
            // chunk's end. Otherwise the writer failed, and the bytes still unwritten go to the
            // disk-full test in writeFailure.
            if (source.pos() < before + chunk) {
                // The source ended early or failed: a card pulled, a file cut.
                log(QStringLiteral("writeMediaToPath() - %1 ended after %2 of %3 bytes: %4")
                        .arg(sourcePath, QString::number(source.pos()), QString::number(length), source.errorString()));
                return { BackupStatus::SaveFailed, destPath };
            }
            return writeFailure(destPath, destFolderPath, remaining);
        }
        // Progress grows as each chunk completes and is not taken back if the file fails later.
        m_progress->currentSize.fetch_add(quint64(chunk));
        remaining -= chunk;
        // Cancellation is checked after every chunk, so it takes effect within one chunk.
        if (m_progress->canceled.load()) {
            dest.cancelWriting();
            log(QStringLiteral("writeMediaToPath() - canceled, %1 not kept").arg(destPath));
            return { BackupStatus::Canceled, destPath };
        }
    }

    // The time goes on the finished temporary file, which commit() renames
    // over the destination; the library dates recordings by it.
    if (!dest.flush())
        return writeFailure(destPath, destFolderPath, 0);
    // A time that cannot be set is only logged; the copy is kept.
    if (modified.isValid() && !dest.setFileTime(modified, QFileDevice::FileModificationTime))
        log(QStringLiteral("writeMediaToPath() - cannot keep the time of %1").arg(destPath));
    if (!dest.commit())
        return writeFailure(destPath, destFolderPath, 0);
    return {};
}

BackupResult BackupCopier::writeFailure(const QString &destPath, const QString &destFolderPath, qint64 unwritten) const
{
    // Qt does not pass errno on; a disk that filled up leaves less room than
    // the copy still needed, any other write error leaves room to spare.
    const qint64 free = m_env.freeDiskSpace(destFolderPath);
    // Example: with 100 MB still to write, a free figure below 100 MB plus kBackupSpaceMargin
    // reads as a full disk. The flush and commit failures pass 0, so for them only free space
    // below the margin counts as full.
    const bool full = free < unwritten + kBackupSpaceMargin;
    log(QStringLiteral("writeMediaToPath() - writing %1 failed%2")
            .arg(destPath, full ? QStringLiteral(" (disk full)") : QString()));
    BackupResult result { full ? BackupStatus::NoDiskSpace : BackupStatus::SaveFailed, destPath };
    if (full) {
        result.needed = unwritten + kBackupSpaceMargin;
        result.free = free;
    }
    return result;
}

void BackupCopier::copyLog(const QString &logPath, const QString &destVideo)
{
    // The log copy goes beside the copied video under the log's own file name. It is empty when
    // the item has no log.
    const QString target =
        logPath.isEmpty() ? QString() : QFileInfo(destVideo).path() + QLatin1Char('/') + QFileInfo(logPath).fileName();
    // The logs the copy would be read with now, in the destination folder:
    // another drive's track when the camera restarted its numbers. Those
    // the new log does not overwrite go aside.
    const QString folder = QFileInfo(destVideo).path();
    // Asks pmGetGpsLogFile again after each rename, so each log it would pair with the copy, other
    // than the target, moves aside in turn. The loop ends when it finds none, finds the target
    // itself (case ignored), finds one outside the folder or not a file, or a rename fails. With
    // no log of its own, every such log goes aside.
    for (QString older = pmGetGpsLogFile(destVideo);
         !older.isEmpty() && older.compare(target, Qt::CaseInsensitive) != 0; older = pmGetGpsLogFile(destVideo)) {
        const QFileInfo info(older);
        if (info.path() != folder || !info.isFile())
            break;
        // Example: track.log becomes track.old.log. An existing file of that name is removed
        // first, because the rename does not overwrite.
        const QString aside =
            folder + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".old.") + info.suffix();
        QFile::remove(aside);
        if (!QFile::rename(older, aside)) {
            log(QStringLiteral("copyLog() - %1 not moved aside").arg(older));
            break;
        }
        log(QStringLiteral("copyLog() - %1 moved aside as %2").arg(older, aside));
    }
    if (logPath.isEmpty())
        return;

    QFile source(logPath);
    QSaveFile copy(target);
    // The log is read into memory whole, and a write shorter than the source size counts as
    // failure. On any failure only a line is logged, the uncommitted QSaveFile is not committed,
    // and the video copy stays in place.
    if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly)
        || copy.write(source.readAll()) != source.size() || !copy.flush()) {
        log(QStringLiteral("copyLog() - %1 not copied").arg(logPath));
        return;
    }
    // The time is set on the temporary file before commit, as for the video. Its result is not
    // checked.
    copy.setFileTime(QFileInfo(logPath).lastModified(), QFileDevice::FileModificationTime);
    if (!copy.commit())
        log(QStringLiteral("copyLog() - %1 not copied").arg(logPath));
}
