#pragma once
// NMEA text in a top-level "free" box: its child "gps " holds lines, each
// prefixed by a bracketed millisecond time code ("[1234567890]$GPRMC,..."),
// padded with NUL bytes. A fix lies (its time code - the first time code) /
// 1000 s from the start of the video. GPS only: the "3gf " accelerometer
// records beside it have no documented unit and are left unread.

#include "telemetry/EmbeddedTelemetry.h"

class ContainerFile;

EmbeddedTelemetry pmReadNmeaBox(ContainerFile &file);
