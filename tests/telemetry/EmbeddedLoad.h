#pragma once
// Loads a recording's bytes through the telemetry loader, as the
// application does, for the embedded-telemetry tests.

#include "telemetry/GpsList.h"
#include "telemetry/TelemetryLoader.h"

#include "ByteWriter.h"

#include <QFile>
#include <QTemporaryDir>

struct EmbeddedLoad {
    GpsList list;
    GpsData placeholder;
    TelemetryLoadResult result;

    // Writes `bytes` as `name` in `dir` and loads it as a video of `seconds`.
    bool load(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes, double seconds)
    {
        const QString path = dir.filePath(name);
        if (!writeFileBytes(path, bytes))
            return false;
        result = TelemetryLoader(list, placeholder).load(path, seconds);
        return true;
    }
};

inline QByteArray readWholeFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
