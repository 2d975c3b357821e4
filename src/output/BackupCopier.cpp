#include "output/BackupCopier.h"

#include "Utility/pmLog.h"
#include "Utility/pmText.h"

#include <QFile>
#include <QFileInfo>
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
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

void log(const QString &line)
{
    pmWriteLog(QStringLiteral("BackupCopier::") + line);
}

} // namespace

QString pmBackupErrorText(const BackupResult &result)
{
    switch (result.status) {
    case BackupStatus::Ok:
    case BackupStatus::Canceled:
        return {};
    case BackupStatus::NoDiskSpace:
        return pmLoadString(QStringLiteral("IDS_ERR_NO_DISK_SPACE"));
    case BackupStatus::SaveFailed:
        return pmLoadString(QStringLiteral("IDS_ERR_SAVE_FAILED")).arg(result.path);
    case BackupStatus::FolderReadOnly:
        return pmLoadString(QStringLiteral("IDS_ERR_FOLDER_READ_ONLY"));
    case BackupStatus::OwnFolder:
        return pmLoadString(QStringLiteral("IDS_ERR_BACKUP_FOLDER")).arg(result.path);
    case BackupStatus::SameName:
        return pmLoadString(QStringLiteral("IDS_ERR_BACKUP_SAME_NAME")).arg(result.path);
    }
    return {};
}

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
    if (!dest || m_env.isFolderReadOnly(m_destFolder))
        return {BackupStatus::FolderReadOnly, m_destFolder};

    QSet<QString> names;
    for (const BackupItem &item : m_items) {
        for (const QString &path : {item.videoPath, item.logPath}) {
            if (!path.isEmpty() && fileId(folderOf(path)) == dest)
                return {BackupStatus::OwnFolder, m_destFolder};
        }
        const QString name = QFileInfo(item.videoPath).fileName();
        if (names.contains(name))
            return {BackupStatus::SameName, name};
        names.insert(name);
    }
    return {};
}

BackupResult BackupCopier::startCopyFileThread()
{
    for (const BackupItem &item : std::as_const(m_items)) {
        const BackupResult result = writeMediaToPath(item.videoPath, m_destFolder);
        if (!result.ok())
            return result;
        if (!item.logPath.isEmpty())
            copyLog(item.logPath, m_destFolder);
    }
    return {};
}

BackupResult BackupCopier::writeMediaToPath(const QString &sourcePath, const QString &destFolderPath)
{
    pmWriteLog(QStringLiteral("sourcePath : %1 destFolderPath:%2").arg(sourcePath, destFolderPath));
    if (m_progress->canceled.load())
        return {BackupStatus::Canceled, {}};

    const QString destPath = destFolderPath + QLatin1Char('/') + QFileInfo(sourcePath).fileName();
    const qint64 expected = pmGetFileSize(sourcePath);
    if (expected + kBackupSpaceMargin > m_env.freeDiskSpace(destFolderPath)) {
        log(QStringLiteral("writeMediaToPath() - no room for %1").arg(destPath));
        return {BackupStatus::NoDiskSpace, destPath};
    }

    QFile source(sourcePath);
    if (!QFileInfo(sourcePath).isFile() || !source.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        log(QStringLiteral("writeMediaToPath() - cannot open %1: %2").arg(sourcePath, source.errorString()));
        return {BackupStatus::SaveFailed, destPath};
    }
    const qint64 length = source.size();
    const QDateTime modified = source.fileTime(QFileDevice::FileModificationTime);
    if (length < 0 || !source.seek(0)) {
        log(QStringLiteral("writeMediaToPath() - cannot read the size of %1").arg(sourcePath));
        return {BackupStatus::SaveFailed, destPath};
    }

    QSaveFile dest(destPath);
    if (!dest.open(QIODevice::WriteOnly))
        return writeFailure(destPath, destFolderPath, length);

    if (m_buffer.size() < size_t(m_env.chunkSize))
        m_buffer.resize(size_t(m_env.chunkSize));
    qint64 remaining = length;
    while (remaining > 0) {
        const qint64 chunk = qMin(m_env.chunkSize, remaining);
        const qint64 before = length - remaining;
        const qint64 copied = m_env.copyChunk(source, dest, m_buffer.data(), chunk);
        if (copied != chunk) {
            dest.cancelWriting();
            if (source.pos() < before + chunk) {
                // The source ended early or failed: a card pulled, a file cut.
                log(QStringLiteral("writeMediaToPath() - %1 ended after %2 of %3 bytes: %4")
                        .arg(sourcePath, QString::number(source.pos()), QString::number(length),
                             source.errorString()));
                return {BackupStatus::SaveFailed, destPath};
            }
            return writeFailure(destPath, destFolderPath, remaining);
        }
        m_progress->currentSize.fetch_add(quint64(chunk));
        remaining -= chunk;
        if (m_progress->canceled.load()) {
            dest.cancelWriting();
            log(QStringLiteral("writeMediaToPath() - canceled, %1 not kept").arg(destPath));
            return {BackupStatus::Canceled, destPath};
        }
    }

    // The time goes on the finished temporary file, which commit() renames
    // over the destination; the library dates recordings by it.
    if (!dest.flush())
        return writeFailure(destPath, destFolderPath, 0);
    if (modified.isValid() && !dest.setFileTime(modified, QFileDevice::FileModificationTime))
        log(QStringLiteral("writeMediaToPath() - cannot keep the time of %1").arg(destPath));
    if (!dest.commit())
        return writeFailure(destPath, destFolderPath, 0);
    return {};
}

BackupResult BackupCopier::writeFailure(const QString &destPath, const QString &destFolderPath,
                                        qint64 unwritten) const
{
    // Qt does not pass errno on; a disk that filled up leaves less room than
    // the copy still needed, any other write error leaves room to spare.
    const bool full = m_env.freeDiskSpace(destFolderPath) < unwritten + kBackupSpaceMargin;
    log(QStringLiteral("writeMediaToPath() - writing %1 failed%2")
            .arg(destPath, full ? QStringLiteral(" (disk full)") : QString()));
    return {full ? BackupStatus::NoDiskSpace : BackupStatus::SaveFailed, destPath};
}

void BackupCopier::copyLog(const QString &logPath, const QString &destFolderPath)
{
    // A log already in the destination stays as it is.
    const QString target = destFolderPath + QLatin1Char('/') + QFileInfo(logPath).fileName();
    if (!QFile::copy(logPath, target)) {
        log(QStringLiteral("copyLog() - %1 not copied").arg(logPath));
        return;
    }
    QFile copy(target);
    if (copy.open(QIODevice::ReadWrite))
        copy.setFileTime(QFileInfo(logPath).lastModified(), QFileDevice::FileModificationTime);
}
