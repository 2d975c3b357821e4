#pragma once
// Telemetry embedded in a demo recording's MP4 file, as today's cameras
// write it: freeGPS blocks with their index, a GPMF track (action cameras),
// NMEA text in a free box (GPS only), a CAMM track. One fix per second from
// the drive, with its UTC time; G values as the drive has them.

#include "DemoCardPlan.h"

#include <QByteArray>

// Adds the telemetry of `kind` for `drive` to the finished MP4 `file`;
// false when the file is not laid out as ffmpeg writes it.
bool demoEmbedTelemetry(QByteArray &file, DemoRecording::Log kind, const DemoDrive &drive);
