/*
 * fuzzEmbeddedReader writes the input to the in-memory file, opens it as a ContainerFile and hands
 * it to the reader passed in, so one function serves every target whose reader takes a
 * ContainerFile and returns EmbeddedTelemetry. The result goes through pmPlaceEmbeddedTelemetry
 * with 60 seconds into an empty GpsList, then through two checks that trap on failure. The seed
 * builders share only fuzzSeedStart, and each returns name-and-bytes pairs for fuzzWriteSeeds.
 */
#pragma once
// Shared by the embedded-telemetry fuzz targets: runs a reader on the input
// as a file, places its data into a minute of samples and checks the list,
// and seeds the corpus with recordings made by the test writers.

#include "FuzzInput.h"
#include "FuzzTelemetryInput.h"

#include "CammWriter.h"
#include "FreeGpsWriter.h"
#include "GpmfWriter.h"
#include "Mp4SampleWriter.h"
#include "NmeaBoxWriter.h"
#include "NmeaWriter.h"

#include "container/ContainerFile.h"
#include "telemetry/EmbeddedTelemetry.h"
#include "telemetry/GpsList.h"

inline void fuzzEmbeddedReader(const uint8_t *data, size_t size, EmbeddedTelemetry (*read)(ContainerFile &))
{
    ContainerFile file(fuzzInputFile(data, size));
    const EmbeddedTelemetry telemetry = read(file);
    GpsList list;
    const QList<QDateTime> times = pmPlaceEmbeddedTelemetry(telemetry, 60, list);
    // Placing must give back one time per sample it put into the list; any other count traps, so
    // the fuzzer keeps the input as a crash.
    if (times.size() != list.GetDataCount())
        __builtin_trap();
    checkTelemetryList(list);
}

inline QDateTime fuzzSeedStart()
{
    // Every seed uses this one fixed UTC start, so the seed bytes are the same on each run.
    return QDateTime(QDate(2026, 5, 17), QTime(8, 0), Qt::UTC);
}

inline FuzzSeeds freeGpsSeeds()
{
    FuzzSeeds seeds;
    const QList<FreeGpsFix> drive = freeGpsDrive(3, 45.5, 6.25, fuzzSeedStart(), 1);
    const struct {
        const char *name;
        FreeGpsLayout layout;
    } layouts[] = { { "float32-40", FreeGpsLayout::Float32At40 },
                    { "float32-72", FreeGpsLayout::Float32At72 },
                    { "float32-88", FreeGpsLayout::Float32At88 },
                    { "float64", FreeGpsLayout::Float64 },
                    { "nmea", FreeGpsLayout::NmeaText } };
    // Five layouts, each written with and without an index, give ten seeds with names such as
    // float64-index and float64-scan.
    for (const auto &l : layouts) {
        for (bool index : { true, false }) {
            FreeGpsRecording r;
            r.layout = l.layout;
            r.fixes = drive;
            r.withIndex = index;
            r.seconds = 3;
            seeds.append({ QString::fromLatin1(l.name) + (index ? "-index" : "-scan"), freeGpsRecording(r).toBytes() });
        }
    }
    return seeds;
}

inline FuzzSeeds gpmfSeeds()
{
    Mp4SampleTrack track;
    track.format = "gpmd";
    const QList<std::array<double, 3>> accl { { 9.8, 0.1, 0.2 }, { 9.7, 0.3, -0.2 } };
    // The first sample holds a GPS5 stream of two fixes and an accelerometer stream in ZXY order;
    // the second sample holds one GPS9 stream.
    track.samples.append({ gpmfPayload({ gpmfGps5Stream({ { 45.5, 6.25, 300, 10, 10 }, { 45.5001, 6.25, 300, 10, 10 } },
                                                        3, fuzzSeedStart()),
                                         gpmfAcclStream(accl, "ZXY") }),
                           1000 });
    track.samples.append(
        { gpmfPayload({ gpmfGps9Stream({ { { 45.6, 6.25, 300, 10, 10 }, fuzzSeedStart(), 3 } }) }), 1000 });
    return { { "gpmf", mp4WithSampleTrack(track, 2) } };
}

inline FuzzSeeds cammSeeds()
{
    Mp4SampleTrack track;
    track.format = "camm";
    track.samplesPerChunk = 2;
    track.samples.append({ cammGpsFull(1.4e9, 3, 45.5, 6.25, 300, 3, 4) + cammAcceleration(0, 0, 9.8f), 1000 });
    track.samples.append({ cammGpsMinimal(45.6, 6.25, 310) + cammGyro(1, 2, 3), 1000 });
    // This copy differs from the track only in wideOffsets, so one set of samples gives a second
    // seed.
    Mp4SampleTrack wide = track;
    wide.wideOffsets = true;
    return { { "camm", mp4WithSampleTrack(track, 2) }, { "camm-co64", mp4WithSampleTrack(wide, 2) } };
}

inline FuzzSeeds nmeaBoxSeeds()
{
    const QDateTime start = fuzzSeedStart();
    // Three sentences at sample times 1000, 1010 and 2000, each trimmed of its surrounding
    // whitespace.
    return { { "nmea-box",
               nmeaBoxRecording({ { 1000, NmeaWriter().rmc(start, 45.5, 6.25, 10, 0).data().trimmed() },
                                  { 1010, NmeaWriter().gga(start, 45.5, 6.25, 300).data().trimmed() },
                                  { 2000, NmeaWriter().rmc(start.addSecs(1), 45.6, 6.25, 10, 0).data().trimmed() } },
                                2) } };
}
