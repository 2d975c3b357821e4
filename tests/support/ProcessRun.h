#pragma once
// Runs a program to its end for a test, with a time limit, and keeps what it
// wrote on standard output and standard error.
//
//     const ProcessRun run = runProcess("dpkg-deb", { "-I", deb });
//     QVERIFY2(run.exitCode == 0, run.err.constData());

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ProcessRun {
    int exitCode = -1; // -1 when the program did not start, crashed or ran out of time
    QByteArray out;
    QByteArray err; // says why when exitCode is -1
};

ProcessRun runProcess(const QString &program, const QStringList &arguments,
                      const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                      int timeoutMs = 120000);
