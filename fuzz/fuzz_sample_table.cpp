// The track and sample-table resolver on arbitrary bytes: every sample it
// gives lies inside the file and the list stays within its bound.
#include "FuzzEmbedded.h"

#include "container/SampleTable.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzWriteSeeds(*argc, *argv, gpmfSeeds() + cammSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ContainerFile file(fuzzInputFile(data, size));
    const std::optional<IsoBox> movie = pmFindTopBox(file, "moov");
    if (!movie)
        return 0;
    for (const IsoTrack &track : pmReadIsoTracks(file, *movie)) {
        const IsoSampleList samples = pmResolveSamples(file, track);
        if (samples.samples.size() > kMaxIsoSamples)
            __builtin_trap();
        for (const IsoSample &s : samples.samples) {
            if (s.offset < 0 || s.offset + qint64(s.size) > file.size())
                __builtin_trap();
        }
    }
    return 0;
}
