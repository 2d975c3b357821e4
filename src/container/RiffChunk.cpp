/*
 * Reads RIFF chunk headers through ContainerFile::readAt and checks a list chunk's type, giving
 * each chunk both its payload end cut at the limit and where the next chunk begins.
 */
#include "container/RiffChunk.h"

#include "container/ByteOrder.h"
#include "container/ContainerFile.h"

#include <algorithm>
#include <cstring>

std::optional<RiffChunk> pmReadRiffChunk(ContainerFile &file, qint64 offset, qint64 limit, bool padded)
{
    limit = std::min(limit, file.size());
    char head[8];
    if (offset < 0 || limit - offset < 8 || !file.readAt(offset, head, 8))
        return std::nullopt;
    RiffChunk chunk;
    std::memcpy(chunk.id, head, 4);
    chunk.size = pmLe32(head + 4);
    chunk.dataStart = offset + 8;
    chunk.end = std::min(chunk.dataStart + qint64(chunk.size), limit);
    // `next` keeps the stored size even when `end` was cut. Example: padded size 7 at dataStart
    // 108 gives next 116.
    chunk.next = chunk.dataStart + qint64(chunk.size) + (padded ? qint64(chunk.size & 1) : 0);
    return chunk;
}

bool pmIsRiffList(ContainerFile &file, const RiffChunk &chunk, const char (&type)[5])
{
    char listType[4];
    // The payload must hold the four-byte list type before it is read.
    return pmIsCode(chunk.id, "LIST") && chunk.end - chunk.dataStart >= 4 && file.readAt(chunk.dataStart, listType, 4)
        && pmIsCode(listType, type);
}
