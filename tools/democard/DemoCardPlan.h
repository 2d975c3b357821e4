#pragma once
// What the demo card holds: every file with its folder, date and content,
// as a two-lens dash camera with GPS and a G-sensor would have written it.
// The manifest written beside the card states this intent so that a test
// can check the application's reading of the card against it.

#include "DemoDrive.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

struct DemoRecording {
    enum View { Front, Rear };
    enum Log {
        NoLog,
        NmeaLog,   // "$GSENSOR" raw counts
        HeadedLog, // 16-byte header, "$GSENSORD"
        AviChunks, // no log file: "SLLT" and "SGLT" inside the AVI file
        // No log file: telemetry inside the MP4 file.
        EmbeddedFreeGps, // "freeGPS " blocks and the "gps " index
        EmbeddedGpmf,    // a GPMF track (GPS5, ACCL)
        EmbeddedNmeaBox, // NMEA text in a free box (GPS only)
        EmbeddedCamm,    // a CAMM track (types 6 and 3)
    };

    QString path;  // relative to the card's root
    int drive = 0; // index into DemoCard::drives
    View view = Front;
    int width = 640, height = 360;
    bool audio = true;
    bool hevc = false;    // H.265 video (as today's high-resolution cameras), else H.264
    bool country = false; // open country rather than the city
    Log log = NoLog;
    QString logPath;       // relative to the card's root; empty for none
    int category = 0;      // 0 Normal, 1 Event, 2 Parking, 3 Adventure
    int camera = 0;        // 0 single lens, 1 front, 2 rear
    QString partner;       // the other camera's file of the pair
    int modifiedDelay = 0; // seconds after the drive's end the file was closed
    int eventSecond = -1;  // where an event mark belongs, -1 none
    int gpsLate = 0;       // seconds without GPS records at the start (AVI)

    QString extension() const;
    bool embedded() const { return log >= EmbeddedFreeGps; }
    // The loader's name of the source of its telemetry.
    QString telemetrySource() const;
};

struct DemoCard {
    QList<DemoDrive> drives;
    QList<DemoRecording> recordings;
    QString hiddenFile; // a copy of a recording that no scan may list
    QString hiddenCopyOf;

    // The local date-time a recording's file was last modified.
    QDateTime modified(const DemoRecording &r) const;
    QList<QDate> days() const;
    // The intent as JSON (paths relative to the card).
    QByteArray manifest() const;
};

DemoCard demoCardPlan();
