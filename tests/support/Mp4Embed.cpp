#include "Mp4Embed.h"

#include "ByteWriter.h"
#include "Mp4Writer.h"

namespace {

uint32_t be32At(const QByteArray &data, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData() + at);
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Where the last top-level box starts when it is a 32-bit "moov"; -1 otherwise.
qsizetype lastMovie(const QByteArray &file)
{
    qsizetype at = 0;
    while (at + 8 <= file.size()) {
        const qsizetype size = qsizetype(be32At(file, at));
        if (size < 8 || at + size > file.size())
            return -1;
        if (at + size == file.size())
            return file.mid(at + 4, 4) == "moov" ? at : -1;
        at += size;
    }
    return -1;
}

// Appends `children` to the movie box at the end of `file`.
bool growMovie(QByteArray &file, const QByteArray &children)
{
    const qsizetype movie = lastMovie(file);
    if (movie < 0)
        return false;
    file += children;
    const QByteArray size = ByteWriter().be32(uint32_t(file.size() - movie)).data();
    file.replace(movie, 4, size);
    return true;
}

} // namespace

bool mp4EmbedFreeGps(QByteArray &file, FreeGpsLayout layout, const QList<FreeGpsFix> &fixes)
{
    // The index's size is known before the blocks are placed: the blocks
    // start at the first multiple of 32 KiB after the grown movie and a
    // padding box.
    const qint64 indexSize = 8 + 8 + 8 * fixes.size();
    const qint64 movieEnd = file.size() + indexSize;
    const qint64 first = (movieEnd + 8 + kFreeGpsBlockSize - 1) / kFreeGpsBlockSize * kFreeGpsBlockSize;
    ByteWriter index;
    index.be32(0).be32(uint32_t(fixes.size()));
    for (qsizetype k = 0; k < fixes.size(); ++k)
        index.be32(uint32_t(first + k * kFreeGpsBlockSize)).be32(uint32_t(kFreeGpsBlockSize));
    if (!growMovie(file, mp4Atom("gps ", index.data())))
        return false;
    file += mp4Atom("free", QByteArray(first - file.size() - 8, '\0'));
    for (const FreeGpsFix &fix : fixes)
        file += freeGpsBlock(layout, fix);
    return true;
}

bool mp4EmbedSampleTrack(QByteArray &file, const Mp4SampleTrack &track)
{
    QByteArray media;
    for (const Mp4Sample &s : track.samples)
        media += s.bytes;
    // The track's size does not depend on where its samples lie.
    const qint64 trakSize = mp4SampleTrak(track, 0).size();
    const qint64 firstOffset = file.size() + trakSize + 8;
    if (!growMovie(file, mp4SampleTrak(track, firstOffset)))
        return false;
    file += mp4Atom("mdat", media);
    return true;
}

void mp4EmbedNmeaBox(QByteArray &file, const QList<NmeaBoxLine> &lines)
{
    // The writer's whole file holds the box after its file type box.
    const QByteArray whole = nmeaBoxRecording(lines, 1);
    const qsizetype at = mp4FileType().size();
    file += whole.mid(at, be32At(whole, at));
}
