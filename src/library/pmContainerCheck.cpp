#include "pmContainerCheck.h"

#include "ContainerFile.h"
#include "Utility/pmLog.h"

#include <cstring>
#include <optional>

namespace {

// The atom the walk looks for next; the walk only ever steps deeper.
enum class WalkState { FileStart, TopLevel, Movie, Track, Media, MediaInformation, SampleTable };

constexpr double kMinimumDuration = 0.2;

quint32 be32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | quint32(u[3]);
}

quint64 be64(const char *p)
{
    return (quint64(be32(p)) << 32) | be32(p + 4);
}

// Four characters compared without regard to ASCII case.
bool isCode(const char *p, const char (&code)[5])
{
    for (int i = 0; i < 4; ++i) {
        char c = p[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != code[i])
            return false;
    }
    return true;
}

// The state entered by stepping into an atom of type `type`, if it is the
// one looked for in `state`.
std::optional<WalkState> childState(WalkState state, const char *type)
{
    switch (state) {
    case WalkState::TopLevel:
        if (isCode(type, "MOOV"))
            return WalkState::Movie;
        break;
    case WalkState::Movie:
        if (isCode(type, "TRAK"))
            return WalkState::Track;
        break;
    case WalkState::Track:
        if (isCode(type, "MDIA"))
            return WalkState::Media;
        break;
    case WalkState::Media:
        if (isCode(type, "MINF"))
            return WalkState::MediaInformation;
        break;
    case WalkState::MediaInformation:
        if (isCode(type, "STBL"))
            return WalkState::SampleTable;
        break;
    default:
        break;
    }
    return std::nullopt;
}

// Duration test of the movie header whose fields start at `body`. Returns
// where the walk resumes, or nothing when the file must be rejected.
// Version 1 headers carry 64-bit times, which move the time scale and the
// duration and lengthen the fixed part.
std::optional<qint64> movieHeaderEnd(ContainerFile &file, qint64 body)
{
    char fields[12];
    if (!file.readAt(body, fields, 1))
        return std::nullopt;
    quint32 timeScale;
    quint64 duration;
    qint64 end;
    if (fields[0] == 1) {
        if (!file.readAt(body + 20, fields, 12))
            return std::nullopt;
        timeScale = be32(fields);
        duration = be64(fields + 4);
        end = body + 112;
    } else {
        if (!file.readAt(body + 12, fields, 8))
            return std::nullopt;
        timeScale = be32(fields);
        duration = be32(fields + 4);
        end = body + 100;
    }
    // A time scale of 0 is not a valid header; the track test decides then.
    if (timeScale != 0 && double(duration) / double(timeScale) < kMinimumDuration) {
        pmWriteLog(QStringLiteral("pmIsMovCodecReady() - Duration is too short, filter out it - ") + file.path());
        return std::nullopt;
    }
    return end;
}

// The first sample entry of the sample description starting at `body`.
bool sampleEntryIsH264(ContainerFile &file, qint64 body)
{
    char fields[16];
    return file.readAt(body, fields, 16) && isCode(fields + 12, "AVC1");
}

} // namespace

bool pmIsAviCodecReady(const QString &path)
{
    ContainerFile file(path);
    return pmIsAviCodecReady(file);
}

bool pmIsAviCodecReady(ContainerFile &file)
{
    if (!file.isOpen() || file.size() == 0)
        return false;
    char handler[4];
    if (!file.readAt(112, handler, 4))
        return false;
    const bool h264 = (handler[0] == 'h' || handler[0] == 'H') && handler[1] == '2' && handler[2] == '6'
        && handler[3] == '4';
    return h264 || isCode(handler, "MJPG");
}

bool pmIsMovCodecReady(const QString &path)
{
    ContainerFile file(path);
    return pmIsMovCodecReady(file);
}

bool pmIsMovCodecReady(ContainerFile &file)
{
    if (!file.isOpen())
        return false;
    const qint64 fileSize = file.size();
    if (fileSize <= kMovMinimumSize)
        return false;
    if (fileSize >= kMovTrustedSize)
        return true;

    WalkState state = WalkState::FileStart;
    qint64 pos = 0;
    for (;;) {
        char header[8];
        if (!file.readAt(pos, header, 8))
            return false;
        const qint32 size = qint32(be32(header));
        const char *type = header + 4;
        // An atom of size 1 carries its real size in the 8 bytes after the
        // header; its content starts after them.
        const qint64 body = pos + (size == 1 ? 16 : 8);
        pos += 8;

        if (state == WalkState::FileStart) {
            if (!isCode(type, "FTYP"))
                return false;
            state = WalkState::TopLevel;
        } else if (state == WalkState::Movie && isCode(type, "MVHD")) {
            const std::optional<qint64> end = movieHeaderEnd(file, body);
            if (!end)
                return false;
            pos = *end;
            continue;
        } else if (state == WalkState::SampleTable && isCode(type, "STSD")) {
            return sampleEntryIsH264(file, body);
        } else if (const std::optional<WalkState> child = childState(state, type)) {
            state = *child;
            pos = body;
            continue;
        }

        // Skip the whole atom.
        qint64 distance;
        if (size == 1) {
            char largeSize[8];
            if (!file.readAt(pos, largeSize, 8))
                return false;
            pos += 8;
            const quint32 low = quint32(be64(largeSize));
            if (low == 0)
                return false;
            distance = qint64(low) - 16;
        } else {
            distance = qint64(size) - 8;
        }
        if (distance < 0 || distance > fileSize)
            return false;
        pos += distance;
    }
}
