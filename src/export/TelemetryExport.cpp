/*
 * Runs one export pass. Every output name is chosen up front with pmExportFileNames(), so names
 * stay unique across the whole set. Each recording is then loaded, checked and written in turn.
 * The if-else chain counts each recording in exactly one summary counter before reporting it to
 * the progress callback.
 */
#include "export/TelemetryExport.h"

#include "export/ExportNames.h"
#include "export/TelemetryReport.h"
#include "export/pmAtomicWrite.h"

#include <QDir>
#include <QFileInfo>

TelemetryExport::TelemetryExport(TelemetryFormat format, bool force)
    : m_format(format)
    , m_force(force)
{
}

ExportSummary TelemetryExport::run(const QList<AMediaFile> &recordings, const QString &root,
                                   const QString &outputFolder, const std::function<void(const ExportStep &)> &progress)
{
    QStringList paths;
    for (const AMediaFile &recording : recordings)
        paths << recording.path();
    const QStringList names = pmExportFileNames(paths, root, pmTelemetryFormatExtension(m_format));
    const QDir out(outputFolder);

    ExportSummary summary;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        ExportStep step;
        step.index = int(i + 1);
        step.count = int(paths.size());
        step.recording = paths[i];
        step.output = out.filePath(names[i]);

        TelemetryReport report;
        QStringList warnings;
        QString error;
        // The checks run in this order, so a recording that fails to load or has no position is
        // counted as failed or without GPS even when its output file already exists.
        if (!pmLoadTelemetryReport(paths[i], std::nullopt, report, error, warnings)) {
            step.outcome = ExportStep::Outcome::Failed;
            step.message = error;
            ++summary.failed;
        } else if (!report.hasPosition()) {
            step.outcome = ExportStep::Outcome::WithoutGps;
            ++summary.withoutGps;
        } else if (!m_force && QFileInfo::exists(step.output)) {
            step.outcome = ExportStep::Outcome::Skipped;
            ++summary.skipped;
        } else if (!pmWriteFileAtomically(step.output, pmFormatTelemetry(report, m_format), error)) {
            step.outcome = ExportStep::Outcome::Failed;
            step.message = error;
            ++summary.failed;
        } else {
            step.outcome = ExportStep::Outcome::Exported;
            ++summary.exported;
        }
        // progress may be empty, in which case no callback is made.
        if (progress)
            progress(step);
    }
    return summary;
}
