/*
 * Reads byte ranges of a container through one open descriptor, keeping the last block read so
 * that a later read inside it needs no system call. The descriptor, size and modification time
 * come from one openat and fstat, and the destructor closes the descriptor. Process-wide atomic
 * counters record each pread and the bytes it returned.
 */
#include "ContainerFile.h"

#include "pmFile.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
std::atomic<quint64> g_reads { 0 };
std::atomic<quint64> g_bytes { 0 };
} // namespace

ContainerReadStats pmContainerReadStats()
{
    // The two relaxed loads are separate, so the pair may not come from the same moment while
    // other threads are reading.
    return { g_reads.load(std::memory_order_relaxed), g_bytes.load(std::memory_order_relaxed) };
}

ContainerFile::ContainerFile(const QString &path)
    : m_path(path)
{
    // An empty path leaves the descriptor unopened, so isOpen is false.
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
    m_fd = ::openat(folderFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return;
    struct stat status;
    // When fstat fails, the descriptor is closed and reset to -1, so the file counts as not open.
    if (::fstat(m_fd, &status) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_size = status.st_size;
    m_modifiedSeconds = status.st_mtim.tv_sec;
    m_modifiedNanoseconds = status.st_mtim.tv_nsec;
}

ContainerFile::~ContainerFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QDateTime ContainerFile::modificationDate() const
{
    return isOpen() ? pmDateTimeFromFileTime(m_modifiedSeconds, m_modifiedNanoseconds) : QDateTime();
}

bool ContainerFile::readAt(qint64 offset, char *out, int length)
{
    // A length above kBlockSize is refused, because the block buffer must hold the whole range.
    if (!isOpen() || offset < 0 || length < 0 || length > kBlockSize)
        return false;
    // A hit needs the whole range inside the cached block; a partial overlap is read again.
    const bool cached = offset >= m_blockStart && offset + length <= m_blockStart + m_blockLength;
    if (!cached) {
        // Read up to the end of the memory page that holds the bytes asked
        // for: the page cache serves it in one piece.
        constexpr qint64 kPage = 4096;
        // Example: offset 5000 and length 20 give a pageEnd of 8192, so 3192 bytes are asked for,
        // clamped between the length and kBlockSize.
        const qint64 pageEnd = (offset + length + kPage - 1) / kPage * kPage;
        const size_t wanted = size_t(std::clamp<qint64>(pageEnd - offset, length, kBlockSize));
        ssize_t got;
        do {
            got = ::pread(m_fd, m_block, wanted, offset);
        } while (got < 0 && errno == EINTR);
        g_reads.fetch_add(1, std::memory_order_relaxed);
        m_blockStart = offset;
        // An error or end of file leaves an empty block, so the cache holds nothing. A read
        // shorter than length returns false, but the bytes it got stay cached.
        m_blockLength = got > 0 ? got : 0;
        g_bytes.fetch_add(quint64(m_blockLength), std::memory_order_relaxed);
        if (m_blockLength < length)
            return false;
    }
    std::memcpy(out, m_block + (offset - m_blockStart), size_t(length));
    return true;
}
