/*
 * Produces 32 KiB "freeGPS " blocks and MP4 recordings holding them. freeGpsBlock starts from a
 * zeroed block with its header, then one layout writer overwrites fields at fixed offsets; bytes
 * it does not write stay zero. freeGpsRecording places the blocks at fixed offsets in a
 * PlacedBytes file, then writes the 64-bit mdat header at the start of the media and the movie
 * after the last block, with an optional "gps " index of offsets and sizes. freeGpsDrive supplies
 * fixes for it.
 */
#include "FreeGpsWriter.h"

#include "ByteWriter.h"
#include "Mp4Writer.h"
#include "NmeaWriter.h"

#include <cmath>
#include <cstring>

namespace {

// Signed degrees to the unsigned DDDMM.MMMM form.
double degreeMinutes(double degrees)
{
    // The sign is dropped here; hemispheres are written as letters. Example: -48.8566 gives 4800 +
    // 0.8566 x 60 = 4851.396.
    const double a = std::fabs(degrees);
    const double whole = std::trunc(a);
    return whole * 100 + (a - whole) * 60;
}

uint32_t year(const FreeGpsFix &fix)
{
    const int y = fix.utc.date().year();
    // 2024 is written as 24 unless fullYear is set.
    return uint32_t(fix.fullYear ? y : y - 2000);
}

void put(QByteArray &block, qint64 offset, const QByteArray &bytes)
{
    // Replacing exactly bytes.size() bytes overwrites in place, so the block keeps its length
    // while the bytes fit inside it.
    block.replace(offset, bytes.size(), bytes);
}

QByteArray le32(int32_t v)
{
    return ByteWriter().le32(uint32_t(v)).data();
}

QByteArray leFloat(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return ByteWriter().le32(bits).data();
}

QByteArray leDouble(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return ByteWriter().le32(uint32_t(bits)).le32(uint32_t(bits >> 32)).data();
}

QByteArray accelerations(const FreeGpsFix &fix)
{
    // Six 16-bit values 1 to 6 take 12 bytes, the same length as three 32-bit axes.
    if (!fix.hasAcceleration)
        return ByteWriter().le16(1).le16(2).le16(3).le16(4).le16(5).le16(6).data();
    return le32(fix.ax) + le32(fix.ay) + le32(fix.az);
}

char status(const FreeGpsFix &fix)
{
    return fix.valid ? 'A' : 'V';
}

void float32Block(QByteArray &block, qint64 p, const FreeGpsFix &fix)
{
    const QTime t = fix.utc.time();
    const QDate d = fix.utc.date();
    // Hour, minute, second, year, month and day take the 24 bytes ending at the status byte; for p
    // = 40 they fill offsets 16 to 39.
    put(block, p - 24,
        le32(t.hour()) + le32(t.minute()) + le32(t.second()) + le32(int32_t(year(fix))) + le32(d.month())
            + le32(d.day()));
    block[p] = status(fix);
    block[p + 1] = fix.latitude < 0 ? 'S' : 'N';
    block[p + 2] = fix.longitude < 0 ? 'W' : 'E';
    // Offset p+3 stays zero; from p+4 come latitude and longitude as DDDMM.MMMM, knots and track
    // as float32, then 12 acceleration bytes, so p = 88 ends at 120.
    put(block, p + 4,
        leFloat(float(degreeMinutes(fix.latitude))) + leFloat(float(degreeMinutes(fix.longitude)))
            + leFloat(float(fix.knots)) + leFloat(float(fix.track)) + accelerations(fix));
}

void float64Block(QByteArray &block, const FreeGpsFix &fix)
{
    const QTime t = fix.utc.time();
    const QDate d = fix.utc.date();
    // Offsets here do not move: each coordinate is an 8-byte double followed by its hemisphere
    // letter, and date plus accelerations fill 80 to 103.
    put(block, 16, le32(t.hour()) + le32(t.minute()) + le32(t.second()));
    block[28] = status(fix);
    put(block, 32, leDouble(degreeMinutes(fix.latitude)));
    block[40] = fix.latitude < 0 ? 'S' : 'N';
    put(block, 48, leDouble(degreeMinutes(fix.longitude)));
    block[56] = fix.longitude < 0 ? 'W' : 'E';
    put(block, 64, leDouble(fix.knots) + leDouble(fix.track));
    put(block, 80, le32(int32_t(year(fix))) + le32(d.month()) + le32(d.day()) + accelerations(fix));
}

void nmeaBlock(QByteArray &block, const FreeGpsFix &fix)
{
    // The camera's own clock, then the sentences; "$GN" talker.
    put(block, 52, fix.utc.toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1());
    // The 14 clock digits fill 52 to 65; accelerations take 68 to 79 and the sentences start at
    // 80.
    put(block, 68, accelerations(fix));
    NmeaWriter nmea;
    if (fix.valid)
        nmea.rmc(fix.utc, fix.latitude, fix.longitude, fix.knots, fix.track)
            .gga(fix.utc, fix.latitude, fix.longitude, 250);
    else
        nmea.searching(fix.utc);
    QByteArray text = nmea.data();
    text.replace("$GP", "$GN");
    put(block, 80, text);
}

} // namespace

