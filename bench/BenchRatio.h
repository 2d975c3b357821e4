#pragma once
// The one summary line format of every benchmark program.

#include <cstdio>

inline void reportRatio(const char *name, double measured, const char *op, double bound)
{
    std::printf("ratio %s %.4g target %s %g\n", name, measured, op, bound);
    std::fflush(stdout);
}
