#pragma once
// NMEA text embedded in video files, read through the log parser's own
// sentence rules (speed conversion, GGA altitude), with the multi-constellation
// talker "$GN" read like "$GP". Adds the first valid RMC fix of `text`, with
// the RMC date and time as its UTC time, to `out` at `timeMs`; false when the
// text holds no valid RMC.

#include "telemetry/EmbeddedTelemetry.h"

#include <QByteArray>

bool pmReadEmbeddedNmeaFix(const QByteArray &text, qint64 timeMs, EmbeddedTelemetry &out);
