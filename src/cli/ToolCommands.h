#pragma once
// The commands of velomo-tool. Each takes its own arguments (after the
// command name) and returns the process exit status (ToolExit).

#include <QStringList>

int runScanCommand(const QStringList &arguments);
int runTelemetryCommand(const QStringList &arguments);
int runExportCommand(const QStringList &arguments);
