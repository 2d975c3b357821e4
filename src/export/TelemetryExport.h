#pragma once
// Exports the telemetry of every recording of a library into one folder,
// one file per recording that has at least one position.

#include "export/TelemetryFormat.h"
#include "library/AMediaFile.h"

#include <QList>
#include <QString>

#include <functional>

struct ExportSummary {
    int exported = 0;
    int withoutGps = 0; // no sample with a position: nothing written
    int skipped = 0;    // the output file exists and --force was not given
    int failed = 0;     // unreadable recording, unknown duration, write failure
};

struct ExportStep {
    enum class Outcome { Exported, WithoutGps, Skipped, Failed };
    int index = 0;     // 1-based position in the library
    int count = 0;     // recordings in the library
    QString recording; // the recording's path
    QString output;    // the file written or skipped
    Outcome outcome = Outcome::Exported;
    QString message; // why it failed, or a warning
};

class TelemetryExport {
public:
    TelemetryExport(TelemetryFormat format, bool force);

    // Exports `recordings` (found below `root`) into `outputFolder`, which
    // must exist; `progress` is told about each recording once it is done.
    ExportSummary run(const QList<AMediaFile> &recordings, const QString &root, const QString &outputFolder,
                      const std::function<void(const ExportStep &)> &progress);

private:
    TelemetryFormat m_format;
    bool m_force;
};
