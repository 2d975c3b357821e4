#pragma once
// One moment the demo camera recorded: what the car did second by second
// (position, speed, heading, altitude, G forces with gravity removed) and the
// telemetry files a camera writes for it. A front/rear pair shares one drive.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

struct DemoSecond {
    bool fix = true;     // the receiver had a position
    double latitude = 0; // degrees
    double longitude = 0;
    int kmh = 0;                   // whole km/h, as the picture shows it
    double course = 0;             // degrees
    double altitude = 0;           // metres
    double gx = 0, gy = 0, gz = 0; // G, gravity removed
};

struct DemoDrive {
    enum Kind {
        Cruise,   // ordinary driving, every axis well under 0.5 G
        HardStop, // an emergency stop at peakSecond
        Pothole,  // a jolt at peakSecond
        Parked,   // standing still, one knock at peakSecond
    };

    QDateTime start; // local wall-clock time of the first second
    int seconds = 20;
    Kind kind = Cruise;
    int peakSecond = -1;   // the second of the stop, jolt or knock
    int searchSeconds = 0; // seconds logged before the first fix
    double latitude = 0, longitude = 0, heading = 0, altitude = 0;
    int cruiseKmh = 45;
    double turnPerSecond = 0;  // degrees of heading change per second
    double climbPerSecond = 0; // metres

    QList<DemoSecond> track() const;

    // An NMEA log: "$GPRMC" and "$GPGGA" with checksums and "$GSENSOR" raw
    // counts each second.
    QByteArray nmeaLog() const;
    // A log with the 16-byte size header and "$GSENSORD" values in G, in a
    // file pre-allocated to whole 4 KiB blocks of zero bytes.
    QByteArray headedLog() const;
    // The "SLLT" and "SGLT" chunks an AVI camera appends: GPS records for
    // the seconds after the first `gpsLate`, G-sensor records for all.
    QByteArray aviChunks(int gpsLate) const;
};
