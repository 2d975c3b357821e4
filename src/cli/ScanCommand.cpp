// velomo-tool scan FOLDER [--json]: the library as the application builds it.

#include "cli/ToolCommands.h"
#include "cli/ToolCommon.h"
#include "export/TelemetryFormat.h"
#include "library/RecordingLibrary.h"
#include "library/pmFile.h"
#include "library/pmRecordingCategory.h"

#include <QFileInfo>

namespace {

// Written to standard output for -h or --help; the JSON keys it lists match those written by
// runScanCommand.
const char kScanHelp[] = "Usage: velomo-tool scan FOLDER [--json] [--log PATH]\n"
                         "\n"
                         "Lists the recordings the application finds below FOLDER, in library order:\n"
                         "one line per recording with its local modification date and time, its\n"
                         "category and its path.\n"
                         "\n"
                         "  --json       print a JSON array of {path, modified, category, type}\n"
                         "  --log PATH   append log lines to PATH\n"
                         "  -h, --help   show this help\n"
                         "\n"
                         "Examples:\n"
                         "  velomo-tool scan /media/card\n"
                         "  velomo-tool scan /media/card --json > recordings.json\n"
                         "  velomo-tool scan /media/card --log scan.log\n";

// Labels used in the text listing. Any category other than the three named ones prints "Normal".
const char *categoryName(int category)
{
    switch (category) {
    case RecordingEvent:
        return "Event";
    case RecordingParking:
        return "Parking";
    case RecordingAdventure:
        return "Adventure";
    default:
        return "Normal";
    }
}

// ISO 8601 to the second, local time with its offset ("2026-05-01T08:30:00+02:00").
QString isoLocal(const QDateTime &when)
{
    // offsetFromUtc is in seconds. The absolute value is turned into whole minutes, for example
    // -19800 s gives 330 minutes and then "-05:30"; leftover seconds are dropped.
    const int offset = when.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    // The format string has no offset field, so the sign, hours and minutes are appended by hand;
    // a zero offset gives "+00:00" rather than "Z".
    return when.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))
        + QStringLiteral("%1%2:%3")
              .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
              .arg(minutes / 60, 2, 10, QLatin1Char('0'))
              .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// Lists the recordings that RecordingLibrary::searchFolder finds, in videoLib order, either as
// aligned text lines or as a JSON array. All output is built in memory and written at the end.
int runScanCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("JSON output."));
    if (!toolParse(parser, QStringLiteral("scan"), arguments, { jsonOption }))
        return ToolUsage;
    if (parser.isSet(QStringLiteral("help"))) {
        return toolWriteStdout(kScanHelp) ? ToolOk : ToolFailed;
    }
    toolApplyLog(parser);
    const QStringList folders = parser.positionalArguments();
    if (folders.size() != 1) {
        toolError(QStringLiteral("scan: expected one FOLDER\nTry 'velomo-tool scan --help'."));
        return ToolUsage;
    }
    const QString folder = QFileInfo(folders.first()).absoluteFilePath();
    if (!toolCheckFolder(folder))
        return ToolFailed;

    RecordingLibrary library;
    library.searchFolder(folder);

    QByteArray out;
    // The JSON is built by hand. `first` decides whether a comma goes before an entry. Path and
    // date go through pmAppendJsonString, while category and type are written as numbers, not as
    // the names the text mode uses.
    if (parser.isSet(jsonOption)) {
        out += '[';
        bool first = true;
        for (const AMediaFile &recording : library.videoLib()) {
            const QString path = recording.path();
            out += first ? "\n  { " : ",\n  { ";
            first = false;
            out += "\"path\": ";
            pmAppendJsonString(out, path);
            out += ", \"modified\": ";
            pmAppendJsonString(out, isoLocal(recording.fileDate()));
            out += ", \"category\": " + QByteArray::number(pmGetRecordingCategory(path));
            out += ", \"type\": " + QByteArray::number(pmGetVideoType(path)) + " }";
        }
        // An empty library gives "[]"; otherwise the closing bracket goes on a line of its own.
        out += first ? "]\n" : "\n]\n";
    } else {
        for (const AMediaFile &recording : library.videoLib()) {
            const QString path = recording.path();
            // Text mode shows the local date and time without an offset. The category is padded to
            // 9 characters, the length of "Adventure", so the paths line up in one column.
            out += recording.fileDate().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8() + "  "
                + QByteArray(categoryName(pmGetRecordingCategory(path))).leftJustified(9) + "  " + path.toUtf8() + '\n';
        }
    }
    // A failed write to standard output turns an otherwise complete scan into ToolFailed.
    return toolWriteStdout(out) ? ToolOk : ToolFailed;
}
