#pragma once
// CAMM camera motion metadata (phones, 360-degree cameras): the "camm"
// track, each sample one or more little-endian records of u16 reserved, u16
// type and a body. Read: type 5 (GPS minimal: position and altitude, speed
// 0), type 6 (GPS full: fix type below 2 gives no fix; speed and bearing
// from the east and north velocities; UTC from the GPS time less 18 leap
// seconds) and type 3 (acceleration in m/s²). Other known types are
// skipped; an unknown type ends its sample's reading, with the reason in the
// fault. Every record takes its sample's time.

#include "telemetry/EmbeddedTelemetry.h"

#include <QByteArray>

class ContainerFile;

EmbeddedTelemetry pmReadCamm(ContainerFile &file);
bool pmParseCammSample(const QByteArray &sample, double startSeconds, EmbeddedTelemetry &out);
