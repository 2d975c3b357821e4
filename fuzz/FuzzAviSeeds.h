#pragma once
// Seed files for the AVI reader targets, made by the test-support writer.
// The first input byte of every target is the video's length in seconds
// (and, for the aligned reader, the second byte the samples already there).

#include "AviTelemetryWriter.h"

#include <QByteArray>
#include <QList>

inline QList<QByteArray> aviSeeds(const QByteArray &prefix)
{
    using W = AviTelemetryWriter;
    W reversed;
    reversed.riff().chunk("LIST", QByteArray(12, 'h')).sensor({ W::SensorRecord::fromG(1.5, -0.5, 2.5) });
    reversed.chunk("idx1", QByteArray(8, 0)).gps({ W::GpsRecord::fromDegrees(-3.25, 121.5, 40) });
    W odd = W::cameraLayout(5);
    odd.chunk("JUNK", "123").raw("GSEA").gps({}, 1000, "sllt");
    return { prefix + W::camera(10, 12, 64).data(), prefix + W::camera(0, 6, 64).data(),
             prefix + W::camera(6, 0, 64).data(), prefix + reversed.data(), prefix + odd.data() };
}
