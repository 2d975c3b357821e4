// pmParseAviSensorAligned on any file, merging into samples already there.
// Input: 1 byte of seconds, 1 byte of samples present, then the file.
#include "FuzzAviSeeds.h"
#include "FuzzTelemetryInput.h"

#include "telemetry/AviTelemetry.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    seedCorpus(*argc, *argv, aviSeeds(QByteArray("\x14\x0a", 2)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    static FuzzInputFile file;
    const QString &path = file.write(data + 2, size - 2);
    GpsList list;
    for (int i = 0; i < data[1]; ++i)
        list.InsertData(1.0f, 1.0f, 0.0f, 0.0f, -1);
    pmParseAviSensorAligned(path, &list, data[0]);
    checkTelemetryList(list);
    return 0;
}
