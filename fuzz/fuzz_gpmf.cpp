// pmReadGpmf on arbitrary bytes, its data placed into a minute of samples.
#include "FuzzEmbedded.h"

#include "telemetry/GpmfReader.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzWriteSeeds(*argc, *argv, gpmfSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzEmbeddedReader(data, size, pmReadGpmf);
    return 0;
}
