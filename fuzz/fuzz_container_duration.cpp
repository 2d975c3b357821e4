// velomo-tool's container-duration reader on arbitrary bytes, read both as
// an ISO base media (MOV/MP4) file and as an AVI file.

#include "AviHeaderWriter.h"
#include "FuzzInput.h"
#include "Mp4Writer.h"
#include "container/ContainerFile.h"
#include "library/ContainerDuration.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Mp4Layout camera;
    camera.mediaBytes = 64;
    const QByteArray head = mp4FileType() + mp4Atom("mdat", QByteArray(64, '\0'));
    fuzzWriteSeeds(*argc, *argv,
                   { { "camera", mp4CameraFile(camera) },
                     { "large-movie", head + mp4AsLargeAtom(mp4Movie(camera)) },
                     { "header-v1", head + mp4Atom("moov", mp4MovieHeaderV1(90000, 5400000)) },
                     { "avi", aviHeader("H264") } });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ContainerFile file(fuzzInputFile(data, size));
    const ContainerDuration movie = pmReadMovieDuration(file);
    const ContainerDuration avi = pmReadAviDuration(file);
    // A usable header never has a scale of 0.
    if ((movie.found && movie.scale == 0) || (avi.found && avi.scale == 0))
        std::abort();
    return 0;
}
