#pragma once
// Loads a recording's bytes through the telemetry loader, as the
// application does, for the embedded-telemetry tests.

#include "Utility/pmLog.h"
#include "telemetry/GpsList.h"
#include "telemetry/TelemetryLoader.h"

#include "ByteWriter.h"
#include "EmbeddedExpect.h"

#include <QFile>
#include <QTemporaryDir>

struct EmbeddedLoad {
    GpsList list;
    GpsData placeholder;
    TelemetryLoadResult result;

    // Writes `bytes` as `name` in `dir` and loads it as a video of `seconds`.
    bool load(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes, double seconds)
    {
        const QString path = dir.filePath(name);
        if (!writeFileBytes(path, bytes))
            return false;
        result = TelemetryLoader(list, placeholder).load(path, seconds);
        return true;
    }
};

inline QByteArray readWholeFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The folder one test program writes its recordings into, with the log
// redirected beside them so that each case can check what the loader said.
class EmbeddedCaseFolder {
public:
    bool setUp()
    {
        if (!m_dir.isValid())
            return false;
        m_log = m_dir.filePath("log.txt");
        pmRedirectLog(m_log);
        qRegisterMetaType<QList<ExpectedSample>>();
        return true;
    }

    const QTemporaryDir &dir() const { return m_dir; }
    void clearLog() const { QFile::remove(m_log); }
    QByteArray logText() const { return readWholeFile(m_log); }

    // True when the log holds `logged`, or, when `logged` is empty, says
    // nothing about embedded telemetry.
    bool logMatches(const QByteArray &logged) const
    {
        const QByteArray log = logText();
        return logged.isEmpty() ? !log.contains("Embedded telemetry") : log.contains(logged);
    }

    // A fresh file name from a pattern with one "%1" for a 4-digit number.
    QString nextName(const QString &pattern) { return pattern.arg(++m_files, 4, 10, QChar('0')); }

private:
    QTemporaryDir m_dir;
    QString m_log;
    int m_files = 0;
};
