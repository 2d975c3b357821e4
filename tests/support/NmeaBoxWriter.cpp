/*
 * Builds an MP4 recording whose top-level "free" box, placed before the media data and the movie,
 * holds a "gps " box of NMEA lines (each with an optional "[ms]" time code) and a "3gf " box with
 * one sensor record.
 */
#include "NmeaBoxWriter.h"

#include "ByteWriter.h"
#include "Mp4Writer.h"

QByteArray nmeaBoxRecording(const QList<NmeaBoxLine> &lines, int seconds)
{
    QByteArray text;
    for (const NmeaBoxLine &line : lines) {
        if (line.timeCode >= 0)
            text += '[' + QByteArray::number(line.timeCode) + ']';
        text += line.sentence + "\r\n";
    }
    // The text ends in 64 NUL bytes, as the box's padding.
    text += QByteArray(64, '\0');
    ByteWriter sensor;
    sensor.be32(1000).be16(10).be16(20).be16(30).be32(0xffffffffu).zeros(6);
    const QByteArray free = mp4Atom("free", mp4Atom("gps ", text) + mp4Atom("3gf ", sensor.data()));
    // The movie duration is `seconds` in a time scale of 1000, so 3 seconds gives 3000.
    const QByteArray moov = mp4Atom("moov", mp4MovieHeader(1000, uint32_t(seconds * 1000)) + mp4Track("avc1"));
    return mp4FileType() + free + mp4Atom("mdat", QByteArray(4096, '\0')) + moov;
}
