/*
 * Shared helpers for the velomo-tool commands. Messages go to standard error with a "velomo-tool:"
 * prefix and are flushed at once, and output goes to standard output with every write checked.
 * Option parsing adds --help and --log to each command's own options. A command calls toolParse
 * first, then handles --help, then calls toolApplyLog, which finds --log through the one static
 * option object that toolParse registered.
 */
#include "cli/ToolCommon.h"

#include "Utility/pmLog.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// Built once on first use, so toolParse registers the same --log option that toolApplyLog later
// asks the parser about.
const QCommandLineOption &logOption()
{
    static const QCommandLineOption option(QStringLiteral("log"), QStringLiteral("Append log lines to PATH."),
                                           QStringLiteral("PATH"));
    return option;
}

void writeStderr(const QByteArray &bytes)
{
    // Flushed after every write so that a progress text without a newline shows up on the terminal
    // at once.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace

void toolError(const QString &message)
{
    writeStderr("velomo-tool: " + message.toLocal8Bit() + '\n');
}

void toolWarning(const QString &message)
{
    writeStderr("velomo-tool: warning: " + message.toLocal8Bit() + '\n');
}

void toolProgress(const QString &text)
{
    writeStderr(text.toLocal8Bit());
}

bool toolWriteStdout(const QByteArray &bytes)
{
    const size_t written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // A short write and a failed flush both count as failure; strerror(errno) reports the error
    // from whichever call failed.
    if (written != size_t(bytes.size()) || std::fflush(stdout) != 0) {
        toolError(
            QStringLiteral("cannot write to standard output: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    return true;
}

bool toolParse(QCommandLineParser &parser, const QString &command, const QStringList &arguments,
               const QList<QCommandLineOption> &options)
{
    // With ParseAsLongOptions, "-help" or "-log" is read as a long option instead of being split
    // into single-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption({ QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Show help.")));
    parser.addOption(logOption());
    parser.addOptions(options);
    // QCommandLineParser::parse treats the first element as the program name and skips it, so one
    // is put in front of the command's own arguments.
    if (!parser.parse(QStringList { QStringLiteral("velomo-tool") } + arguments)) {
        toolError(QStringLiteral("%1: %2\nTry 'velomo-tool %1 --help'.").arg(command, parser.errorText()));
        return false;
    }
    return true;
}

void toolApplyLog(const QCommandLineParser &parser)
{
    if (parser.isSet(logOption()))
        pmRedirectLog(parser.value(logOption()));
}

// stat follows symbolic links, so a link to a folder passes. The opendir call checks that the
// folder can actually be listed, and the directory is closed again at once.
bool toolCheckFolder(const QString &path)
{
    // encodeName converts the path to the file system's 8-bit encoding for the POSIX calls.
    const QByteArray native = QFile::encodeName(path);
    struct stat status;
    if (::stat(native.constData(), &status) != 0) {
        toolError(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        toolError(QStringLiteral("%1: not a folder").arg(path));
        return false;
    }
    DIR *dir = ::opendir(native.constData());
    if (!dir) {
        toolError(QStringLiteral("%1: cannot be listed: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    ::closedir(dir);
    return true;
}
