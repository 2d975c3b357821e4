/*
 * Opens the video once and offers the same ContainerFile to each reader in kSources order. Any
 * fault a reader reports is logged, and the first result with fixes or accelerations is returned.
 */
#include "telemetry/EmbeddedSources.h"

#include "Utility/pmLog.h"
#include "container/ContainerFile.h"
#include "telemetry/CammReader.h"
#include "telemetry/FreeGpsReader.h"
#include "telemetry/GpmfReader.h"
#include "telemetry/NmeaBoxReader.h"

namespace {

struct Source {
    const char *name;
    EmbeddedTelemetry (*read)(ContainerFile &);
};

const Source kSources[] = {
    { "freegps", pmReadFreeGps },
    { "gpmf", pmReadGpmf },
    { "nmea-box", pmReadNmeaBox },
    { "camm", pmReadCamm },
};

} // namespace

EmbeddedTelemetry pmReadEmbeddedTelemetry(const QString &path, QString &source)
{
    source.clear();
    ContainerFile file(path);
    if (!file.isOpen())
        return {};
    for (const Source &candidate : kSources) {
        EmbeddedTelemetry data = candidate.read(file);
        // A fault is logged even when its reader also returns data. A reader that recognises its
        // format but yields nothing does not stop the search.
        if (!data.fault.isEmpty())
            pmWriteLog(QStringLiteral("Embedded telemetry (%1) - %2 - %3")
                           .arg(QLatin1String(candidate.name), data.fault, path));
        if (data.hasData()) {
            source = QLatin1String(candidate.name);
            return data;
        }
    }
    return {};
}
