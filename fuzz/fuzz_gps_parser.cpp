// GpsParser::ParseFile on any file: header, sentence assembly, field split,
// the four sentence kinds and the number rule. The same bytes fed one at a
// time through ProcessChar must give the same list as the file read in
// pieces.
#include "FuzzTelemetryInput.h"

#include "NmeaWriter.h"
#include "Utility/pmLog.h"
#include "telemetry/GpsParser.h"
#include "telemetry/TelemetryFile.h"

#include <algorithm>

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
    if (!parser.ParseFile(path, &list))
        return 0;
    checkTelemetryList(list);

    // A header may limit what ParseFile reads: compare on the bytes it read.
    TelemetryFile input;
    if (!input.open(path))
        __builtin_trap();
    const size_t parsed = std::min<size_t>(size, size_t(parser.GetNmeaFileSize(input)));
    static FuzzInputFile lineFeed;
    static const uint8_t newline = '\n';
    GpsList bytewise;
    GpsParser single;
    single.ParseFile(lineFeed.write(&newline, 1), &bytewise); // sets the target list
    for (size_t i = 0; i < parsed; ++i)
        single.ProcessChar(data[i]);
    if (!sameTelemetry(list, bytewise))
        __builtin_trap();
    return 0;
}
