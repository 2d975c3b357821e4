/*
 * Reads a video's stated duration from its header alone, as a count of units and a
 * units-per-second scale. For MOV/MP4 it finds the top-level moov box and the mvhd inside it, then
 * reads the version 0 or version 1 layout. For AVI it walks the RIFF chunks to the hdrl list,
 * remembers the avih main header, and returns the first strl whose strh is a video stream.
 * pmReadContainerDuration picks the reader by pmGetVideoType on a file it opens itself. Each chunk
 * loop is capped at kMaxChunksPerLevel iterations.
 */
#include "library/ContainerDuration.h"

#include "container/ByteOrder.h"
#include "container/ContainerFile.h"
#include "container/IsoBox.h"
#include "container/RiffChunk.h"
#include "library/pmFile.h"

#include <cstring>
#include <optional>

namespace {

bool readAt(ContainerFile &file, qint64 offset, unsigned char *out, int length)
{
    // A negative offset is refused before reaching ContainerFile; a short read also gives false.
    return offset >= 0 && file.readAt(offset, reinterpret_cast<char *>(out), length);
}

} // namespace

ContainerDuration pmReadMovieDuration(ContainerFile &file)
{
    ContainerDuration result;
    const std::optional<IsoBox> movie = pmFindTopBox(file, "moov");
    if (!movie)
        return result;
    const std::optional<IsoBox> header = pmFindIsoBox(file, movie->bodyStart, movie->end, "mvhd");
    if (!header)
        return result;
    // 32 bytes hold the larger, version 1 layout.
    unsigned char body[32];
    const qint64 bodyLength = header->end - header->bodyStart;
    // Only the version byte is read first, since it decides how many bytes the layout needs.
    if (bodyLength < 1 || !readAt(file, header->bodyStart, body, 1))
        return result;
    uint64_t scale = 0;
    uint64_t units = 0;
    if (body[0] == 0) {
        // version, flags, creation and modification times (4 bytes each),
        // then the 32-bit time scale and duration
        if (bodyLength < 20 || !readAt(file, header->bodyStart, body, 20))
            return result;
        // Example: scale 600 at byte 12 and duration 9009 at byte 16 give 15.015 seconds.
        scale = pmBe32(body + 12);
        units = pmBe32(body + 16);
    } else if (body[0] == 1) {
        // 64-bit creation and modification times, 32-bit scale, 64-bit duration
        if (bodyLength < 32 || !readAt(file, header->bodyStart, body, 32))
            return result;
        scale = pmBe32(body + 20);
        units = pmBe64(body + 24);
    } else {
        return result;
    }
    // A zero scale is left as not found, because both wholeSeconds and seconds divide by it.
    if (scale == 0)
        return result;
    result.found = true;
    result.units = units;
    result.scale = scale;
    result.source = QStringLiteral("mvhd");
    return result;
}

namespace {

// The stream header of a stream list ("strl") when it describes video:
// length x scale / rate. nullopt when it is not a video stream.
std::optional<ContainerDuration> videoStreamDuration(ContainerFile &file, const RiffChunk &list)
{
    // The 4 bytes skipped are the list's type code, which follows the chunk header.
    qint64 offset = list.dataStart + 4;
    for (int i = 0; i < kMaxChunksPerLevel && offset < list.end; ++i) {
        const std::optional<RiffChunk> chunk = pmReadRiffChunk(file, offset, list.end);
        if (!chunk)
            return std::nullopt;
        if (pmIsCode(chunk->id, "strh")) {
            unsigned char header[36];
            // strh needs 36 bytes: the stream type at 0, scale at 20, rate at 24 and length at 32.
            // A non-video stream gives nullopt, so the caller moves on to the next strl.
            if (chunk->end - chunk->dataStart < 36 || !readAt(file, chunk->dataStart, header, 36)
                || !pmIsCode(header, "vids"))
                return std::nullopt;
            ContainerDuration result;
            const uint64_t scale = pmLe32(header + 20);
            const uint64_t rate = pmLe32(header + 24);
            const uint64_t length = pmLe32(header + 32);
            result.source = QStringLiteral("strh");
            // With a rate of 0 this still returns a value, with found false and scale 1, and the
            // caller returns it as is rather than falling back to avih.
            result.found = rate != 0;
            // Duration is length × scale / rate: 900 frames at scale 1001 and rate 30000 give
            // 900900/30000 = 30.03 seconds. Both factors are 32-bit, so the product fits in 64
            // bits.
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
    // Only the first three bytes of the form type at offset 8 are compared.
    if (!readAt(file, 0, riff, 12) || !pmIsCode(riff, "RIFF") || std::memcmp(riff + 8, "AVI", 3) != 0)
        return result;
    // The RIFF size counts from byte 8; clamping to the file's size makes a size declared past the
    // end stop the walk at the real end.
    const qint64 riffEnd = std::min<qint64>(8 + qint64(pmLe32(riff + 4)), file.size());
    std::optional<RiffChunk> headerList;
    qint64 offset = 12;
    for (int i = 0; i < kMaxChunksPerLevel && offset < riffEnd && !headerList; ++i) {
        const std::optional<RiffChunk> chunk = pmReadRiffChunk(file, offset, riffEnd);
        if (!chunk)
            return result;
        // The loop stops at the first hdrl list.
        if (pmIsRiffList(file, *chunk, "hdrl"))
            headerList = chunk;
        offset = chunk->next;
    }
    if (!headerList)
        return result;

    std::optional<ContainerDuration> mainHeader;
    offset = headerList->dataStart + 4;
    for (int i = 0; i < kMaxChunksPerLevel && offset < headerList->end; ++i) {
        const std::optional<RiffChunk> chunk = pmReadRiffChunk(file, offset, headerList->end);
        // An unreadable chunk ends the walk but keeps any avih already read.
        if (!chunk)
            break;
        if (pmIsCode(chunk->id, "avih") && !mainHeader) {
            // microseconds per frame at 0, total frames at 16
            unsigned char header[20];
            // (0 microseconds per frame states no rate at all)
            if (chunk->end - chunk->dataStart >= 20 && readAt(file, chunk->dataStart, header, 20)
                && pmLe32(header) != 0) {
                ContainerDuration main;
                main.found = true;
                // Microseconds per frame × frames gives microseconds: 33366 × 900 = 30029400 at
                // scale 1000000 is 30.0294 seconds.
                main.units = uint64_t(pmLe32(header)) * pmLe32(header + 16);
                main.scale = 1000000;
                main.source = QStringLiteral("avih");
                mainHeader = main;
            }
        } else if (pmIsRiffList(file, *chunk, "strl")) {
            // The first video strh wins, even over an avih read before it.
            if (std::optional<ContainerDuration> video = videoStreamDuration(file, *chunk))
                return *video;
        }
        offset = chunk->next;
    }
    // With no video strh, the avih result is used if there is one; otherwise the result is not
    // found.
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
    // Every video type other than AVI takes the MOV/MP4 reader.
    return type == VideoTypeAvi ? pmReadAviDuration(file) : pmReadMovieDuration(file);
}
