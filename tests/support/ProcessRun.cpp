/*
 * Starts a program with the given environment and waits for it to start, then to finish, returning
 * its exit code and both output streams. On every failure path exitCode stays -1 and err explains
 * why.
 */
#include "ProcessRun.h"

#include <QProcess>

ProcessRun runProcess(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
                      int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProcessRun run;
    // The timeout applies separately to starting and to finishing, so the total wait can reach
    // twice `timeoutMs`.
    if (!process.waitForStarted(timeoutMs)) {
        run.err = program.toUtf8() + " did not start: " + process.errorString().toUtf8();
        return run;
    }
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        // The process is killed and reaped before its output is read, so no stray child outlives
        // the run; whatever it printed on stdout is kept.
        process.kill();
        process.waitForFinished();
        run.out = process.readAllStandardOutput();
        run.err = program.toUtf8() + " crashed or did not finish: " + process.readAllStandardError();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
