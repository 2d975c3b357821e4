// pmIsMovCodecReady on arbitrary bytes. Inputs are padded with zeros past
// the size below which files are rejected unread, so every input reaches
// the atom walk.

#include "FuzzInput.h"
#include "Mp4Writer.h"
#include "library/pmContainerCheck.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Mp4Layout camera;
    camera.mediaBytes = 64;
    Mp4Layout first = camera;
    first.movieFirst = true;
    Mp4Layout audio = camera;
    audio.trackFormats = { "mp4a", "avc1" };
    Mp4Layout shortClip = camera;
    shortClip.duration = 100;
    const QByteArray head = mp4FileType() + mp4Atom("mdat", QByteArray(64, '\0'));
    fuzzWriteSeeds(*argc, *argv,
                   { { "camera", mp4CameraFile(camera) },
                     { "movie-first", mp4CameraFile(first) },
                     { "audio-first", mp4CameraFile(audio) },
                     { "short", mp4CameraFile(shortClip) },
                     { "large-media", mp4FileType() + mp4LargeAtom("mdat", QByteArray(64, '\0')) + mp4Movie(camera) },
                     { "large-movie", head + mp4AsLargeAtom(mp4Movie(camera)) },
                     { "header-v1", head + mp4Atom("moov", mp4MovieHeaderV1(1000, 60000) + mp4Track("avc1")) } });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pmIsMovCodecReady(fuzzInputFile(data, size, size_t(kMovMinimumSize) + 1));
    return 0;
}
