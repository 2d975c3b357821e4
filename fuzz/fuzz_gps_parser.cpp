// GpsParser::ParseFile on any file: header, sentence assembly, field split,
// the four sentence kinds and the number rule.
#include "FuzzTelemetryInput.h"

#include "NmeaWriter.h"
#include "Utility/pmLog.h"
#include "telemetry/GpsParser.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    pmRedirectLog(QString());
    NmeaWriter drive;
    drive.drive(20, 48.85, 2.35, 5).gsensord(0.5, -12.0, 1.02);
    QByteArray mixed = NmeaWriter::header(200);
    mixed.chop(1);
    mixed += NmeaWriter()
                 .rmc(-33.9, -70.6, 10, 45.5, false)
                 .rmc(-33.9, -70.6, 10, 45.5)
                 .gga(35.2)
                 .sentence("$GSENSOR,10,F0,40*5A")
                 .sentence("$GPGSV,1,1,00")
                 .data();
    seedCorpus(*argc, *argv, { drive.data(), mixed });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzInputFile file;
    const QString &path = file.write(data, size);
    GpsList list;
    GpsParser parser;
    parser.ParseFile(path, &list);
    checkTelemetryList(list);
    return 0;
}
