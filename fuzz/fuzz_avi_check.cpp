// pmIsAviCodecReady on arbitrary bytes.

#include "AviHeaderWriter.h"
#include "FuzzInput.h"
#include "library/pmContainerCheck.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Seeds the corpus with AVI headers for three codec tags, so mutations begin from well-formed
    // headers.
    fuzzWriteSeeds(*argc, *argv,
                   { { "h264", aviHeader("H264") }, { "mjpg", aviHeader("mjpg") }, { "xvid", aviHeader("XVID") } });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The result is discarded; only a crash counts.
    pmIsAviCodecReady(fuzzInputFile(data, size));
    return 0;
}
