#pragma once
// Read-only access to a video file for the container readers. The file is
// opened without blocking (a named pipe never stalls a scan), its status is
// taken once, and small reads by offset are served from one block so that a
// whole box walk costs one or two system reads. Nothing is ever read past
// the size the file had when it was opened.

#include <QByteArray>
#include <QString>
#include <ctime>

// Totals of the system reads made by every ContainerFile of the process.
struct ContainerReadStats {
    quint64 reads = 0;
    quint64 bytes = 0;
};
ContainerReadStats pmContainerReadStats();

class ContainerFile {
public:
    explicit ContainerFile(const QString &path);
    // Opens `name` in the open folder `folderFd`; `path` is the file's full
    // path, for messages.
    ContainerFile(int folderFd, const char *name, const QString &path);
    ~ContainerFile();
    ContainerFile(const ContainerFile &) = delete;
    ContainerFile &operator=(const ContainerFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    const QString &path() const { return m_path; }
    // Size and modification time as they were when the file was opened.
    qint64 size() const { return m_size; }
    timespec modificationTime() const { return m_modified; }

    // Copies `length` bytes (at most kBlockSize) found at `offset` into
    // `out`; false when the file cannot be read there in full.
    bool readAt(qint64 offset, char *out, int length);
    // The `length` bytes at `offset`, read in one piece past the block;
    // empty when they do not all lie inside the file or cannot be read.
    QByteArray readRange(qint64 offset, qint64 length);

    static constexpr int kBlockSize = 4096;

private:
    void xOpen(int folderFd, const char *name);

    QString m_path;
    int m_fd = -1;
    qint64 m_size = 0;
    timespec m_modified {};
    qint64 m_blockStart = 0;
    qint64 m_blockLength = 0;
    char m_block[kBlockSize];
};
