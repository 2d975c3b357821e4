/*
 * Wraps a read-only POSIX file descriptor. open() stores the errno of any failure in m_error; on
 * success it keeps the descriptor and the size from fstat. read() and seek() then use that
 * descriptor until the destructor closes it.
 */
#include "telemetry/TelemetryFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TelemetryFile::~TelemetryFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool TelemetryFile::open(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty()) {
        m_error = ENOENT;
        return false;
    }
    int fd;
    // Retries the open while a signal interrupts it.
    do {
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        m_error = errno;
        return false;
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        // st is zero-filled, so when fstat itself fails S_ISDIR is false and fstat's errno is
        // kept.
        m_error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_size = S_ISREG(st.st_mode) ? qint64(st.st_size) : 0;
    return true;
}

qint64 TelemetryFile::read(char *buffer, qint64 max)
{
    if (m_fd < 0 || max <= 0)
        return 0;
    ssize_t n;
    do {
        n = ::read(m_fd, buffer, size_t(max));
    } while (n < 0 && errno == EINTR);
    return n > 0 ? qint64(n) : 0;
}

bool TelemetryFile::seek(qint64 position)
{
    if (m_fd < 0 || position < 0 || position > m_size)
        return false;
    return ::lseek(m_fd, off_t(position), SEEK_SET) == off_t(position);
}
