/*
 * Builds the AVI head with each chunk's size written ahead of it and the RIFF size patched at the
 * end.
 */
#include "AviHeaderWriter.h"

#include "ByteWriter.h"
#include "SparseFileWriter.h"

QByteArray aviHeader(const QByteArray &handler)
{
    ByteWriter w;
    w.fourcc("RIFF").le32(0).fourcc("AVI ");
    // "hdrl" 4 + avih 8 + 56 + strl list header 12 + strh 8 + 56 + strf 8 + 40 bytes.
    w.fourcc("LIST").le32(4 + 64 + 12 + 64 + 48).fourcc("hdrl");
    w.fourcc("avih").le32(56).le32(33333).zeros(12).le32(1).zeros(12).le32(1920).le32(1080).zeros(16);
    w.fourcc("LIST").le32(4 + 64 + 48).fourcc("strl");
    // leftJustified pads or truncates the handler to exactly four bytes, keeping it at offset 112.
    w.fourcc("strh").le32(56).fourcc("vids").bytes(handler.leftJustified(4, '\0', true)).zeros(48);
    w.fourcc("strf")
        .le32(40)
        .le32(40)
        .le32(1920)
        .le32(1080)
        .le16(1)
        .le16(24)
        .bytes(handler.leftJustified(4, '\0', true))
        .zeros(20);
    w.fourcc("LIST").le32(4).fourcc("movi");
    // Offset 4 gets everything after the RIFF tag and size field.
    w.patchLe32(4, uint32_t(w.size() - 8));
    return w.data();
}

bool writeSparseAvi(const QString &path, const QByteArray &handler, qint64 totalBytes)
{
    const QByteArray head = aviHeader(handler);
    // A total smaller than the head gives the head alone.
    return writeSparseFile(path, head, qMax<qint64>(0, totalBytes - head.size()));
}
