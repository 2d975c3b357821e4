// velomo-tool export FOLDER OUTDIR: one GPX, KML or CSV file per recording
// of the library that has GPS positions.

#include "cli/ToolCommands.h"
#include "cli/ToolCommon.h"
#include "export/TelemetryExport.h"
#include "library/RecordingLibrary.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace {

// Written to standard output for -h or --help before any folder is checked; the options it lists
// have to stay in step with those passed to toolParse below.
const char kExportHelp[] = "Usage: velomo-tool export FOLDER OUTDIR [--format gpx|kml|csv] [--force] [--log PATH]\n"
                           "\n"
                           "Writes one file per recording below FOLDER that has GPS positions into OUTDIR\n"
                           "(created when missing), named after the recording. Recordings with the same\n"
                           "name in different folders are named after their paths relative to FOLDER.\n"
                           "Existing files are kept and counted as skipped unless --force is given.\n"
                           "The exit status is 1 when any recording failed.\n"
                           "\n"
                           "  --format FORMAT  gpx (default), kml or csv\n"
                           "  --force          overwrite existing files\n"
                           "  --log PATH       append log lines to PATH\n"
                           "  -h, --help       show this help\n"
                           "\n"
                           "Examples:\n"
                           "  velomo-tool export /media/card ~/tracks\n"
                           "  velomo-tool export /media/card ~/tracks --format kml --force\n"
                           "  velomo-tool export /media/card ~/tracks --log export.log\n";

// Progress on standard error: one line per recording, or one line kept
// rewritten on a terminal (failures still get lines of their own).
class ExportProgressPrinter {
public:
    // Progress is rewritten in place only when standard error is a terminal, so output redirected
    // to a file gets plain lines with no carriage returns or escape codes.
    ExportProgressPrinter()
        : m_terminal(::isatty(STDERR_FILENO) == 1)
    {
    }

    // Called once per recording through the lambda in runExportCommand. It builds a counter such
    // as "[3/10] " and a text for the outcome; a skipped step names the existing output first,
    // e.g. "[3/10] skipped, a.gpx exists: A.MP4".
    void operator()(const ExportStep &step)
    {
        const QString counter = QStringLiteral("[%1/%2] ").arg(step.index).arg(step.count);
        QString line;
        switch (step.outcome) {
        case ExportStep::Outcome::Exported:
            line = QStringLiteral("exported %1 -> %2").arg(step.recording, step.output);
            break;
        case ExportStep::Outcome::WithoutGps:
            line = QStringLiteral("no GPS data: %1").arg(step.recording);
            break;
        case ExportStep::Outcome::Skipped:
            line = QStringLiteral("skipped, %1 exists: %2").arg(step.output, step.recording);
            break;
        case ExportStep::Outcome::Failed:
            line = QStringLiteral("failed: %1").arg(step.message);
            break;
        }
        // Off a terminal every step is a full line. On a terminal, "\r\033[K" returns to the line
        // start and erases it. A failure then gets its own full line ending in a newline, so it
        // stays visible, while other outcomes show only the counter and file name and leave the
        // line open for the next step to overwrite.
        if (!m_terminal) {
            toolProgress(counter + line + QLatin1Char('\n'));
        } else if (step.outcome == ExportStep::Outcome::Failed) {
            toolProgress(QStringLiteral("\r\033[K") + counter + line + QLatin1Char('\n'));
        } else {
            toolProgress(QStringLiteral("\r\033[K") + counter + QFileInfo(step.recording).fileName());
            m_lineOpen = true;
        }
    }

    // Call after the export and before the summary; otherwise the summary would be printed on the
    // same line as the last rewritten file name.
    void finish()
    {
        if (m_lineOpen)
            toolProgress(QStringLiteral("\r\033[K"));
    }

private:
    bool m_terminal;
    // Set once a line without a newline has been written on a terminal. It is never reset, so
    // finish may also erase a line that is already empty.
    bool m_lineOpen = false;
};

} // namespace

// Parses the options and accepts only gpx, kml or csv. It then makes both folders absolute, checks
// FOLDER, and creates and checks OUTDIR. Finally it scans the library, exports, and prints the
// summary counts.
int runExportCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption formatOption(QStringLiteral("format"), QStringLiteral("Output format."),
                                          QStringLiteral("FORMAT"), QStringLiteral("gpx"));
    const QCommandLineOption forceOption(QStringLiteral("force"), QStringLiteral("Overwrite existing files."));
    if (!toolParse(parser, QStringLiteral("export"), arguments, { formatOption, forceOption }))
        return ToolUsage;
    // Help is handled before toolApplyLog, so "--help --log PATH" prints help without redirecting
    // the log.
    if (parser.isSet(QStringLiteral("help")))
        return toolWriteStdout(kExportHelp) ? ToolOk : ToolFailed;
    toolApplyLog(parser);

    const QStringList folders = parser.positionalArguments();
    if (folders.size() != 2) {
        toolError(QStringLiteral("export: expected FOLDER and OUTDIR\nTry 'velomo-tool export --help'."));
        return ToolUsage;
    }
    const QString formatName = parser.value(formatOption);
    const std::optional<TelemetryFormat> format = pmTelemetryFormatNamed(formatName);
    // pmTelemetryFormatNamed also accepts json, which the telemetry command uses, so json is
    // rejected here as a usage error.
    if (!format || *format == TelemetryFormat::Json) {
        toolError(QStringLiteral("export: unknown format '%1' (use gpx, kml or csv)").arg(formatName));
        return ToolUsage;
    }
    const QString folder = QFileInfo(folders[0]).absoluteFilePath();
    const QString outputFolder = QFileInfo(folders[1]).absoluteFilePath();
    if (!toolCheckFolder(folder))
        return ToolFailed;
    // mkpath also returns true for a folder that already exists, so the second toolCheckFolder is
    // the check that rejects an output folder that cannot be listed.
    if (!QDir().mkpath(outputFolder)) {
        toolError(QStringLiteral("%1: cannot create the output folder").arg(outputFolder));
        return ToolFailed;
    }
    if (!toolCheckFolder(outputFolder))
        return ToolFailed;

    RecordingLibrary library;
    library.searchFolder(folder);
    ExportProgressPrinter printer;
    TelemetryExport exporter(*format, parser.isSet(forceOption));
    // The lambda captures the printer by reference, so its open-line state carries over from one
    // step to the next.
    const ExportSummary summary =
        exporter.run(library.videoLib(), folder, outputFolder, [&printer](const ExportStep &step) { printer(step); });
    printer.finish();
    toolProgress(QStringLiteral("%1 exported, %2 without GPS data, %3 skipped (file exists), %4 failed\n")
                     .arg(summary.exported)
                     .arg(summary.withoutGps)
                     .arg(summary.skipped)
                     .arg(summary.failed));
    // Only failed recordings make the exit status 1; skipped recordings and recordings without GPS
    // still give 0.
    return summary.failed > 0 ? ToolFailed : ToolOk;
}
