/*
 * Builds and edits a list of playable recordings. searchFolder opens the root folder and hands the
 * descriptor to xSearchFolder. xSearchFolder lists each folder's non-hidden entries, sorts them by
 * name bytes, recurses into subfolders through openat and passes other entries to xAddVideoFile.
 * One set of (device, inode) pairs is shared by a whole scan and stops folders from being entered
 * twice. xAddVideoFile filters by extension, runs the AVI or MOV check on one open ContainerFile,
 * then either appends an AMediaFile dated by that file's modification time or counts the file in
 * m_skipped.
 */
#include "RecordingLibrary.h"

#include "Utility/pmLog.h"
#include "Utility/pmText.h"
#include "container/ContainerFile.h"
#include "pmContainerCheck.h"
#include "pmFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Name and d_type are copied out of each dirent, so the entries outlive the next readdir call and
// can be sorted.
struct FolderEntry {
    QByteArray name;
    unsigned char type;
};

QString absolutePath(const QString &path)
{
    // An empty path is returned as it is and never goes through QFileInfo.
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

} // namespace

QString pmSkippedRecordingsText(const SkippedRecordings &skipped)
{
    // The localized format takes three arguments in this order: total, damaged, unsupported. For 2
    // damaged and 1 unsupported it gets 3, 2, 1.
    return pmLoadString(QStringLiteral("IDS_SKIPPED_VIDEO_FILES"))
        .arg(skipped.total())
        .arg(skipped.damaged)
        .arg(skipped.unsupported);
}

RecordingLibrary::RecordingLibrary(QObject *parent)
    : QObject(parent)
{
}

void RecordingLibrary::searchFolder(const QString &folder)
{
    // The counts are reset on every call, even for an empty folder, so they describe only the
    // latest scan; m_visitedFolders is not reset and keeps growing across scans.
    m_skipped = {};
    if (folder.isEmpty())
        return;
    // The signal depends on the size change, so a scan that adds nothing emits nothing.
    const qsizetype before = mVideoLib.size();
    const QByteArray path = QFile::encodeName(absolutePath(folder));
    VisitedFolders visited;
    // When open fails, xSearchFolder receives a negative descriptor and returns at once. The
    // visited set lives only for this call.
    xSearchFolder(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), path, visited);
    if (mVideoLib.size() != before)
        Q_EMIT videoLibChanged();
}

void RecordingLibrary::xSearchFolder(int folderFd, const QByteArray &folder, VisitedFolders &visited)
{
    if (folderFd < 0)
        return;
    DIR *dir = ::fdopendir(folderFd);
    // fdopendir takes over the descriptor only on success, so on failure it must still be closed
    // here.
    if (!dir) {
        ::close(folderFd);
        return;
    }
    struct stat status;
    // fstat on the open descriptor identifies the folder actually opened. insert reports false for
    // a pair already seen, such as a link back to an ancestor, which ends that branch. closedir
    // also closes folderFd.
    if (::fstat(folderFd, &status) != 0 || !visited.insert({ status.st_dev, status.st_ino }).second) {
        ::closedir(dir);
        return;
    }
    // The folder is recorded only after the revisit test, so it is listed once per scan.
    m_visitedFolders << QFile::decodeName(folder);
    std::vector<FolderEntry> entries;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.') // hidden entries, "." and ".."
            entries.push_back({ QByteArray(entry->d_name), entry->d_type });
    }
    // QByteArray comparison is bytewise, so "B.mp4" sorts before "a.mp4"; the order readdir
    // returns is never relied on.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry &a, const FolderEntry &b) { return a.name < b.name; });

    // Without this test the root folder "/" would produce "//name".
    const QByteArray prefix = folder.endsWith('/') ? folder : folder + '/';
    for (const FolderEntry &entry : entries) {
        const char *name = entry.name.constData();
        bool isFolder = entry.type == DT_DIR;
        if (entry.type != DT_DIR && entry.type != DT_REG) {
            // Links and file systems that do not report the type: ask, and
            // skip what no longer exists.
            struct stat target;
            // The flags argument is 0, so links are followed: a link to a folder is recursed into
            // (the visited set stops loops) and a dangling link fails and is skipped.
            if (::fstatat(folderFd, name, &target, 0) != 0)
                continue;
            isFolder = S_ISDIR(target.st_mode);
        }
        if (isFolder)
            xSearchFolder(::openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC), prefix + entry.name, visited);
        else
            xAddVideoFile(folderFd, name, QFile::decodeName(prefix + entry.name));
    }
    ::closedir(dir);
}

bool RecordingLibrary::addVideoFile(const QString &path)
{
    const QString absolute = absolutePath(path);
    // AT_FDCWD together with an absolute name makes the lookup use the full path. The signal is
    // emitted only for an added file.
    const bool added = xAddVideoFile(AT_FDCWD, QFile::encodeName(absolute).constData(), absolute);
    if (added)
        Q_EMIT videoLibChanged();
    return added;
}

bool RecordingLibrary::xAddVideoFile(int folderFd, const char *name, const QString &path)
{
    const int type = pmGetVideoType(path);
    // Files without a video extension are neither opened nor counted as skipped.
    if (type == VideoTypeOther)
        return false;
    // The file is opened once: its check and its date come from the same file
    // even if it is replaced meanwhile, and a file that vanished is skipped.
    ContainerFile file(folderFd, name, path);
    // Both VideoTypeMov and VideoTypeMp4 take the MOV check.
    const ContainerCheck check = type == VideoTypeAvi ? pmCheckAviContainer(file) : pmCheckMovContainer(file);
    if (!check.ready()) {
        const bool damaged = check.verdict == ContainerVerdict::Damaged;
        // A verdict other than Damaged (that is, Unsupported) goes to the unsupported count.
        ++(damaged ? m_skipped.damaged : m_skipped.unsupported);
        pmWriteLog(QStringLiteral("RecordingLibrary - left out %1 - %2: %3")
                       .arg(path, damaged ? QStringLiteral("damaged") : QStringLiteral("unsupported"), check.reason));
        return false;
    }
    mVideoLib.append(AMediaFile::mediaFileWithURLDate(
        QUrl::fromLocalFile(path),
        pmDateTimeFromFileTime(file.modificationTime().tv_sec, file.modificationTime().tv_nsec)));
    return true;
}

void RecordingLibrary::insertMediaToVideoLib(const AMediaFile &media, int index)
{
    // Clamping makes -1 insert at the front; with 3 entries, index 10 becomes 3 and appends.
    mVideoLib.insert(std::clamp<qsizetype>(index, 0, mVideoLib.size()), media);
    Q_EMIT videoLibChanged();
}

void RecordingLibrary::clearVideoLibrary()
{
    // Clearing an empty library emits no signal.
    if (mVideoLib.isEmpty())
        return;
    mVideoLib.clear();
    Q_EMIT videoLibChanged();
}

void RecordingLibrary::setVideoLib(const QList<AMediaFile> &files)
{
    // The signal is emitted even when the new list equals the old one.
    mVideoLib = files;
    Q_EMIT videoLibChanged();
}

QList<AMediaFile> RecordingLibrary::sortByFileDate() const
{
    QList<AMediaFile> sorted = mVideoLib;
    // The library itself is left unchanged; stable_sort keeps entries with equal dates in library
    // order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const AMediaFile &a, const AMediaFile &b) { return a.fileDate() < b.fileDate(); });
    return sorted;
}
