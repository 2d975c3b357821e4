// velomo-tool: the headless companion of Velomo Manager. It lists a card's
// recordings, shows the telemetry of one file and exports GPS tracks, with
// the application's own library and telemetry code.

#include "Utility/pmLog.h"
#include "Utility/pmSettings.h"
#include "cli/ToolCommands.h"
#include "cli/ToolCommon.h"

#include <QCoreApplication>

namespace {

// Written for -h or --help when that option comes before the command; each command has its own
// help text for "COMMAND --help".
const char kToolHelp[] = "Usage: velomo-tool [--log PATH] COMMAND [ARGUMENTS]\n"
                         "       velomo-tool --help | --version\n"
                         "\n"
                         "Commands:\n"
                         "  scan FOLDER [--json]                    list the recordings below FOLDER\n"
                         "  telemetry FILE [--duration SECONDS]     print a recording's or NMEA log's\n"
                         "      [--format json|csv|gpx|kml] [--output PATH]   telemetry\n"
                         "  export FOLDER OUTDIR [--format gpx|kml|csv] [--force]\n"
                         "                                          one track file per recording\n"
                         "\n"
                         "'velomo-tool COMMAND --help' describes a command. Log lines are discarded\n"
                         "unless --log PATH (or VELOMO_LOG_FILE) names a file. Exit status: 0 done,\n"
                         "1 failed (missing input, output not written, failed recordings), 2 usage error.\n"
                         "\n"
                         "  --log PATH     append log lines to PATH\n"
                         "  -h, --help     show this help\n"
                         "  -v, --version  show the version\n"
                         "\n"
                         "Examples:\n"
                         "  velomo-tool --version\n"
                         "  velomo-tool scan /media/card\n"
                         "  velomo-tool --log tool.log telemetry FILE0001.MP4 --format gpx\n";

} // namespace

// Sets the name and version, handles the global options, then hands the remaining arguments to the
// chosen command and returns its exit status.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velomo-tool"));
    QCoreApplication::setApplicationVersion(pmGetAppVersion());
    // Unlike the application, the tool keeps its log out of the documents
    // folder unless a log file is named.
    if (qEnvironmentVariableIsEmpty("VELOMO_LOG_FILE"))
        pmRedirectLog(QString());

    // mid(1) drops the program name.
    QStringList arguments = app.arguments().mid(1);
    // Options before the command.
    while (!arguments.isEmpty() && arguments.first().startsWith(QLatin1Char('-'))) {
        const QString option = arguments.takeFirst();
        // --help and --version return at once, whatever else follows on the command line.
        if (option == QLatin1String("--help") || option == QLatin1String("-h"))
            return toolWriteStdout(kToolHelp) ? ToolOk : ToolFailed;
        if (option == QLatin1String("--version") || option == QLatin1String("-v"))
            return toolWriteStdout("velomo-tool " + pmGetAppVersion().toUtf8() + '\n') ? ToolOk : ToolFailed;
        // A "--log" with nothing after it is reported as an unknown option.
        if (option == QLatin1String("--log") && !arguments.isEmpty()) {
            pmRedirectLog(arguments.takeFirst());
        } else if (option.startsWith(QLatin1String("--log="))) {
            // mid(6) drops "--log=", so "--log=" on its own passes an empty string.
            pmRedirectLog(option.mid(6));
        } else {
            toolError(QStringLiteral("unknown option '%1'\nTry 'velomo-tool --help'.").arg(option));
            return ToolUsage;
        }
    }
    if (arguments.isEmpty()) {
        toolError(QStringLiteral("no command given\nTry 'velomo-tool --help'."));
        return ToolUsage;
    }
    // The command name must match exactly, case included. The command receives the remaining
    // arguments without its own name, as ToolCommands.h expects.
    const QString command = arguments.takeFirst();
    if (command == QLatin1String("scan"))
        return runScanCommand(arguments);
    if (command == QLatin1String("telemetry"))
        return runTelemetryCommand(arguments);
    if (command == QLatin1String("export"))
        return runExportCommand(arguments);
    // A command name that matches none of the three is a usage error with exit status 2.
    toolError(QStringLiteral("unknown command '%1'\nTry 'velomo-tool --help'.").arg(command));
    return ToolUsage;
}
