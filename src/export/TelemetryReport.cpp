/*
 * Fills a TelemetryReport from one file for the command-line tool. pmLoadTelemetryReport first
 * checks the path with stat and a non-blocking open, then branches on pmGetVideoType. Any other
 * type is parsed by GpsParser as a log. A recording gets its duration from the option or from its
 * container header and is handed to TelemetryLoader, whose result fields are copied into the
 * report. The container check only adds a warning and never stops the load.
 */
#include "export/TelemetryReport.h"

#include "container/ContainerFile.h"
#include "library/ContainerDuration.h"
#include "library/pmContainerCheck.h"
#include "library/pmFile.h"
#include "library/pmRecordingCategory.h"
#include "telemetry/GpsParser.h"
#include "telemetry/TelemetryLoader.h"
#include "telemetry/pmMotorType.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A regular file that this process can open for reading. Opened without
// blocking, so that a named pipe never stalls the check.
bool checkReadableFile(const QString &path, QString &error)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status;
    // stat follows symbolic links, so a link to a regular file passes; on failure the message
    // carries errno's text, such as "No such file or directory".
    if (::stat(native.constData(), &status) != 0) {
        error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        error = QStringLiteral("%1: is a folder, not a file").arg(path);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = QStringLiteral("%1: not a regular file").arg(path);
        return false;
    }
    // The path can change between the stat and this open. O_NONBLOCK keeps a path that has since
    // become a FIFO from blocking. The descriptor is closed at once, since only whether it opens
    // matters.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = QStringLiteral("%1: cannot be read: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    ::close(fd);
    return true;
}

bool passesContainerCheck(const QString &path, int type)
{
    // A separate ContainerFile is opened just for the check and closed when it goes out of scope
    // at return.
    ContainerFile file(path);
    // AVI gets the AVI codec check; every other video type gets the MOV one.
    return type == VideoTypeAvi ? pmIsAviCodecReady(file) : pmIsMovCodecReady(file);
}

QString absoluteOrNull(const QString &path)
{
    // An empty logPath stays null, so logFile is null when no log was read, as the report's field
    // states.
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

} // namespace

QString TelemetryReport::name() const
{
    return pmGetFileName(file, false);
}

bool pmHasPosition(const GpsData &sample)
{
    // A sample at exactly 0,0 counts as having no position, even if it is a real fix there.
    return !(sample.fLatitude == 0 && sample.fLongitude == 0);
}

bool TelemetryReport::hasPosition() const
{
    // Stops at the first sample with a position; an empty list gives false.
    for (int i = 0; i < list.GetDataCount(); ++i) {
        if (pmHasPosition(*list.GetGpsData(i)))
            return true;
    }
    return false;
}

bool pmLoadTelemetryReport(const QString &path, std::optional<double> durationOption, TelemetryReport &report,
                           QString &error, QStringList &warnings)
{
    // Stored before any check, so report.file is set even on failure, and every error message
    // names the absolute path.
    report.file = QFileInfo(path).absoluteFilePath();
    if (!checkReadableFile(report.file, error))
        return false;

    const int type = pmGetVideoType(report.file);
    if (type == VideoTypeOther) {
        // An NMEA log on its own: no video to fit it to.
        report.list.ClearAllData();
        GpsParser parser;
        // A parse failure only clears report.ok; the function still returns true, and source is
        // set only on success.
        report.ok = parser.ParseFile(report.file, &report.list);
        if (report.ok)
            report.source = QStringLiteral("log");
        report.logFile = report.file;
        report.category = pmGetRecordingCategory(report.file);
        report.motorType = pmGetMotorType(report.file);
        // -1 marks no event; duration and seconds are left untouched, which is none on a fresh
        // report.
        report.eventSecond = -1;
        return true;
    }

    // The duration handed to the loader gives exactly the whole seconds of
    // the header, divided in integer arithmetic.
    double loaderDuration = 0;
    // When a duration option is given, the header is never read.
    if (durationOption) {
        report.duration = *durationOption;
        report.durationSource = TelemetryReport::DurationSource::Option;
        loaderDuration = *durationOption;
    } else {
        const ContainerDuration header = pmReadContainerDuration(report.file);
        if (!header.found) {
            error = QStringLiteral("%1: no usable duration in the file's header; give one with --duration SECONDS")
                        .arg(report.file);
            return false;
        }
        report.duration = header.seconds();
        report.durationSource = TelemetryReport::DurationSource::Header;
        // The loader gets whole seconds, while the report keeps the exact value: units 9009 at
        // scale 600 give a duration of 15.015 and 15 for the loader.
        loaderDuration = double(header.wholeSeconds());
    }
    // Runs after the duration step, so a missing duration is reported as an error before any
    // warning is added.
    if (!passesContainerCheck(report.file, type))
        warnings << QStringLiteral("%1: fails the container check; the application would not list it").arg(report.file);

    // A local GpsData is passed as the loader's second argument and is discarded on return.
    GpsData placeholder;
    TelemetryLoader loader(report.list, placeholder);
    const TelemetryLoadResult result = loader.load(report.file, loaderDuration);
    report.ok = result.ok;
    report.source = result.source;
    report.times = result.fixTimes;
    report.logFile = absoluteOrNull(result.logPath);
    report.seconds = result.seconds;
    report.category = result.category;
    report.motorType = result.motorType;
    report.eventSecond = result.eventTime;
    // Returns true even when the loader fails; the failure shows only in report.ok.
    return true;
}
