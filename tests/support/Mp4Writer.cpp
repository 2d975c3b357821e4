/*
 * Box builders for MP4 files: each returns a complete box with its size in front, so boxes nest by
 * concatenation. Tracks are skeletons whose sample tables hold no samples. mp4CameraFile and
 * writeSparseMp4 lay out file type, movie and media in either order, the latter leaving the media
 * payload as a hole on disk.
 */
#include "Mp4Writer.h"

#include "ByteWriter.h"
#include "SparseFileWriter.h"

QByteArray mp4Atom(const char (&type)[5], const QByteArray &body)
{
    // The 32-bit size counts the 8-byte header.
    return ByteWriter().be32(uint32_t(8 + body.size())).fourcc(type).bytes(body).data();
}

QByteArray mp4LargeAtom(const char (&type)[5], const QByteArray &body)
{
    // Size 1 means a 64-bit size follows the type; it counts the 16-byte header.
    return ByteWriter().be32(1).fourcc(type).be64(uint64_t(16 + body.size())).bytes(body).data();
}

QByteArray mp4AsLargeAtom(const QByteArray &atom)
{
    // Converts a 32-bit box: the type and body are kept and the total grows by 8.
    return ByteWriter().be32(1).bytes(atom.mid(4, 4)).be64(uint64_t(atom.size() + 8)).bytes(atom.mid(8)).data();
}

QByteArray mp4FileType(const char (&brand)[5])
{
    // Major brand, minor version 0x200, then compatible brands: the brand again and "mp41".
    return mp4Atom("ftyp", ByteWriter().fourcc(brand).be32(0x200).fourcc(brand).fourcc("mp41").data());
}

QByteArray mp4MovieHeader(uint32_t timeScale, uint32_t duration)
{
    ByteWriter body;
    body.be32(0).be32(0).be32(0).be32(timeScale).be32(duration);
    // Rate 1.0, volume 1.0, reserved bytes, a zero matrix, zero fields, then next track id 2.
    body.be32(0x00010000).be16(0x0100).zeros(10).zeros(36).zeros(24).be32(2); // 80 bytes
    return mp4Atom("mvhd", body.data());
}

QByteArray mp4MovieHeaderV1(uint32_t timeScale, uint64_t duration)
{
    ByteWriter body;
    // Version 1 uses 64-bit creation and modification times and duration.
    body.u8(1).zeros(3).be64(0).be64(0).be32(timeScale).be64(duration);
    body.be32(0x00010000).be16(0x0100).zeros(10).zeros(36).zeros(24).be32(2);
    return mp4Atom("mvhd", body.data());
}

QByteArray mp4SampleDescription(const QByteArray &format)
{
    ByteWriter entry;
    // 8 header bytes, 6 reserved, the reference index and 70 zeros make the declared 86.
    entry.be32(86).bytes(format.left(4)).zeros(6).be16(1).zeros(70);
    return mp4Atom("stsd", ByteWriter().be32(0).be32(1).bytes(entry.data()).data());
}

QByteArray mp4Track(const QByteArray &format)
{
    const QByteArray stbl = mp4Atom("stbl",
                                    mp4SampleDescription(format) + mp4Atom("stts", QByteArray(8, '\0'))
                                        + mp4Atom("stsz", QByteArray(12, '\0')));
    const QByteArray dinf = mp4Atom("dinf", mp4Atom("dref", ByteWriter().be32(0).be32(0).data()));
    const QByteArray minf = mp4Atom("minf", mp4Atom("vmhd", QByteArray(12, '\0')) + dinf + stbl);
    const QByteArray hdlr = mp4Atom("hdlr", ByteWriter().be32(0).be32(0).fourcc("vide").zeros(13).data());
    const QByteArray mdia = mp4Atom("mdia", mp4Atom("mdhd", QByteArray(24, '\0')) + hdlr + minf);
    return mp4Atom("trak", mp4Atom("tkhd", QByteArray(84, '\0')) + mdia);
}

QByteArray mp4Movie(const Mp4Layout &layout)
{
    QByteArray body = mp4MovieHeader(layout.timeScale, layout.duration);
    for (const QByteArray &format : layout.trackFormats)
        body += mp4Track(format);
    return mp4Atom("moov", body);
}

QByteArray mp4CameraFile(const Mp4Layout &layout)
{
    const QByteArray media = mp4Atom("mdat", QByteArray(layout.mediaBytes, '\0'));
    // movieFirst puts the movie before the media data.
    return layout.movieFirst ? mp4FileType() + mp4Movie(layout) + media : mp4FileType() + media + mp4Movie(layout);
}

bool writeSparseMp4(const QString &path, const Mp4Layout &layout)
{
    // The size counts mediaBytes although only the 8-byte header is in memory.
    const QByteArray mediaHeader = ByteWriter().be32(uint32_t(8 + layout.mediaBytes)).fourcc("mdat").data();
    if (layout.movieFirst)
        return writeSparseFile(path, mp4FileType() + mp4Movie(layout) + mediaHeader, layout.mediaBytes);
    // The movie goes after the hole, as the tail of the file.
    return writeSparseFile(path, mp4FileType() + mediaHeader, layout.mediaBytes, mp4Movie(layout));
}
