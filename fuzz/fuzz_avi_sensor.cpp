// pmParseAviSensor on any file: the walk and one sample per G-sensor record.
#include "FuzzAviSeeds.h"
#include "FuzzTelemetryInput.h"

#include "telemetry/AviTelemetry.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    seedCorpus(*argc, *argv, aviSeeds(QByteArray()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzInputFile file;
    const QString &path = file.write(data, size);
    GpsList list;
    pmParseAviSensor(path, &list);
    checkTelemetryList(list);
    return 0;
}
