/*
 * Opens one file read-only, takes its size and modification time once, and serves reads by offset
 * in two ways: readAt copies small pieces out of a single cached block, refilled only when a
 * request falls outside it, while readRange reads a longer span straight into a new buffer. System
 * reads made here add to process-wide counters that pmContainerReadStats reports. Both read paths
 * refuse to work on a file whose open or fstat failed.
 */
#include "container/ContainerFile.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Atomic so that files read on different threads can add to the same totals; relaxed order is
// enough because only the sums are ever read.
std::atomic<quint64> g_reads { 0 };
std::atomic<quint64> g_bytes { 0 };
} // namespace

ContainerReadStats pmContainerReadStats()
{
    return { g_reads.load(std::memory_order_relaxed), g_bytes.load(std::memory_order_relaxed) };
}

ContainerFile::ContainerFile(const QString &path)
    : m_path(path)
{
    // An empty path leaves m_fd at -1, so isOpen is false and every read fails.
    if (!path.isEmpty())
        xOpen(AT_FDCWD, QFile::encodeName(path).constData());
}

ContainerFile::ContainerFile(int folderFd, const char *name, const QString &path)
    : m_path(path)
{
    xOpen(folderFd, name);
}

void ContainerFile::xOpen(int folderFd, const char *name)
{
    // O_NONBLOCK keeps the open of a named pipe from waiting for a writer; with AT_FDCWD a
    // relative name resolves against the current folder.
    m_fd = ::openat(folderFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return;
    struct stat status;
    // A file whose status cannot be taken is closed again, so an open file always has a known
    // size.
    if (::fstat(m_fd, &status) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_size = status.st_size;
    m_modified = status.st_mtim;
}

ContainerFile::~ContainerFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ContainerFile::readAt(qint64 offset, char *out, int length)
{
    if (!isOpen() || offset < 0 || length < 0 || length > kBlockSize)
        return false;
    // A hit needs the whole range inside the last block read; a failed refill leaves m_blockLength
    // at 0, so nothing stale is served.
    const bool cached = offset >= m_blockStart && offset + length <= m_blockStart + m_blockLength;
    if (!cached) {
        // Read up to the end of the memory page that holds the bytes asked
        // for: the page cache serves it in one piece.
        constexpr qint64 kPage = 4096;
        // The read starts at `offset`, not at the page start. Example: offset 4000, length 8 gives
        // pageEnd 8192 and wanted 4096 (clamped); offset 100, length 8 gives pageEnd 4096 and
        // wanted 3996.
        const qint64 pageEnd = (offset + length + kPage - 1) / kPage * kPage;
        const size_t wanted = size_t(std::clamp<qint64>(pageEnd - offset, length, kBlockSize));
        ssize_t got;
        do {
            got = ::pread(m_fd, m_block, wanted, offset);
        } while (got < 0 && errno == EINTR);
        g_reads.fetch_add(1, std::memory_order_relaxed);
        m_blockStart = offset;
        m_blockLength = got > 0 ? got : 0;
        g_bytes.fetch_add(quint64(m_blockLength), std::memory_order_relaxed);
        // Near the end of the file pread returns fewer bytes; the block keeps what arrived but the
        // call fails.
        if (m_blockLength < length)
            return false;
    }
    std::memcpy(out, m_block + (offset - m_blockStart), size_t(length));
    return true;
}

QByteArray ContainerFile::readRange(qint64 offset, qint64 length)
{
    // The size test is written as a subtraction so offset + length cannot overflow; it uses the
    // size taken at open.
    if (!isOpen() || offset < 0 || length <= 0 || length > m_size - offset)
        return {};
    QByteArray data(length, Qt::Uninitialized);
    qint64 done = 0;
    while (done < length) {
        const ssize_t got = ::pread(m_fd, data.data() + done, size_t(length - done), offset + done);
        if (got < 0 && errno == EINTR)
            continue;
        g_reads.fetch_add(1, std::memory_order_relaxed);
        // A zero return means the file ended early, so the partial buffer is dropped rather than
        // returned.
        if (got <= 0)
            return {};
        g_bytes.fetch_add(quint64(got), std::memory_order_relaxed);
        done += got;
    }
    return data;
}
