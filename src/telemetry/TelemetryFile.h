#pragma once
// A telemetry input file opened read-only, read with plain system calls.
// A folder cannot be opened (error EISDIR), so a folder that happens to carry
// a log's name is a file that cannot be read, not an empty one.

#include <QString>
#include <QtGlobal>

class TelemetryFile {
public:
    TelemetryFile() = default;
    TelemetryFile(const TelemetryFile &) = delete;
    TelemetryFile &operator=(const TelemetryFile &) = delete;
    ~TelemetryFile();

    bool open(const QString &path);
    // The system error number of the failed open.
    int errorCode() const { return m_error; }
    // The size when opened.
    qint64 size() const { return m_size; }
    // Reads up to `max` bytes at the current position; 0 at the end or on a
    // read error.
    qint64 read(char *buffer, qint64 max);
    // Moves to `position`; false when it lies beyond the size seen at open.
    bool seek(qint64 position);

private:
    int m_fd = -1;
    int m_error = 0;
    qint64 m_size = 0;
};
