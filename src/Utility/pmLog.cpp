#include "Utility/pmLog.h"

#include "Utility/pmSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <unistd.h>

namespace {

std::mutex redirectMutex;

// nullopt: not redirected; otherwise the path to use ("" discards lines).
std::optional<QString> &redirectedPath()
{
    static std::optional<QString> path = []() -> std::optional<QString> {
        const QByteArray env = qgetenv("VELOMO_LOG_FILE");
        if (env.isNull())
            return std::nullopt;
        return QString::fromLocal8Bit(env);
    }();
    return path;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    // O_APPEND makes one write() land as one unit at the end of the file, so
    // lines from different threads never interleave.
    ssize_t n;
    do {
        n = ::write(fd, bytes.constData(), size_t(bytes.size()));
    } while (n < 0 && errno == EINTR);
    return n == bytes.size();
}

} // namespace

LogClock pmLogClockFrom(std::chrono::system_clock::time_point when)
{
    using namespace std::chrono;
    const auto sinceEpoch = when.time_since_epoch();
    const auto secs = floor<seconds>(sinceEpoch);
    const auto micros = duration_cast<microseconds>(sinceEpoch - secs).count();
    const std::time_t t = std::time_t(secs.count());
    std::tm tm {};
    localtime_r(&t, &tm);
    LogClock c;
    c.year = tm.tm_year + 1900;
    c.month = tm.tm_mon + 1;
    c.day = tm.tm_mday;
    c.hour = tm.tm_hour;
    c.minute = tm.tm_min;
    c.second = tm.tm_sec;
    c.millis = long(micros / 1000);
    return c;
}

QByteArray pmFormatLogLine(const LogClock &c, const QString &message)
{
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%ld ", c.year, c.month, c.day, c.hour, c.minute,
                  c.second, c.millis);
    QByteArray line(stamp);
    line += message.toUtf8();
    line += '\n';
    return line;
}

QString pmLogFilePath()
{
    {
        std::lock_guard lock(redirectMutex);
        if (const auto &p = redirectedPath())
            return *p;
    }
    return QDir(pmDocumentsFolder()).filePath(QStringLiteral("VelomoManagerLog_mac.txt"));
}

void pmRedirectLog(const QString &path)
{
    std::lock_guard lock(redirectMutex);
    redirectedPath() = path;
}

void pmWriteLog(const QString &message)
{
    const QByteArray line = pmFormatLogLine(pmLogClockFrom(std::chrono::system_clock::now()), message);
    const QString path = pmLogFilePath();
    if (path.isEmpty())
        return;
    // A fresh account may have no documents folder yet: make it rather than
    // lose the log. Failures are silent; the caller never learns of them.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    writeAll(fd, line);
    ::close(fd);
}

void pmClearLogFile()
{
    const QString path = pmLogFilePath();
    if (!path.isEmpty())
        QFile::remove(path);
}
