#pragma once
// ISO base media (MP4) and QuickTime (MOV) atom layouts for the container
// check tests, the scan benchmark and the fuzzers.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

// One atom with a 32-bit size field.
QByteArray mp4Atom(const char (&type)[5], const QByteArray &body);
// One atom with size field 1 and its size in the 64-bit field that follows.
QByteArray mp4LargeAtom(const char (&type)[5], const QByteArray &body);
// The same atom (given with a 32-bit size) rewritten with a 64-bit size.
QByteArray mp4AsLargeAtom(const QByteArray &atom);

QByteArray mp4FileType(const char (&brand)[5] = "isom");
// Movie header, version 0 (32-bit times, 108 bytes) or 1 (64-bit, 120 bytes).
QByteArray mp4MovieHeader(uint32_t timeScale, uint32_t duration);
QByteArray mp4MovieHeaderV1(uint32_t timeScale, uint64_t duration);
// Sample description with one sample entry of the given format ("avc1").
QByteArray mp4SampleDescription(const QByteArray &format);
// A whole track (tkhd, mdia > mdhd, hdlr, minf > vmhd, dinf, stbl > stsd)
// whose first sample entry has `format`.
QByteArray mp4Track(const QByteArray &format);

// A camera recording: file type, media data, movie (header, then one track
// per format), or the movie before the media data.
struct Mp4Layout {
    uint32_t timeScale = 1000;
    uint32_t duration = 60000;
    QList<QByteArray> trackFormats { "avc1" };
    qint64 mediaBytes = 4096;
    bool movieFirst = false;
};
QByteArray mp4Movie(const Mp4Layout &layout);
QByteArray mp4CameraFile(const Mp4Layout &layout);
// The same layout with the media payload left as a hole of the file.
bool writeSparseMp4(const QString &path, const Mp4Layout &layout);
