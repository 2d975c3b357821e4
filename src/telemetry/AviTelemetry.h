#pragma once
// GPS and G-sensor data that some cameras store inside their AVI files, as
// top-level chunks of the RIFF container: "SLLT" (28-byte GPS records) and
// "SGLT" (20-byte G-sensor records). The records are placed so that they end
// with the video. `seconds` is the video's duration in whole seconds,
// bounded to 0..GpsList::kMaxSeconds. The list is expected empty on entry.

#include <QString>

class GpsList;

// The GPS chunk, then the G-sensor chunk merged into its samples. False when
// the file holds no GPS chunk, or holds no G-sensor chunk after one; sets
// the list's G-sensor flag whenever it gets as far as the G-sensor chunk.
bool pmParseAviTelemetry(const QString &path, GpsList *list, int seconds);
// The G-sensor chunk, its records merged into the samples already in the
// list (record r at second seconds - records + r when fewer than seconds).
bool pmParseAviSensorAligned(const QString &path, GpsList *list, int seconds);
// The G-sensor chunk alone, one appended sample per record from second 0.
bool pmParseAviSensor(const QString &path, GpsList *list);
