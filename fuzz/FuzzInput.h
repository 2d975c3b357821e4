#pragma once
// Shared by the container-check fuzz targets: each input becomes a real
// file (in memory), and the corpus starts from layouts made by the test
// writers, so the fuzzer begins inside the structures it mutates.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

using FuzzSeeds = QList<QPair<QString, QByteArray>>;

// Writes `data`, padded with zeros to at least `minimumSize` bytes, to the
// target's memory file and returns a path that opens it.
inline QString fuzzInputFile(const uint8_t *data, size_t size, size_t minimumSize = 0)
{
    static const int fd = ::memfd_create("fuzz_input", MFD_CLOEXEC);
    static const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
    const size_t fileSize = size > minimumSize ? size : minimumSize;
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::ftruncate(fd, off_t(fileSize)) != 0
        || ::pwrite(fd, data, size, 0) != ssize_t(size))
        std::abort();
    return path;
}

// Adds the seeds that are missing to the first corpus folder of the command
// line (its first argument that is not an option).
inline void fuzzWriteSeeds(int argc, char **argv, const FuzzSeeds &seeds)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-')
            continue;
        const QDir corpus(QString::fromLocal8Bit(argv[i]));
        if (!corpus.exists())
            return;
        for (const auto &[name, data] : seeds) {
            QFile file(corpus.filePath("seed-" + name));
            if (!file.exists() && file.open(QIODevice::WriteOnly))
                file.write(data);
        }
        return;
    }
}
