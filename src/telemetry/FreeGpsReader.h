#pragma once
// "freeGPS " blocks of consumer dash cameras: a "gps " index inside "moov"
// (offset and size of each block, one block per second in index order), or,
// without an index, the blocks found by their signature in the first 64 MiB
// of the file at offsets that are multiples of 32 KiB. Three block layouts
// are read: binary float32 (status at one of offsets 40, 72, 88), binary
// float64, and NMEA text. A block whose status is not "A" gives no fix; a
// block of any other layout gives nothing and is counted in the fault.

#include "telemetry/EmbeddedTelemetry.h"

class ContainerFile;

EmbeddedTelemetry pmReadFreeGps(ContainerFile &file);

// The fix and acceleration of one block (`block` starts at its size field),
// placed at `timeMs`; false when the layout is not one of the three.
bool pmParseFreeGpsBlock(const QByteArray &block, qint64 timeMs, EmbeddedTelemetry &out);
