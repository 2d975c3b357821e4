#pragma once
// Chunks of RIFF files (AVI): a four-character id and a little-endian 32-bit
// payload size. A list chunk ("LIST", "RIFF") starts its payload with the
// list type.

#include <QtGlobal>

#include <optional>

class ContainerFile;

// No real file holds more chunks in one list; the bound keeps a file made of
// millions of tiny chunks from taking long.
constexpr int kMaxChunksPerLevel = 100000;

struct RiffChunk {
    char id[4];
    quint32 size = 0;     // the payload size as stored
    qint64 dataStart = 0; // first payload byte
    qint64 end = 0;       // end of the payload, cut at the limit given
    qint64 next = 0;      // where the next chunk starts: the stored size, padded to even when asked

    // The stored size does not fit before the limit.
    bool overruns() const { return dataStart + qint64(size) > end; }
};

// The chunk whose header starts at `offset` before `limit` (cut at the
// file's size); nothing when its header does not fit. Standard RIFF pads odd
// payloads to an even size; some cameras write their own chunks unpadded.
std::optional<RiffChunk> pmReadRiffChunk(ContainerFile &file, qint64 offset, qint64 limit, bool padded = true);
// True when `chunk` is a "LIST" whose list type is `type`.
bool pmIsRiffList(ContainerFile &file, const RiffChunk &chunk, const char (&type)[5]);
