#pragma once
// GPMF metadata of action cameras: the "gpmd" track, one payload per sample
// of nested key-length-value items (big-endian, 4-byte aligned). Read:
// "GPS5" and "GPS9" with their "SCAL" ("GPSF" below 2 gives no fix for the
// payload; "GPSU" is the UTC time of its first fix), and "ACCL" with its
// "SCAL" in the axis order "ORIN" names (X, Y, Z without it). Samples within
// a payload spread evenly over its duration. Other streams are skipped;
// nesting deeper than 8 or a length past the payload ends that payload's
// reading, with the reason in the fault.

#include "telemetry/EmbeddedTelemetry.h"

#include <QByteArray>

class ContainerFile;

EmbeddedTelemetry pmReadGpmf(ContainerFile &file);

// One payload that starts `startMs` after the video's start and lasts
// `durationMs`; false (with `out.fault` set) when it is damaged.
bool pmParseGpmfPayload(const QByteArray &payload, double startSeconds, double durationSeconds, EmbeddedTelemetry &out);
