#pragma once
// Shared by the telemetry fuzz targets: the input becomes a file (in memory,
// reached through /proc/self/fd) so that the readers run through their real
// path-based entry points; every list they fill is checked for values a
// display could not use; an empty corpus folder is seeded with files made by
// the test-support writers.

#include "telemetry/GpsList.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

class FuzzInputFile {
public:
    FuzzInputFile()
        : m_fd(memfd_create("velomo-fuzz", 0))
    {
        if (m_fd < 0)
            std::abort();
        m_path = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
    }

    const QString &write(const uint8_t *data, size_t size)
    {
        if (ftruncate(m_fd, 0) != 0 || (size && pwrite(m_fd, data, size, 0) != ssize_t(size)))
            std::abort();
        return m_path;
    }

private:
    int m_fd;
    QString m_path;
};

// Nothing non-finite, no index outside the list.
inline void checkTelemetryList(const GpsList &list)
{
    const int count = list.GetDataCount();
    for (int i = 0; i < count; ++i) {
        const GpsData *d = list.GetGpsData(i);
        for (double v : { double(d->fLatitude), double(d->fLongitude), double(d->fSpeed), double(d->fDirection),
                          double(d->fGSensorX), double(d->fGSensorY), double(d->fGSensorZ), d->dAltitude })
            if (!std::isfinite(v))
                __builtin_trap();
    }
    if (!std::isfinite(list.GetMaxGValue()) || !std::isfinite(list.GetMinGValue()) || list.GetMaxGValue() < 0
        || list.GetMinGValue() > 0 || list.GetMaxGIndex() < -1 || list.GetMaxGIndex() >= std::max(count, 1)
        || list.GetMinGIndex() < -1 || list.GetMinGIndex() >= std::max(count, 1) || count > 200000)
        __builtin_trap();
}

// Every field of every sample, the extrema and the flags are equal.
inline bool sameTelemetry(const GpsList &a, const GpsList &b)
{
    if (a.GetDataCount() != b.GetDataCount() || a.GetMaxGValue() != b.GetMaxGValue()
        || a.GetMinGValue() != b.GetMinGValue() || a.GetMaxGIndex() != b.GetMaxGIndex()
        || a.GetMinGIndex() != b.GetMinGIndex() || a.IsGPSReady() != b.IsGPSReady()
        || a.IsGSensorReady() != b.IsGSensorReady())
        return false;
    for (int i = 0; i < a.GetDataCount(); ++i) {
        const GpsData *x = a.GetGpsData(i), *y = b.GetGpsData(i);
        if (x->fLatitude != y->fLatitude || x->fLongitude != y->fLongitude || x->fSpeed != y->fSpeed
            || x->fDirection != y->fDirection || x->dAltitude != y->dAltitude || x->nSensorX != y->nSensorX
            || x->nSensorY != y->nSensorY || x->nSensorZ != y->nSensorZ || x->fGSensorX != y->fGSensorX
            || x->fGSensorY != y->fGSensorY || x->fGSensorZ != y->fGSensorZ)
            return false;
    }
    return true;
}

// Writes `seeds` into the first corpus folder named on the command line when
// that folder is empty.
inline void seedCorpus(int argc, char **argv, const QList<QByteArray> &seeds)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-')
            continue;
        QDir dir(QString::fromLocal8Bit(argv[i]));
        if (!dir.exists() || !dir.isEmpty())
            return;
        for (qsizetype k = 0; k < seeds.size(); ++k) {
            QFile f(dir.filePath(QStringLiteral("seed-%1").arg(k)));
            if (f.open(QIODevice::WriteOnly))
                f.write(seeds[k]);
        }
        return;
    }
}
