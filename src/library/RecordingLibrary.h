#pragma once
// The recording library: every playable recording found below one folder,
// in the order the scan discovered them. All changes go through this class,
// which announces each with videoLibChanged().

#include "AMediaFile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <set>
#include <sys/types.h>
#include <utility>

// The candidates (video files by their extension) a scan left out.
struct SkippedRecordings {
    int damaged = 0;     // cut short, no index, cannot be read
    int unsupported = 0; // another container or codec
    int total() const { return damaged + unsupported; }
};

// "N video files could not be read: X damaged, Y unsupported", in the
// current language.
QString pmSkippedRecordingsText(const SkippedRecordings &skipped);

class RecordingLibrary : public QObject {
    Q_OBJECT

public:
    explicit RecordingLibrary(QObject *parent = nullptr);

    // Adds every playable recording below `folder`, depth first, each
    // folder's entries in byte order of their names. Hidden entries are
    // skipped; a folder that cannot be listed, or that was already visited
    // in this scan (a link back up the tree), contributes nothing. Each
    // candidate left out gets a log line with its reason and is counted in
    // skippedRecordings() (counted afresh by each call).
    void searchFolder(const QString &folder);
    const SkippedRecordings &skippedRecordings() const { return m_skipped; }

    // Appends the file when its container check passes; returns whether it
    // was added. Its date is the file's modification time.
    bool addVideoFile(const QString &path);

    // Inserts at `index`, clamped to the library's bounds.
    void insertMediaToVideoLib(const AMediaFile &media, int index);
    void clearVideoLibrary();
    void setVideoLib(const QList<AMediaFile> &files);
    const QList<AMediaFile> &videoLib() const { return mVideoLib; }
    // Every folder the scans listed, the scanned folders included, in the
    // order they were entered.
    const QStringList &visitedFolders() const { return m_visitedFolders; }

    // A new list of the recordings by ascending file date; recordings of the
    // same date keep their library order.
    QList<AMediaFile> sortByFileDate() const;

Q_SIGNALS:
    // Emitted once after each operation that changed the library.
    void videoLibChanged();

private:
    using VisitedFolders = std::set<std::pair<dev_t, ino_t>>;

    // Scans the folder open as `folderFd` (taken over and closed), whose
    // path is `folder`.
    void xSearchFolder(int folderFd, const QByteArray &folder, VisitedFolders &visited);
    // Checks and appends the file `name` of the open folder `folderFd`
    // (AT_FDCWD for a path).
    bool xAddVideoFile(int folderFd, const char *name, const QString &path);

    QList<AMediaFile> mVideoLib;
    QStringList m_visitedFolders;
    SkippedRecordings m_skipped;
};
