#include "output/BackupProgress.h"

#include <algorithm>
#include <cmath>

namespace {

// Done fraction in 0..1, in floating point so that batches of many
// gigabytes and batches of a few bytes both come out right.
double doneFraction(quint64 current, quint64 total)
{
    if (total == 0)
        return 0.0;
    return std::clamp(double(current) / double(total), 0.0, 1.0);
}

} // namespace

int pmBackupPercent(quint64 current, quint64 total)
{
    return int(doneFraction(current, total) * 100.0);
}

int pmProgressBarValue(quint64 current, quint64 total)
{
    return int(std::lround(doneFraction(current, total) * kProgressBarRange));
}
