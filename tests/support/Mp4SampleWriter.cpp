/*
 * Builds the sample table and "trak" box of a metadata track whose samples lie back to back from
 * firstOffset, and a whole file placing them in an mdat right after the file type box. Box sizes
 * depend on sample count, chunking and offset width only, never on firstOffset, so a caller can
 * build the box once with offset 0 to learn its size.
 */
#include "Mp4SampleWriter.h"

#include "ByteWriter.h"
#include "Mp4Writer.h"

QByteArray mp4SampleTable(const Mp4SampleTrack &track, qint64 firstOffset)
{
    const qsizetype count = track.samples.size();
    // Zero or negative samplesPerChunk counts as 1.
    const int perChunk = std::max(1, track.samplesPerChunk);
    ByteWriter stts, stsz, offsets;
    // One stts entry per sample with count 1, never merged into runs.
    stts.be32(0).be32(uint32_t(count));
    // Default size zero, so every sample's size is listed.
    stsz.be32(0).be32(0).be32(uint32_t(count));
    // Rounds up: 5 samples at 2 per chunk give 3 chunk offsets.
    const qsizetype chunks = (count + perChunk - 1) / perChunk;
    offsets.be32(0).be32(uint32_t(chunks));
    qint64 offset = firstOffset;
    for (qsizetype i = 0; i < count; ++i) {
        const Mp4Sample &s = track.samples[i];
        stts.be32(1).be32(s.duration);
        stsz.be32(uint32_t(s.bytes.size()));
        // Only the first sample of each chunk records an offset; the rest follow it contiguously.
        if (i % perChunk == 0) {
            if (track.wideOffsets)
                offsets.be64(uint64_t(offset));
            else
                offsets.be32(uint32_t(offset));
        }
        offset += s.bytes.size();
    }
    ByteWriter stsc;
    // One stsc entry from chunk 1: perChunk samples each, description 1; the last chunk may hold
    // fewer.
    stsc.be32(0).be32(1).be32(1).be32(uint32_t(perChunk)).be32(1);
    ByteWriter entry;
    // A 16-byte sample entry: size, format, six reserved bytes, data reference index 1.
    entry.be32(16).bytes(track.format.left(4)).zeros(6).be16(1);
    const QByteArray stsd = mp4Atom("stsd", ByteWriter().be32(0).be32(1).bytes(entry.data()).data());
    return mp4Atom("stbl",
                   stsd + mp4Atom("stts", stts.data()) + mp4Atom("stsc", stsc.data()) + mp4Atom("stsz", stsz.data())
                       + (track.wideOffsets ? mp4Atom("co64", offsets.data()) : mp4Atom("stco", offsets.data())));
}

QByteArray mp4SampleTrak(const Mp4SampleTrack &track, qint64 firstOffset)
{
    // Summed in 64 bits, written to mdhd truncated to 32.
    uint64_t total = 0;
    for (const Mp4Sample &s : track.samples)
        total += s.duration;
    const QByteArray mdhd = mp4Atom(
        "mdhd",
        ByteWriter().be32(0).be32(0).be32(0).be32(track.timeScale).be32(uint32_t(total)).be16(0).be16(0).data());
    const QByteArray hdlr = mp4Atom("hdlr", ByteWriter().be32(0).be32(0).bytes(track.handler.left(4)).zeros(13).data());
    const QByteArray dinf = mp4Atom("dinf", mp4Atom("dref", ByteWriter().be32(0).be32(0).data()));
    const QByteArray minf =
        mp4Atom("minf", mp4Atom("nmhd", QByteArray(4, '\0')) + dinf + mp4SampleTable(track, firstOffset));
    return mp4Atom("trak", mp4Atom("tkhd", QByteArray(84, '\0')) + mp4Atom("mdia", mdhd + hdlr + minf));
}

QByteArray mp4WithSampleTrack(const Mp4SampleTrack &track, int seconds)
{
    QByteArray media;
    for (const Mp4Sample &s : track.samples)
        media += s.bytes;
    const QByteArray head = mp4FileType();
    // Samples start after the file type box and the 8-byte mdat header.
    const QByteArray trak = mp4SampleTrak(track, head.size() + 8);
    const QByteArray moov = mp4Atom("moov", mp4MovieHeader(1000, uint32_t(seconds * 1000)) + mp4Track("avc1") + trak);
    // The mdat must come right after the file type box for the offsets in `trak` to hold.
    return head + mp4Atom("mdat", media) + moov;
}
