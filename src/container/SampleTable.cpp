/*
 * Reads a track's handler, time scale and first sample entry type, then merges the four sample
 * tables into one list of samples. readTable bounds each table by its stated count, the room in
 * its box and kMaxIsoSamples, and loads it with one readRange. pmResolveSamples then walks the
 * chunks in order, taking samples per chunk from the stsc runs, durations from the stts runs and
 * sizes from stsz, and laying each chunk's samples end to end from its offset. The first
 * disagreement ends the list with a reason, and a table fault takes precedence over it.
 */
#include "container/SampleTable.h"

#include "container/ByteOrder.h"
#include "container/ContainerFile.h"

#include <algorithm>
#include <cstring>

namespace {

// The body of a full box (version and flags first) from `skip` bytes on,
// with at most `maxEntries` entries of `entrySize` bytes after a 32-bit
// count at `countOffset`. Sets `entries` to the count the body really holds.
QByteArray readTable(ContainerFile &file, const IsoBox &box, qint64 countOffset, qint64 entrySize, qint64 &entries,
                     QString &fault)
{
    // Every early return leaves entries at 0, so callers never index a table that was not read.
    entries = 0;
    char count[4];
    if (box.bodySize() < countOffset + 4 || !file.readAt(box.bodyStart + countOffset, count, 4)) {
        fault = QStringLiteral("the %1 box is cut short").arg(QString::fromLatin1(box.type, 4));
        return {};
    }
    const qint64 stated = pmBe32(count);
    // Example: body 100, countOffset 4, entrySize 8 gives (100 - 8) / 8 = 11 entries at most.
    const qint64 room = (box.bodySize() - countOffset - 4) / entrySize;
    entries = std::min({ stated, room, kMaxIsoSamples });
    // fault is written only when something is wrong, so with one string shared across tables the
    // last problem found wins.
    if (entries < stated)
        fault = QStringLiteral("the %1 box claims %2 entries and holds %3")
                    .arg(QString::fromLatin1(box.type, 4))
                    .arg(stated)
                    .arg(entries);
    if (entries == 0)
        return {};
    const QByteArray data = file.readRange(box.bodyStart + countOffset + 4, entries * entrySize);
    if (data.isEmpty()) {
        entries = 0;
        fault = QStringLiteral("the %1 box cannot be read").arg(QString::fromLatin1(box.type, 4));
    }
    return data;
}

} // namespace

IsoTrack pmReadIsoTrack(ContainerFile &file, const IsoBox &trak)
{
    IsoTrack track;
    track.box = trak;
    const std::optional<IsoBox> media = pmFindIsoBox(file, trak.bodyStart, trak.end, "mdia");
    if (!media)
        return track;
    if (const std::optional<IsoBox> handler = pmFindIsoBox(file, media->bodyStart, media->end, "hdlr");
        handler && handler->bodySize() >= 12)
        file.readAt(handler->bodyStart + 8, track.handler, 4);
    if (const std::optional<IsoBox> header = pmFindIsoBox(file, media->bodyStart, media->end, "mdhd")) {
        char fields[24];
        if (header->bodySize() >= 1 && file.readAt(header->bodyStart, fields, 1)) {
            // Version 1 stores 64-bit creation and modification times (4 + 8 + 8 = 20); version 0
            // stores 32-bit ones (4 + 4 + 4 = 12).
            const qint64 at = fields[0] == 1 ? 20 : 12;
            if (header->bodySize() >= at + 4 && file.readAt(header->bodyStart + at, fields, 4))
                track.timeScale = pmBe32(fields);
        }
    }
    track.sampleTable = pmFindIsoPath(file, *media, { "minf", "stbl" });
    if (track.sampleTable) {
        if (const std::optional<IsoBox> description =
                pmFindIsoBox(file, track.sampleTable->bodyStart, track.sampleTable->end, "stsd");
            description && description->bodySize() >= 16)
            file.readAt(description->bodyStart + 12, track.sampleEntry, 4);
    }
    return track;
}

QList<IsoTrack> pmReadIsoTracks(ContainerFile &file, const IsoBox &moov)
{
    QList<IsoTrack> tracks;
    pmForEachIsoBox(file, moov.bodyStart, moov.end, [&](const IsoBox &box) {
        if (pmIsCode(box.type, "trak"))
            tracks.append(pmReadIsoTrack(file, box));
        return true;
    });
    return tracks;
}

