#include "cli/ContainerDuration.h"

#include "library/ContainerFile.h"
#include "library/pmFile.h"

#include <cstring>
#include <optional>

namespace {

// No real file holds more boxes or chunks at one level before its headers;
// the bound keeps a file made of millions of tiny boxes from taking long.
constexpr int kMaxEntriesPerLevel = 100000;

uint32_t be32(const unsigned char *p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

uint64_t be64(const unsigned char *p)
{
    return uint64_t(be32(p)) << 32 | be32(p + 4);
}

uint32_t le32(const unsigned char *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool readAt(ContainerFile &file, qint64 offset, unsigned char *out, int length)
{
    return offset >= 0 && file.readAt(offset, reinterpret_cast<char *>(out), length);
}

// One box of an ISO base media file: where its body starts and ends.
struct Box {
    char type[4];
    qint64 bodyStart;
    qint64 end;
};

// The box whose header starts at `offset`, within a parent ending at `limit`.
// Size 0 extends to the parent's end, size 1 takes the 64-bit size after the
// type; a box claiming more than its parent holds is cut at the parent's end.
std::optional<Box> readBox(ContainerFile &file, qint64 offset, qint64 limit)
{
    unsigned char head[16];
    if (limit - offset < 8 || !readAt(file, offset, head, 8))
        return std::nullopt;
    Box box;
    std::memcpy(box.type, head + 4, 4);
    uint64_t size = be32(head);
    qint64 headerLength = 8;
    if (size == 1) {
        if (limit - offset < 16 || !readAt(file, offset + 8, head + 8, 8))
            return std::nullopt;
        size = be64(head + 8);
        headerLength = 16;
    }
    const uint64_t room = uint64_t(limit - offset);
    if (size == 0 || size > room)
        size = room;
    if (size < uint64_t(headerLength))
        return std::nullopt;
    box.bodyStart = offset + headerLength;
    box.end = offset + qint64(size);
    return box;
}

// The first child box of `type` between `start` and `end`.
std::optional<Box> findBox(ContainerFile &file, qint64 start, qint64 end, const char (&type)[5])
{
    qint64 offset = start;
    for (int i = 0; i < kMaxEntriesPerLevel && offset < end; ++i) {
        const std::optional<Box> box = readBox(file, offset, end);
        if (!box)
            return std::nullopt;
        if (std::memcmp(box->type, type, 4) == 0)
            return box;
        offset = box->end;
    }
    return std::nullopt;
}

} // namespace

ContainerDuration pmReadMovieDuration(ContainerFile &file)
{
    ContainerDuration result;
    const std::optional<Box> movie = findBox(file, 0, file.size(), "moov");
    if (!movie)
        return result;
    const std::optional<Box> header = findBox(file, movie->bodyStart, movie->end, "mvhd");
    if (!header)
        return result;
    unsigned char body[32];
    const qint64 bodyLength = header->end - header->bodyStart;
    if (bodyLength < 1 || !readAt(file, header->bodyStart, body, 1))
        return result;
    uint64_t scale = 0;
    uint64_t units = 0;
    if (body[0] == 0) {
        // version, flags, creation and modification times (4 bytes each),
        // then the 32-bit time scale and duration
        if (bodyLength < 20 || !readAt(file, header->bodyStart, body, 20))
            return result;
        scale = be32(body + 12);
        units = be32(body + 16);
    } else if (body[0] == 1) {
        // 64-bit creation and modification times, 32-bit scale, 64-bit duration
        if (bodyLength < 32 || !readAt(file, header->bodyStart, body, 32))
            return result;
        scale = be32(body + 20);
        units = be64(body + 24);
    } else {
        return result;
    }
    if (scale == 0)
        return result;
    result.found = true;
    result.units = units;
    result.scale = scale;
    result.source = QStringLiteral("mvhd");
    return result;
}

namespace {

// One RIFF chunk: four-character code, payload start and end. A list's
// payload begins with its list type.
struct Chunk {
    char id[4];
    qint64 dataStart;
    qint64 end;        // end of the payload, cut at the parent's end
    qint64 next;       // where the next chunk starts (payloads are padded to even sizes)
};

std::optional<Chunk> readChunk(ContainerFile &file, qint64 offset, qint64 limit)
{
    unsigned char head[8];
    if (limit - offset < 8 || !readAt(file, offset, head, 8))
        return std::nullopt;
    Chunk chunk;
    std::memcpy(chunk.id, head, 4);
    const qint64 size = le32(head + 4);
    chunk.dataStart = offset + 8;
    chunk.end = std::min(chunk.dataStart + size, limit);
    chunk.next = chunk.dataStart + size + (size & 1);
    return chunk;
}

bool isList(ContainerFile &file, const Chunk &chunk, const char (&type)[5])
{
    unsigned char listType[4];
    return std::memcmp(chunk.id, "LIST", 4) == 0 && chunk.end - chunk.dataStart >= 4
        && readAt(file, chunk.dataStart, listType, 4) && std::memcmp(listType, type, 4) == 0;
}

// The stream header of a stream list ("strl") when it describes video:
// length x scale / rate. nullopt when it is not a video stream.
std::optional<ContainerDuration> videoStreamDuration(ContainerFile &file, const Chunk &list)
{
    qint64 offset = list.dataStart + 4;
    for (int i = 0; i < kMaxEntriesPerLevel && offset < list.end; ++i) {
        const std::optional<Chunk> chunk = readChunk(file, offset, list.end);
        if (!chunk)
            return std::nullopt;
        if (std::memcmp(chunk->id, "strh", 4) == 0) {
            unsigned char header[36];
            if (chunk->end - chunk->dataStart < 36 || !readAt(file, chunk->dataStart, header, 36)
                || std::memcmp(header, "vids", 4) != 0)
                return std::nullopt;
            ContainerDuration result;
            const uint64_t scale = le32(header + 20);
            const uint64_t rate = le32(header + 24);
            const uint64_t length = le32(header + 32);
            result.source = QStringLiteral("strh");
            result.found = rate != 0;
            result.units = length * scale;
            result.scale = rate != 0 ? rate : 1;
            return result;
        }
        offset = chunk->next;
    }
    return std::nullopt;
}

} // namespace

ContainerDuration pmReadAviDuration(ContainerFile &file)
{
    ContainerDuration result;
    unsigned char riff[12];
    if (!readAt(file, 0, riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "AVI", 3) != 0)
        return result;
    const qint64 riffEnd = std::min<qint64>(8 + qint64(le32(riff + 4)), file.size());
    std::optional<Chunk> headerList;
    qint64 offset = 12;
    for (int i = 0; i < kMaxEntriesPerLevel && offset < riffEnd && !headerList; ++i) {
        const std::optional<Chunk> chunk = readChunk(file, offset, riffEnd);
        if (!chunk)
            return result;
        if (isList(file, *chunk, "hdrl"))
            headerList = chunk;
        offset = chunk->next;
    }
    if (!headerList)
        return result;

    std::optional<ContainerDuration> mainHeader;
    offset = headerList->dataStart + 4;
    for (int i = 0; i < kMaxEntriesPerLevel && offset < headerList->end; ++i) {
        const std::optional<Chunk> chunk = readChunk(file, offset, headerList->end);
        if (!chunk)
            break;
        if (std::memcmp(chunk->id, "avih", 4) == 0 && !mainHeader) {
            // microseconds per frame at 0, total frames at 16
            unsigned char header[20];
            // (0 microseconds per frame states no rate at all)
            if (chunk->end - chunk->dataStart >= 20 && readAt(file, chunk->dataStart, header, 20)
                && le32(header) != 0) {
                ContainerDuration main;
                main.found = true;
                main.units = uint64_t(le32(header)) * le32(header + 16);
                main.scale = 1000000;
                main.source = QStringLiteral("avih");
                mainHeader = main;
            }
        } else if (isList(file, *chunk, "strl")) {
            if (std::optional<ContainerDuration> video = videoStreamDuration(file, *chunk))
                return *video;
        }
        offset = chunk->next;
    }
    return mainHeader.value_or(result);
}

ContainerDuration pmReadContainerDuration(const QString &path)
{
    const int type = pmGetVideoType(path);
    if (type == VideoTypeOther)
        return {};
    ContainerFile file(path);
    if (!file.isOpen())
        return {};
    return type == VideoTypeAvi ? pmReadAviDuration(file) : pmReadMovieDuration(file);
}
