#include "RecordingLibrary.h"

#include "ContainerFile.h"
#include "pmContainerCheck.h"
#include "pmFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace {

struct FolderEntry {
    QByteArray name;
    unsigned char type;
};

QString absolutePath(const QString &path)
{
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

} // namespace

RecordingLibrary::RecordingLibrary(QObject *parent)
    : QObject(parent)
{
}

void RecordingLibrary::searchFolder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    const qsizetype before = mVideoLib.size();
    VisitedFolders visited;
    xSearchFolder(QFile::encodeName(absolutePath(folder)), visited);
    if (mVideoLib.size() != before)
        Q_EMIT videoLibChanged();
}

void RecordingLibrary::xSearchFolder(const QByteArray &folder, VisitedFolders &visited)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    struct stat status;
    if (::fstat(::dirfd(dir), &status) != 0 || !visited.insert({ status.st_dev, status.st_ino }).second) {
        ::closedir(dir);
        return;
    }
    std::vector<FolderEntry> entries;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.') // hidden entries, "." and ".."
            entries.push_back({ QByteArray(entry->d_name), entry->d_type });
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry &a, const FolderEntry &b) { return a.name < b.name; });

    const QByteArray prefix = folder.endsWith('/') ? folder : folder + '/';
    for (const FolderEntry &entry : entries) {
        const QByteArray path = prefix + entry.name;
        bool isFolder = entry.type == DT_DIR;
        if (entry.type != DT_DIR && entry.type != DT_REG) {
            // Links and file systems that do not report the type: ask, and
            // skip what no longer exists.
            struct stat target;
            if (::stat(path.constData(), &target) != 0)
                continue;
            isFolder = S_ISDIR(target.st_mode);
        }
        if (isFolder)
            xSearchFolder(path, visited);
        else
            xAddVideoFile(QFile::decodeName(path));
    }
}

bool RecordingLibrary::addVideoFile(const QString &path)
{
    const bool added = xAddVideoFile(absolutePath(path));
    if (added)
        Q_EMIT videoLibChanged();
    return added;
}

bool RecordingLibrary::xAddVideoFile(const QString &path)
{
    const int type = pmGetVideoType(path);
    if (type == VideoTypeOther)
        return false;
    // The file is opened once: its check and its date come from the same file
    // even if it is replaced meanwhile, and a file that vanished is skipped.
    ContainerFile file(path);
    const bool ready = type == VideoTypeAvi ? pmIsAviCodecReady(file) : pmIsMovCodecReady(file);
    if (!ready)
        return false;
    mVideoLib.append(AMediaFile::mediaFileWithURLDate(QUrl::fromLocalFile(path), file.modificationDate()));
    return true;
}

void RecordingLibrary::insertMediaToVideoLib(const AMediaFile &media, int index)
{
    mVideoLib.insert(std::clamp<qsizetype>(index, 0, mVideoLib.size()), media);
    Q_EMIT videoLibChanged();
}

void RecordingLibrary::clearVideoLibrary()
{
    if (mVideoLib.isEmpty())
        return;
    mVideoLib.clear();
    Q_EMIT videoLibChanged();
}

void RecordingLibrary::setVideoLib(const QList<AMediaFile> &files)
{
    mVideoLib = files;
    Q_EMIT videoLibChanged();
}

QList<AMediaFile> RecordingLibrary::sortByFileDate() const
{
    QList<AMediaFile> sorted = mVideoLib;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const AMediaFile &a, const AMediaFile &b) { return a.fileDate() < b.fileDate(); });
    return sorted;
}
