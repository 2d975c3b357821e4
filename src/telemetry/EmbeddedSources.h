#pragma once
// The readers of telemetry embedded in MP4/MOV files, tried in a fixed
// order: "freegps", "gpmf", "nmea-box", "camm". The first that yields any fix
// or acceleration wins; each reader that finds its kind of data but cannot
// use all of it writes one log line saying what was wrong.

#include "telemetry/EmbeddedTelemetry.h"

// The data of the first source that has any, with that source's name in
// `source`; empty data and a null name when none has.
EmbeddedTelemetry pmReadEmbeddedTelemetry(const QString &path, QString &source);
