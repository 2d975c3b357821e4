#pragma once
// MP4 recordings with "freeGPS " blocks as consumer dash cameras write them:
// one block of 32 KiB per second, aligned on 32 KiB, inside the media data,
// with or without the "gps " index in the movie box. Three block layouts:
// binary float32 (status at offset 40, 72 or 88), binary float64, NMEA text.

#include "PlacedBytes.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

enum class FreeGpsLayout { Float32At40, Float32At72, Float32At88, Float64, NmeaText };

struct FreeGpsFix {
    bool valid = true;   // status "A", else "V"
    double latitude = 0; // signed degrees
    double longitude = 0;
    double knots = 0;
    double track = 0;      // degrees
    QDateTime utc;         // date and time of the fix
    bool fullYear = false; // the year written as it is, not counted from 2000
    // Accelerations as stored (1/256 G, or 1/1000 G in float64 blocks);
    // with `hasAcceleration` false the block holds the 1..6 pattern.
    bool hasAcceleration = false;
    int ax = 0, ay = 0, az = 0;
};

constexpr qint64 kFreeGpsBlockSize = 0x8000;

QByteArray freeGpsBlock(FreeGpsLayout layout, const FreeGpsFix &fix);

struct FreeGpsRecording {
    FreeGpsLayout layout = FreeGpsLayout::Float32At40;
    QList<FreeGpsFix> fixes; // one block per fix, one per second
    int seconds = 60;        // the movie header's duration
    bool withIndex = true;
    qint64 blockSpacing = kFreeGpsBlockSize; // distance between blocks, a multiple of 32 KiB
};

// The whole recording: file type, media data holding the blocks, movie with
// an H.264 track and, when asked, the index. Large spacings give sparse files.
PlacedBytes freeGpsRecording(const FreeGpsRecording &recording);

// A gentle drive of `seconds` fixes from (latitude, longitude) starting at
// `start`, one per second, a jolt of acceleration at `bumpSecond`.
QList<FreeGpsFix> freeGpsDrive(int seconds, double latitude, double longitude, const QDateTime &start,
                               int bumpSecond = -1);
