// velomo-tool telemetry FILE: what the application reads from one recording
// or NMEA log, as JSON, CSV, GPX or KML.

#include "cli/ToolCommands.h"
#include "cli/ToolCommon.h"
#include "export/TelemetryFormat.h"
#include "export/TelemetryReport.h"
#include "export/pmAtomicWrite.h"
#include "telemetry/GpsList.h"

#include <charconv>
#include <cmath>

namespace {

// Written to standard output for -h or --help; the range it gives for --duration matches the bound
// checked in parseDuration.
const char kTelemetryHelp[] = "Usage: velomo-tool telemetry FILE [--duration SECONDS] [--format json|csv|gpx|kml]\n"
                              "                             [--output PATH] [--log PATH]\n"
                              "\n"
                              "Prints the telemetry the application reads for FILE. A file named .AVI, .MOV\n"
                              "or .MP4 is a recording: its NMEA log is searched for beside it, or its\n"
                              "embedded GPS and G-sensor chunks are read, and the samples are fitted to\n"
                              "its duration. Any other file is read as an NMEA log on its own.\n"
                              "\n"
                              "  --duration SECONDS  the recording's duration (0 to 86400); by default it\n"
                              "                      is read from the file's header\n"
                              "  --format FORMAT     json (default), csv, gpx or kml\n"
                              "  --output PATH       write to PATH instead of standard output\n"
                              "  --log PATH          append log lines to PATH\n"
                              "  -h, --help          show this help\n"
                              "\n"
                              "Examples:\n"
                              "  velomo-tool telemetry FILE0001.MP4\n"
                              "  velomo-tool telemetry FILE0001.AVI --duration 60 --format csv\n"
                              "  velomo-tool telemetry FILE0001.nmea --format gpx --output FILE0001.gpx\n"
                              "  velomo-tool telemetry FILE0001.MOV --log telemetry.log\n";

// A finite number of seconds from 0 to one day, written with a point.
std::optional<double> parseDuration(const QString &text)
{
    // toLatin1 turns any character outside Latin-1 into '?', which from_chars does not accept, so
    // such input is rejected.
    const QByteArray bytes = text.toLatin1();
    const char *end = bytes.constData() + bytes.size();
    double value = 0;
    // from_chars ignores the locale, so the decimal separator is always a point. "1.5" parses,
    // "1,5" stops at the comma and fails the stop check, and "1e3" gives 1000.
    const auto [stop, error] = std::from_chars(bytes.constData(), end, value);
    // from_chars accepts "inf" and "nan", so isfinite rejects them. The upper bound is
    // GpsList::kMaxSeconds, which the error message gives as 86400.
    if (bytes.isEmpty() || error != std::errc() || stop != end || !std::isfinite(value) || value < 0
        || value > GpsList::kMaxSeconds)
        return std::nullopt;
    return value;
}

} // namespace

// Validates the arguments before reading anything. It loads the report, prints the warnings,
// formats the report once, and writes it either atomically to --output or to standard output.
int runTelemetryCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption durationOption(QStringLiteral("duration"), QStringLiteral("Duration in seconds."),
                                            QStringLiteral("SECONDS"));
    const QCommandLineOption formatOption(QStringLiteral("format"), QStringLiteral("Output format."),
                                          QStringLiteral("FORMAT"), QStringLiteral("json"));
    const QCommandLineOption outputOption(QStringLiteral("output"), QStringLiteral("Output file."),
                                          QStringLiteral("PATH"));
    if (!toolParse(parser, QStringLiteral("telemetry"), arguments, { durationOption, formatOption, outputOption }))
        return ToolUsage;
    if (parser.isSet(QStringLiteral("help")))
        return toolWriteStdout(kTelemetryHelp) ? ToolOk : ToolFailed;
    toolApplyLog(parser);

    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        toolError(QStringLiteral("telemetry: expected one FILE\nTry 'velomo-tool telemetry --help'."));
        return ToolUsage;
    }
    // Unlike export, all four formats are accepted here, json included, and json is the default.
    const std::optional<TelemetryFormat> format = pmTelemetryFormatNamed(parser.value(formatOption));
    if (!format) {
        toolError(QStringLiteral("telemetry: unknown format '%1' (use json, csv, gpx or kml)")
                      .arg(parser.value(formatOption)));
        return ToolUsage;
    }
    // Left empty when --duration is not given, in which case pmLoadTelemetryReport works out the
    // duration itself.
    std::optional<double> duration;
    if (parser.isSet(durationOption)) {
        duration = parseDuration(parser.value(durationOption));
        if (!duration) {
            toolError(QStringLiteral("telemetry: --duration '%1' is not a number of seconds from 0 to 86400")
                          .arg(parser.value(durationOption)));
            return ToolUsage;
        }
    }
    // "--output=" counts as set with an empty value, so it is rejected here before any file is
    // read.
    if (parser.isSet(outputOption) && parser.value(outputOption).isEmpty()) {
        toolError(QStringLiteral("telemetry: --output needs a path"));
        return ToolUsage;
    }

    TelemetryReport report;
    QString error;
    QStringList warnings;
    // On failure only `error` is printed; the warnings collected so far are printed only when
    // loading succeeds.
    if (!pmLoadTelemetryReport(files.first(), duration, report, error, warnings)) {
        toolError(error);
        return ToolFailed;
    }
    // A report without a duration means the file was read as an NMEA log, so the given --duration
    // had no effect.
    if (duration && !report.duration)
        warnings << QStringLiteral("--duration is not used for an NMEA log");
    for (const QString &warning : warnings)
        toolWarning(warning);

    const QByteArray bytes = pmFormatTelemetry(report, *format);
    if (parser.isSet(outputOption)) {
        // Written through pmWriteFileAtomically and not to standard output; a failed write reports
        // `error` and returns ToolFailed.
        if (!pmWriteFileAtomically(parser.value(outputOption), bytes, error)) {
            toolError(error);
            return ToolFailed;
        }
        return ToolOk;
    }
    return toolWriteStdout(bytes) ? ToolOk : ToolFailed;
}
