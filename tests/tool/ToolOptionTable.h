#pragma once
// velomo-tool's commands and their options, the one list that its help,
// its manual page and its bash completion are each checked against: a new
// command or option has to show up in all three.

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

struct ToolCommandRow {
    QString command;     // empty: the options taken before any command
    QStringList options; // without the ones every command takes (kEveryCommandOptions)
    QStringList formats; // the values of --format
};

// Taken by every command, beside its own options.
inline const QStringList kEveryCommandOptions { QStringLiteral("--log"), QStringLiteral("--help") };

inline const QList<ToolCommandRow> kToolCommands {
    { QString(), { QStringLiteral("--log"), QStringLiteral("--help"), QStringLiteral("--version") }, {} },
    { QStringLiteral("scan"), { QStringLiteral("--json") }, {} },
    { QStringLiteral("telemetry"),
      { QStringLiteral("--duration"), QStringLiteral("--format"), QStringLiteral("--output") },
      { QStringLiteral("json"), QStringLiteral("csv"), QStringLiteral("gpx"), QStringLiteral("kml") } },
    { QStringLiteral("export"),
      { QStringLiteral("--format"), QStringLiteral("--force") },
      { QStringLiteral("gpx"), QStringLiteral("kml"), QStringLiteral("csv") } },
};

Q_DECLARE_METATYPE(ToolCommandRow)
