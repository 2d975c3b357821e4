/*
 * Checks AVI and MOV/MP4 files through a ContainerFile, reading a few fixed bytes or walking ISO
 * box headers, and returns a verdict with a reason for the log. The MOV path goes through size
 * gates, then requires an FTYP box first and a MOOV box after it. Inside MOOV the boxes are
 * visited in order: a movie header may refuse on duration, and the first track decides by its
 * sample format. The bool functions only test ready() on the same checks.
 */
#include "pmContainerCheck.h"

#include "Utility/pmLog.h"
#include "container/ByteOrder.h"
#include "container/ContainerFile.h"
#include "container/IsoBox.h"

#include <optional>

namespace {

// Seconds, compared against duration divided by time scale.
constexpr double kMinimumDuration = 0.2;

// The first box among [start, end) whose type, upper-cased, is `type`.
std::optional<IsoBox> findAnyCase(ContainerFile &file, qint64 start, qint64 end, const char *type)
{
    std::optional<IsoBox> found;
    // The callback returns true to keep walking and false to stop at the first match.
    pmForEachIsoBox(file, start, end, [&](const IsoBox &box) {
        if (!pmIsCodeAnyCase(box.type, type))
            return true;
        found = box;
        return false;
    });
    return found;
}

ContainerCheck damaged(const QString &reason)
{
    return { ContainerVerdict::Damaged, reason };
}

ContainerCheck unsupported(const QString &reason)
{
    return { ContainerVerdict::Unsupported, reason };
}

QString codeText(const char *code)
{
    QString text;
    // Exactly four bytes are shown, with non-printable ones as '?', so the reason never carries
    // control bytes into the log.
    for (int i = 0; i < 4; ++i)
        text += (code[i] >= 0x20 && code[i] < 0x7f) ? QChar(code[i]) : QChar('?');
    return text;
}

// Duration test of the movie header `header`: a refusal, or nothing when
// the file passes. Version 1 headers carry 64-bit times, which move the
// time scale and the duration.
std::optional<ContainerCheck> durationRefusal(ContainerFile &file, const IsoBox &header)
{
    char fields[12];
    // Only the version byte is read first, because it decides where the later fields lie.
    if (!file.readAt(header.bodyStart, fields, 1))
        return damaged(QStringLiteral("the movie header is cut short"));
    quint32 timeScale;
    quint64 duration;
    if (fields[0] == 1) {
        // In version 1, the version/flags field (4 bytes) and two 64-bit times (16 bytes) put the
        // time scale at 20 and a 64-bit duration at 24. Version 0 has 32-bit times, so these
        // fields sit at 12 and 16.
        if (!file.readAt(header.bodyStart + 20, fields, 12))
            return damaged(QStringLiteral("the movie header is cut short"));
        timeScale = pmBe32(fields);
        duration = pmBe64(fields + 4);
    } else {
        if (!file.readAt(header.bodyStart + 12, fields, 8))
            return damaged(QStringLiteral("the movie header is cut short"));
        timeScale = pmBe32(fields);
        duration = pmBe32(fields + 4);
    }
    // A time scale of 0 is not a valid header; the track test decides then.
    if (timeScale != 0 && double(duration) / double(timeScale) < kMinimumDuration) {
        pmWriteLog(QStringLiteral("pmIsMovCodecReady() - Duration is too short, filter out it - ") + file.path());
        return damaged(QStringLiteral("shorter than 0.2 s"));
    }
    return std::nullopt;
}

// Whether the first sample entry of the track `track` is H.264 or H.265.
ContainerCheck trackCheck(ContainerFile &file, const IsoBox &track)
{
    std::optional<IsoBox> box = track;
    // Each level is searched only inside the previous box's body: track, mdia, minf, stbl, stsd,
    // taking the first match each time.
    for (const char *type : { "MDIA", "MINF", "STBL", "STSD" }) {
        box = findAnyCase(file, box->bodyStart, box->end, type);
        if (!box)
            return damaged(QStringLiteral("the first track has no sample description"));
    }
    char fields[16];
    if (!file.readAt(box->bodyStart, fields, 16))
        return damaged(QStringLiteral("the first track's sample description is cut short"));
    // The stsd body holds version/flags (4), entry count (4) and the first entry's size (4), so
    // that entry's format code starts at 12.
    const char *format = fields + 12;
    if (pmIsCodeAnyCase(format, "AVC1") || pmIsCodeAnyCase(format, "HVC1") || pmIsCodeAnyCase(format, "HEV1"))
        return { ContainerVerdict::Ready, QString() };
    return unsupported(QStringLiteral("the first track is \"%1\", not H.264 or H.265").arg(codeText(format)));
}

} // namespace

