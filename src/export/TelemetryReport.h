#pragma once
// The telemetry of one file as the command-line tool reports it: a
// recording loaded by the application's own loader, or an NMEA log parsed
// alone, with where its duration came from.

#include "telemetry/GpsData.h"
#include "telemetry/GpsList.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct TelemetryReport {
    enum class DurationSource { None, Option, Header };

    QString file;                   // absolute path of the file given
    QString logFile;                // absolute path of the log read, null when none
    std::optional<double> duration; // exact seconds; none for an NMEA log
    std::optional<int> seconds;     // whole seconds the loader used; none for an NMEA log
    DurationSource durationSource = DurationSource::None;
    int category = 0;
    int motorType = 0;
    int eventSecond = -1;
    bool ok = false;
    QString source;         // where the data came from: "log", "avi", "freegps", ...; null when nowhere
    QList<QDateTime> times; // per sample, the UTC time of its fix; empty or invalid when none
    GpsList list;

    TelemetryReport() = default;
    TelemetryReport(const TelemetryReport &) = delete;
    TelemetryReport &operator=(const TelemetryReport &) = delete;

    // The name shown for the track: the file's name without its folder.
    QString name() const;
    // Whether any sample has a position (latitude and longitude not both 0).
    bool hasPosition() const;
    // The UTC time of sample `index`, invalid when it has none.
    QDateTime time(int index) const { return times.value(index); }
};

// True for the samples that carry a position.
bool pmHasPosition(const GpsData &sample);

// Loads `path` into `report`. A file whose extension is a video type is a
// recording: its duration is `durationOption` when given, else its container
// header's; a recording that fails the container check is still loaded and
// gets a line in `warnings`. Any other file is an NMEA log, parsed with no
// fitting to a duration. False, with `error` set, when the file is missing,
// not a regular file, unreadable, or a recording whose duration is unknown.
bool pmLoadTelemetryReport(const QString &path, std::optional<double> durationOption, TelemetryReport &report,
                           QString &error, QStringList &warnings);
