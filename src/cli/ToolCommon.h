#pragma once
// What the commands of velomo-tool share: exit statuses, messages on
// standard error, standard output, option parsing.

#include <QByteArray>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

enum ToolExit : int {
    ToolOk = 0,
    ToolFailed = 1, // missing or unreadable input, output not written, export failures
    ToolUsage = 2,  // unknown command, option or format, bad option value
};

// "velomo-tool: <message>" on standard error.
void toolError(const QString &message);
void toolWarning(const QString &message);
// A text on standard error as it is (progress lines).
void toolProgress(const QString &text);
// `bytes` on standard output; false (with a message) when it cannot be written.
bool toolWriteStdout(const QByteArray &bytes);

// Parses `arguments` (the command's own, without the command name) with the
// options every command takes (--help, --log) plus `options`. On an unknown
// option or a missing option value prints the error and returns false.
bool toolParse(QCommandLineParser &parser, const QString &command, const QStringList &arguments,
               const QList<QCommandLineOption> &options);
// Applies --log when given.
void toolApplyLog(const QCommandLineParser &parser);

// Checks that `path` is a folder this process can list; prints the reason
// and returns false otherwise.
bool toolCheckFolder(const QString &path);