bool pmIsAviCodecReady(const QString &path)
{
    ContainerFile file(path);
    return pmIsAviCodecReady(file);
}

bool pmIsAviCodecReady(ContainerFile &file)
{
    return pmCheckAviContainer(file).ready();
}

ContainerCheck pmCheckAviContainer(ContainerFile &file)
{
    if (!file.isOpen())
        return damaged(QStringLiteral("cannot be opened"));
    if (file.size() == 0)
        return damaged(QStringLiteral("empty file"));
    char handler[4];
    // A file shorter than 116 bytes cannot hold these four bytes and counts as damaged.
    if (!file.readAt(112, handler, 4))
        return damaged(QStringLiteral("cut short before its stream header"));
    // Only the first character may be either case; "264" must match exactly, while MJPG may be in
    // any case.
    const bool h264 =
        (handler[0] == 'h' || handler[0] == 'H') && handler[1] == '2' && handler[2] == '6' && handler[3] == '4';
    if (h264 || pmIsCodeAnyCase(handler, "MJPG"))
        return { ContainerVerdict::Ready, QString() };
    return unsupported(QStringLiteral("video codec \"%1\" is not H.264 or Motion-JPEG").arg(codeText(handler)));
}

bool pmIsMovCodecReady(const QString &path)
{
    ContainerFile file(path);
    return pmIsMovCodecReady(file);
}

bool pmIsMovCodecReady(ContainerFile &file)
{
    return pmCheckMovContainer(file).ready();
}

ContainerCheck pmCheckMovContainer(ContainerFile &file)
{
    if (!file.isOpen())
        return damaged(QStringLiteral("cannot be opened"));
    const qint64 fileSize = file.size();
    if (fileSize <= kMovMinimumSize)
        return damaged(QStringLiteral("only %1 bytes long").arg(fileSize));
    // Files this large are accepted without reading any box.
    if (fileSize >= kMovTrustedSize)
        return { ContainerVerdict::Ready, QString() };

    const std::optional<IsoBox> fileType = pmReadIsoBox(file, 0, fileSize);
    if (!fileType || !pmIsCodeAnyCase(fileType->type, "FTYP"))
        return unsupported(QStringLiteral("not an MP4 or MOV file (no file type box first)"));
    // MOOV is searched only after FTYP ends, not necessarily right after it.
    const std::optional<IsoBox> movie = findAnyCase(file, fileType->end, fileSize, "MOOV");
    if (!movie)
        return damaged(QStringLiteral("no movie box (cut off before its index was written)"));
    // The movie header counts only when it comes before the first track.
    std::optional<ContainerCheck> check;
    pmForEachIsoBox(file, movie->bodyStart, movie->end, [&](const IsoBox &box) {
        if (pmIsCodeAnyCase(box.type, "MVHD"))
            check = durationRefusal(file, box);
        else if (pmIsCodeAnyCase(box.type, "TRAK"))
            check = trackCheck(file, box);
        // A passing movie header leaves check empty and the walk continues; a track always sets a
        // value, so the first track ends the walk and later boxes are never read.
        return !check.has_value();
    });
    // If the walk finds no track and no refusing movie header, the file counts as damaged.
    return check.value_or(damaged(QStringLiteral("the movie has no track")));
}
