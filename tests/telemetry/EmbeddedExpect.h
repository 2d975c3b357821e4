#pragma once
// What a test expects of one per-second sample loaded from a recording with
// embedded telemetry, and the check of a whole list against such rows.

#include "telemetry/GpsList.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTest>

#include <cmath>

struct ExpectedSample {
    int second;
    double latitude; // 0 with longitude 0: no position
    double longitude;
    double speed;     // km/h
    double direction; // -1: none
    double altitude;  // 65535: unknown
    QString time;     // "yyyy-MM-ddThh:mm:ss.zzzZ", empty for none
    double gz = 0;    // G on the Z axis
};
Q_DECLARE_METATYPE(QList<ExpectedSample>)

// Compares the samples named in `expected` (others are not checked).
inline void compareSamples(const GpsList &list, const QList<QDateTime> &times, const QList<ExpectedSample> &expected)
{
    for (const ExpectedSample &e : expected) {
        const QByteArray where = "second " + QByteArray::number(e.second);
        QVERIFY2(e.second < list.GetDataCount(), where.constData());
        const GpsData *s = list.GetGpsData(e.second);
        QVERIFY2(std::fabs(s->fLatitude - e.latitude) < 1e-5, where + " latitude " + QByteArray::number(s->fLatitude));
        QVERIFY2(std::fabs(s->fLongitude - e.longitude) < 1e-5,
                 where + " longitude " + QByteArray::number(s->fLongitude));
        QVERIFY2(std::fabs(s->fSpeed - e.speed) < 1e-3, where + " speed " + QByteArray::number(s->fSpeed));
        QVERIFY2(std::fabs(s->fDirection - e.direction) < 0.05,
                 where + " direction " + QByteArray::number(s->fDirection));
        QVERIFY2(std::fabs(s->dAltitude - e.altitude) < 1e-3, where + " altitude " + QByteArray::number(s->dAltitude));
        QVERIFY2(std::fabs(s->fGSensorZ - e.gz) < 1e-3, where + " gz " + QByteArray::number(s->fGSensorZ));
        const QDateTime time = e.second < times.size() ? times[e.second] : QDateTime();
        const QString text = time.isValid()
            ? time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z')
            : QString();
        QCOMPARE(text, e.time);
    }
}
