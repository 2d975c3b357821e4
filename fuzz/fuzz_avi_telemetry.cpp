// pmParseAviTelemetry on any file: the walk, GPS records and fillers, then
// the aligned G-sensor records. Input: 1 byte of seconds, then the file.
#include "FuzzAviSeeds.h"
#include "FuzzTelemetryInput.h"

#include "telemetry/AviTelemetry.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    seedCorpus(*argc, *argv, aviSeeds(QByteArray(1, char(20))));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static FuzzInputFile file;
    const QString &path = file.write(data + 1, size - 1);
    GpsList list;
    pmParseAviTelemetry(path, &list, data[0]);
    checkTelemetryList(list);
    return 0;
}
