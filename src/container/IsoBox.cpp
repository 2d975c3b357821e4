/*
 * Reads box headers through ContainerFile::readAt and walks sibling boxes by jumping from each
 * box's end to the next header. Finding a box by type, by a path of types, or at the top level all
 * reduce to that walk, and each size is cut to the limit of its parent so no walk leaves it.
 */
#include "container/IsoBox.h"

#include "container/ByteOrder.h"
#include "container/ContainerFile.h"

#include <cstring>

std::optional<IsoBox> pmReadIsoBox(ContainerFile &file, qint64 offset, qint64 limit)
{
    // The file's size bounds every box, so even a top-level box with a huge size stops at the
    // file's end.
    limit = std::min(limit, file.size());
    char head[16];
    if (offset < 0 || limit - offset < 8 || !file.readAt(offset, head, 8))
        return std::nullopt;
    IsoBox box;
    std::memcpy(box.type, head + 4, 4);
    uint64_t size = pmBe32(head);
    qint64 headerLength = 8;
    // Size 1 marks the 64-bit size after the type, making the header 16 bytes.
    if (size == 1) {
        if (limit - offset < 16 || !file.readAt(offset + 8, head + 8, 8))
            return std::nullopt;
        size = pmBe64(head + 8);
        headerLength = 16;
    }
    const uint64_t room = uint64_t(limit - offset);
    // Example: a box at 100 whose parent ends at 1000 and that states 5000 gets size 900 and end
    // 1000.
    if (size == 0 || size > room)
        size = room;
    // Rejecting sizes below the header also guarantees end > offset, so every step of a walk moves
    // forward.
    if (size < uint64_t(headerLength))
        return std::nullopt;
    box.start = offset;
    box.bodyStart = offset + headerLength;
    box.end = offset + qint64(size);
    return box;
}

bool pmForEachIsoBox(ContainerFile &file, qint64 start, qint64 end, const std::function<bool(const IsoBox &)> &visit)
{
    qint64 offset = start;
    // An unreadable header ends the walk quietly with true, as does reaching kMaxBoxesPerLevel.
    for (int i = 0; i < kMaxBoxesPerLevel && offset < end; ++i) {
        const std::optional<IsoBox> box = pmReadIsoBox(file, offset, end);
        if (!box)
            return true;
        if (!visit(*box))
            return false;
        offset = box->end;
    }
    return true;
}

std::optional<IsoBox> pmFindIsoBox(ContainerFile &file, qint64 start, qint64 end, const char *type)
{
    std::optional<IsoBox> found;
    pmForEachIsoBox(file, start, end, [&](const IsoBox &box) {
        if (!pmIsCode(box.type, type))
            return true;
        found = box;
        return false;
    });
    return found;
}

std::optional<IsoBox> pmFindIsoPath(ContainerFile &file, const IsoBox &parent, std::initializer_list<const char *> path)
{
    std::optional<IsoBox> box = parent;
    for (const char *type : path) {
        // Each step searches the body of the box found before; an empty path returns `parent`
        // itself.
        box = pmFindIsoBox(file, box->bodyStart, box->end, type);
        if (!box)
            return std::nullopt;
    }
    return box;
}

std::optional<IsoBox> pmFindTopBox(ContainerFile &file, const char *type)
{
    return pmFindIsoBox(file, 0, file.size(), type);
}
