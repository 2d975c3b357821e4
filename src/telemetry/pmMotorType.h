#pragma once
// The motor type of a recording, for the G-sensor graph: 0 no recording,
// 1 ordinary, 2 for names "BN", "BE" or "BP" (either case) followed by four
// digits.

#include <QString>

int pmGetMotorType(const QString &videoPath);