QByteArray freeGpsBlock(FreeGpsLayout layout, const FreeGpsFix &fix)
{
    QByteArray block(kFreeGpsBlockSize, '\0');
    // The block's size as a big-endian box size, then "free" and "GPS ", so the block reads as a
    // 12-byte box header followed by its fields.
    put(block, 0, ByteWriter().be32(uint32_t(kFreeGpsBlockSize)).fourcc("free").fourcc("GPS ").data());
    switch (layout) {
    case FreeGpsLayout::Float32At40:
        float32Block(block, 40, fix);
        break;
    case FreeGpsLayout::Float32At72:
        float32Block(block, 72, fix);
        break;
    case FreeGpsLayout::Float32At88:
        float32Block(block, 88, fix);
        break;
    case FreeGpsLayout::Float64:
        float64Block(block, fix);
        break;
    case FreeGpsLayout::NmeaText:
        nmeaBlock(block, fix);
        break;
    }
    return block;
}

PlacedBytes freeGpsRecording(const FreeGpsRecording &recording)
{
    PlacedBytes file;
    file.append(mp4FileType());
    // The mdat header is written here last, once mediaEnd is known.
    const qint64 mediaStart = file.size;
    // Blocks start at the first multiple of 32 KiB after the media header.
    const qint64 first = kFreeGpsBlockSize;
    ByteWriter index;
    // Version and flags zero, the block count, then one offset and size pair per block.
    index.be32(0).be32(uint32_t(recording.fixes.size()));
    for (qsizetype k = 0; k < recording.fixes.size(); ++k) {
        // With a spacing of 65536, block k starts at 32768 + 65536k.
        const qint64 offset = first + k * recording.blockSpacing;
        file.place(offset, freeGpsBlock(recording.layout, recording.fixes[k]));
        index.be32(uint32_t(offset)).be32(uint32_t(kFreeGpsBlockSize));
    }
    // With no fixes the file holds only the file type, so the media still ends at 32 KiB and the
    // movie starts there.
    const qint64 mediaEnd = std::max(file.size, first);
    // Size 1 selects the 64-bit size that follows the type; it spans mediaStart to mediaEnd,
    // blocks included.
    file.place(mediaStart, ByteWriter().be32(1).fourcc("mdat").be64(uint64_t(mediaEnd - mediaStart)).data());
    Mp4Layout layout;
    // Milliseconds, matching the movie header's time scale of 1000.
    layout.duration = uint32_t(recording.seconds * 1000);
    QByteArray movieBody = mp4MovieHeader(1000, layout.duration) + mp4Track("avc1");
    if (recording.withIndex)
        movieBody += mp4Atom("gps ", index.data());
    file.place(mediaEnd, mp4Atom("moov", movieBody));
    return file;
}

QList<FreeGpsFix> freeGpsDrive(int seconds, double latitude, double longitude, const QDateTime &start, int bumpSecond)
{
    QList<FreeGpsFix> fixes;
    for (int k = 0; k < seconds; ++k) {
        FreeGpsFix fix;
        // Latitude rises 0.0002 degrees per second, longitude wanders with a sine, speed swings
        // between 15 and 25 knots and the track turns 0.5 degrees per second, wrapping at 360.
        fix.latitude = latitude + k * 0.0002;
        fix.longitude = longitude + k * 0.0001 * std::sin(k / 20.0);
        fix.knots = 20 + 5 * std::sin(k / 10.0);
        fix.track = std::fmod(20 + k * 0.5, 360);
        fix.utc = start.addSecs(k);
        fix.hasAcceleration = true;
        fix.ax = 10;
        fix.ay = -5;
        // In the 1/256 G of float32 blocks, 256 is 1 G; the bump second reads 600.
        fix.az = k == bumpSecond ? 600 : 256;
        fixes.append(fix);
    }
    return fixes;
}
