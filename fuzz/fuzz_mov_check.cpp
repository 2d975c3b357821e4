// pmIsMovCodecReady on arbitrary bytes. The input is padded with zeros past
// the size below which files are rejected unread, so that every input
// reaches the atom walk; the check reads a real file, kept in memory.

#include "library/pmContainerCheck.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

int memoryFile()
{
    static const int fd = ::memfd_create("fuzz_mov_check", MFD_CLOEXEC);
    if (fd < 0)
        std::abort();
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int fd = memoryFile();
    const size_t fileSize = size > size_t(kMovMinimumSize) ? size : size_t(kMovMinimumSize) + 1;
    if (::ftruncate(fd, 0) != 0 || ::ftruncate(fd, off_t(fileSize)) != 0
        || ::pwrite(fd, data, size, 0) != ssize_t(size))
        std::abort();
    static const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
    pmIsMovCodecReady(path);
    return 0;
}
