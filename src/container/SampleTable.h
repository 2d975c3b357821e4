#pragma once
// Tracks of a movie and the samples their sample tables describe: handler
// type ("hdlr"), time scale ("mdhd"), first sample entry type ("stsd"), and
// per sample its file offset, size, start time and duration, resolved from
// "stts", "stsc", "stsz" and "stco" or "co64". Tables that disagree or
// point past the file end the sample list where they stop agreeing; the
// reason is kept for the caller's log.

#include "container/IsoBox.h"

#include <QList>
#include <QString>

struct IsoTrack {
    IsoBox box;                        // the "trak" box
    char handler[4] {};                // "vide", "soun", "meta", ... (zeros when missing)
    char sampleEntry[4] {};            // "avc1", "gpmd", "camm", ... (zeros when missing)
    quint32 timeScale = 0;             // units per second, 0 when missing
    std::optional<IsoBox> sampleTable; // "mdia/minf/stbl"
};

struct IsoSample {
    qint64 offset = 0;
    quint32 size = 0;
    quint64 start = 0;    // in the track's time scale
    quint32 duration = 0; // in the track's time scale
};

struct IsoSampleList {
    QList<IsoSample> samples;
    QString fault; // empty when every table was read in full and agreed
};

// More samples than any telemetry track of a day-long recording holds; the
// bound caps the memory a damaged table can claim.
constexpr qint64 kMaxIsoSamples = 1 << 20;

// The first sample entry of the "stsd" box `stsd`, and the handler, time
// scale and sample table of the track `trak`.
IsoTrack pmReadIsoTrack(ContainerFile &file, const IsoBox &trak);
// Every "trak" of the movie box `moov`, in file order.
QList<IsoTrack> pmReadIsoTracks(ContainerFile &file, const IsoBox &moov);
// The samples of `track`, in decoding order.
IsoSampleList pmResolveSamples(ContainerFile &file, const IsoTrack &track);
