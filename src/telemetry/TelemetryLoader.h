#pragma once
// Loads the telemetry of the recording that has just been opened: the data
// side of the controller's load. It clears the list and the placeholder
// sample, finds and parses the NMEA log beside the video (or, when there is
// none, reads the chunks embedded in an AVI file or the telemetry embedded in
// an MP4/MOV file, first source that has any), fits the list to the
// video's duration and finds the second of the event mark. What the
// controller does with the result (slider, map, G-sensor graph, the closing
// "End !" line) stays with the controller.

#include <QDateTime>
#include <QList>
#include <QString>

class GpsData;
class GpsList;

struct TelemetryLoadResult {
    bool hasRecording = false; // false: no path was given, the load stopped after clearing
    bool ok = false;           // telemetry was read (the success branch)
    bool gpsReady = false;     // the list holds GPS data
    bool gSensorReady = false; // the list holds G-sensor data
    QString logPath;           // the log found, or null when none
    QString source;            // "log", "avi", "freegps", "gpmf", "nmea-box", "camm"; null when none gave data
    QList<QDateTime> fixTimes; // per sample, the UTC time of its fix (embedded sources only; else empty)
    int category = -1;         // recording category 0..3, -1 without a recording
    int motorType = 0;         // 0 no recording, 1 ordinary, 2 "BN"/"BE"/"BP" names
    int seconds = 0;           // n: whole seconds of the video, 0..86400
    int eventTime = -1;        // second of the event mark, -1 for none
};

class TelemetryLoader {
public:
    // `list` and `placeholder` belong to the caller and are refilled by load().
    TelemetryLoader(GpsList &list, GpsData &placeholder);

    TelemetryLoadResult load(const QString &videoPath, double durationSeconds);

    // n for a duration d: d truncated to whole seconds; a negative or
    // non-finite d gives 0, and more than one day is capped at 86400 with a
    // log line.
    static int videoSeconds(double durationSeconds);
    // The event mark of an Event recording with G-sensor data: the sample
    // index of the larger of |max| and |min| (the maximum on a tie), when it
    // exceeds 0.5 G; otherwise -1.
    static int eventSecond(const GpsList &list, int category);
    // The sample for a playback time: index = the time truncated to whole
    // seconds. Null without a list, past the last sample, or for a time that
    // is not finite or lies before the start.
    static GpsData *getCurGpsData(const GpsList *list, double playbackSeconds);

private:
    GpsList &m_list;
    GpsData &m_placeholder;
};