IsoSampleList pmResolveSamples(ContainerFile &file, const IsoTrack &track)
{
    IsoSampleList result;
    if (!track.sampleTable) {
        result.fault = QStringLiteral("the track has no sample table");
        return result;
    }
    const IsoBox &table = *track.sampleTable;
    const auto find = [&](const char *type) { return pmFindIsoBox(file, table.bodyStart, table.end, type); };
    const std::optional<IsoBox> times = find("stts");
    const std::optional<IsoBox> chunks = find("stsc");
    const std::optional<IsoBox> sizes = find("stsz");
    std::optional<IsoBox> offsets = find("stco");
    // stco is preferred; co64, with 8-byte offsets, is looked up only when stco is missing.
    const bool wideOffsets = !offsets;
    if (wideOffsets)
        offsets = find("co64");
    if (!times || !chunks || !sizes || !offsets) {
        result.fault = QStringLiteral("the sample table lacks one of stts, stsc, stsz, stco/co64");
        return result;
    }

    QString fault;
    qint64 timeRuns, chunkRuns, chunkCount;
    // Each count follows 4 bytes of version and flags; stts entries hold count and duration, stsc
    // entries first chunk, samples per chunk and description index.
    const QByteArray timeTable = readTable(file, *times, 4, 8, timeRuns, fault);
    const QByteArray chunkTable = readTable(file, *chunks, 4, 12, chunkRuns, fault);
    const QByteArray offsetTable = readTable(file, *offsets, 4, wideOffsets ? 8 : 4, chunkCount, fault);

    char sizeHead[12];
    if (sizes->bodySize() < 12 || !file.readAt(sizes->bodyStart, sizeHead, 12)) {
        result.fault = QStringLiteral("the stsz box is cut short");
        return result;
    }
    // A nonzero fixed size means stsz carries no per-sample table and the stated count stands
    // alone.
    const quint32 fixedSize = pmBe32(sizeHead + 4);
    qint64 sampleCount = pmBe32(sizeHead + 8);
    QByteArray sizeTable;
    if (fixedSize == 0) {
        qint64 listed;
        sizeTable = readTable(file, *sizes, 8, 4, listed, fault);
        // With a table, the sample count becomes the number of sizes actually read.
        sampleCount = listed;
    } else if (sampleCount > kMaxIsoSamples) {
        fault = QStringLiteral("the stsz box claims %1 samples").arg(sampleCount);
        sampleCount = kMaxIsoSamples;
    }

    // The reservation is capped so that a damaged count does not claim memory before any sample is
    // checked.
    result.samples.reserve(qsizetype(std::min<qint64>(sampleCount, 4096)));
    qint64 timeRun = 0;
    // timeLeft is the number of samples still covered by the current stts run.
    quint32 timeLeft = timeRuns > 0 ? pmBe32(timeTable.constData()) : 0;
    quint64 clock = 0;
    qint64 chunkRun = 0;
    qint64 sample = 0;
    QString stop;
    // Example: stsc runs {1, 3} and {4, 2}: chunks 1 to 3 hold 3 samples each; at chunk index 3
    // the while moves to the second run because 4 <= 4, giving 2 per chunk from then on.
    for (qint64 chunk = 0; chunk < chunkCount && sample < sampleCount && stop.isEmpty(); ++chunk) {
        // The run that covers this chunk (first chunks are counted from 1).
        while (chunkRun + 1 < chunkRuns && pmBe32(chunkTable.constData() + (chunkRun + 1) * 12) <= quint64(chunk + 1))
            ++chunkRun;
        // Without any run, or when the first run starts after this chunk, the samples per chunk
        // are unknown.
        if (chunkRuns == 0 || pmBe32(chunkTable.constData() + chunkRun * 12) > quint64(chunk + 1)) {
            stop = QStringLiteral("chunk %1 has no entry in stsc").arg(chunk + 1);
            break;
        }
        const quint32 perChunk = pmBe32(chunkTable.constData() + chunkRun * 12 + 4);
        // co64 offsets are clamped to INT64_MAX so the conversion never turns negative; the
        // file-size test below then stops the walk.
        qint64 offset = wideOffsets ? qint64(std::min<quint64>(pmBe64(offsetTable.constData() + chunk * 8), INT64_MAX))
                                    : qint64(pmBe32(offsetTable.constData() + chunk * 4));
        for (quint32 i = 0; i < perChunk && sample < sampleCount; ++i, ++sample) {
            // stts runs with a count of zero are skipped.
            while (timeLeft == 0 && timeRun + 1 < timeRuns)
                timeLeft = pmBe32(timeTable.constData() + ++timeRun * 8);
            if (timeLeft == 0) {
                stop = QStringLiteral("stts ends before sample %1").arg(sample + 1);
                break;
            }
            const quint32 size = fixedSize != 0 ? fixedSize : pmBe32(sizeTable.constData() + sample * 4);
            // Written as a subtraction so offset + size cannot overflow; an offset past the end is
            // caught first.
            if (offset > file.size() || qint64(size) > file.size() - offset) {
                stop = QStringLiteral("sample %1 lies past the end of the file").arg(sample + 1);
                break;
            }
            const quint32 duration = pmBe32(timeTable.constData() + timeRun * 8 + 4);
            result.samples.append({ offset, size, clock, duration });
            clock += duration;
            --timeLeft;
            // Samples of one chunk are contiguous, so the next starts where this one ends.
            offset += size;
        }
    }
    // The chunks ran out before every sample the tables count was placed.
    if (stop.isEmpty() && sample < sampleCount)
        stop = QStringLiteral("the chunks hold %1 of %2 samples").arg(sample).arg(sampleCount);
    result.fault = fault.isEmpty() ? stop : fault;
    return result;
}
