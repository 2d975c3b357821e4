#pragma once
// Telemetry added to a finished MP4 file whose movie box comes last (as
// ffmpeg writes it), the way the cameras lay it out: the movie box gains the
// "gps " index or the metadata track, and the blocks, samples or text follow
// it (the text box needs no change of the movie). False when the movie box
// has to grow and is not the file's last box.

#include "FreeGpsWriter.h"
#include "Mp4SampleWriter.h"
#include "NmeaBoxWriter.h"

#include <QByteArray>

bool mp4EmbedFreeGps(QByteArray &file, FreeGpsLayout layout, const QList<FreeGpsFix> &fixes);
bool mp4EmbedSampleTrack(QByteArray &file, const Mp4SampleTrack &track);
void mp4EmbedNmeaBox(QByteArray &file, const QList<NmeaBoxLine> &lines);
