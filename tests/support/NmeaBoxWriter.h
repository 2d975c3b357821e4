#pragma once
// MP4 recordings with NMEA text in a top-level "free" box: its child "gps "
// holds lines "[time code in ms]sentence", padded with NUL bytes, beside a
// "3gf " box of accelerometer records.

#include <QByteArray>
#include <QList>

struct NmeaBoxLine {
    qint64 timeCode; // ms; negative: the line carries no time code
    QByteArray sentence;
};

QByteArray nmeaBoxRecording(const QList<NmeaBoxLine> &lines, int seconds);
