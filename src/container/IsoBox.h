#pragma once
// Boxes (atoms) of ISO base media and QuickTime files: a big-endian 32-bit
// size and a four-character type; size 1 means a 64-bit size follows the
// type, size 0 means "to the end of the enclosing box". A box never reaches
// past its parent: a box that claims more is cut at the parent's end, and the
// file itself is the parent of the top-level boxes.

#include <QtGlobal>

#include <functional>
#include <optional>

class ContainerFile;

struct IsoBox {
    char type[4];
    qint64 start = 0;     // offset of the size field
    qint64 bodyStart = 0; // first byte after the header
    qint64 end = 0;       // one past the last byte, never past the parent

    qint64 bodySize() const { return end - bodyStart; }
};

// No real file holds more boxes at one level; the bound keeps a file made of
// millions of tiny boxes from taking long.
constexpr int kMaxBoxesPerLevel = 100000;

// The box whose header starts at `offset` inside a parent ending at `limit`
// (the file's size for top-level boxes); nothing when the header does not
// fit or its size is smaller than the header.
std::optional<IsoBox> pmReadIsoBox(ContainerFile &file, qint64 offset, qint64 limit);

// Calls `visit` for each box from `start` to `end` in order until it returns
// false; stops at the first header that cannot be read. False when `visit`
// stopped the walk.
bool pmForEachIsoBox(ContainerFile &file, qint64 start, qint64 end, const std::function<bool(const IsoBox &)> &visit);
// The first box of the exact type `type` (four characters) among the boxes
// of [start, end).
std::optional<IsoBox> pmFindIsoBox(ContainerFile &file, qint64 start, qint64 end, const char *type);
// The box at the end of the path of exact types from `parent`'s children
// ("mdia", "minf", "stbl").
std::optional<IsoBox> pmFindIsoPath(ContainerFile &file, const IsoBox &parent,
                                    std::initializer_list<const char *> path);
// The top-level box of `type`.
std::optional<IsoBox> pmFindTopBox(ContainerFile &file, const char *type);
