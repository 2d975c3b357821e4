#pragma once
// MP4 recordings with a timed metadata track whose samples are real: the
// sample table ("stts", "stsc", "stsz", "stco" or "co64") points into the
// media data. The movie holds an H.264 video track first, then the
// metadata track.

#include <QByteArray>
#include <QList>
#include <cstdint>

struct Mp4Sample {
    QByteArray bytes;
    uint32_t duration = 1000; // in the track's time scale
};

struct Mp4SampleTrack {
    QByteArray handler = "meta";
    QByteArray format; // the sample entry: "gpmd", "camm"
    uint32_t timeScale = 1000;
    QList<Mp4Sample> samples;
    int samplesPerChunk = 1;
    bool wideOffsets = false; // "co64" instead of "stco"
};

// The "trak" box of the track, its samples placed from `firstOffset` on.
QByteArray mp4SampleTrak(const Mp4SampleTrack &track, qint64 firstOffset);
// The whole file; the movie header says `seconds` long.
QByteArray mp4WithSampleTrack(const Mp4SampleTrack &track, int seconds);
// The same samples placed by the sample table alone (for the fuzzers).
QByteArray mp4SampleTable(const Mp4SampleTrack &track, qint64 firstOffset);
