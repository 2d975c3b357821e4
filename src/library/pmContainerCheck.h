#pragma once
// Quick playability checks of camera video files: they read a few bytes and
// the atom headers only, and never decode video.

#include <QString>

class ContainerFile;

// MOV/MP4 files of this size or less are rejected unread; files of at least
// kMovTrustedSize bytes are accepted unread.
constexpr qint64 kMovMinimumSize = 2048;
constexpr qint64 kMovTrustedSize = 1717986919;

// Why a file was left out of the library: damaged (cut short, no index, no
// track) or unsupported (another container or codec).
enum class ContainerVerdict { Ready, Damaged, Unsupported };
struct ContainerCheck {
    ContainerVerdict verdict = ContainerVerdict::Damaged;
    QString reason; // for the log; empty when ready
    bool ready() const { return verdict == ContainerVerdict::Ready; }
};

// The checks below, with the reason of a refusal.
ContainerCheck pmCheckAviContainer(ContainerFile &file);
ContainerCheck pmCheckMovContainer(ContainerFile &file);

// True when the AVI file's first stream handler (the FourCC at offset 112)
// is H.264 ("H264", "h264") or Motion-JPEG ("MJPG" in any case).
bool pmIsAviCodecReady(const QString &path);
bool pmIsAviCodecReady(ContainerFile &file);

// True when the MOV/MP4 file passes the size limits, lasts at least 0.2 s
// and its first track is H.264 ("avc1") or H.265 ("hvc1", "hev1"), in any
// case, walking the box headers from the
// file type box down to the first track's sample description.
bool pmIsMovCodecReady(const QString &path);
bool pmIsMovCodecReady(ContainerFile &file);
