#include "telemetry/AviTelemetry.h"

#include "container/ByteOrder.h"
#include "container/ContainerFile.h"
#include "container/RiffChunk.h"
#include "telemetry/GpsList.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr qint64 kGpsRecordSize = 28;
constexpr qint64 kSensorRecordSize = 20;
constexpr double kAltitudeUnknown = 65535;

// Sequential reads through the file from a position, never past the size
// the file had when opened.
class ChunkReader {
public:
    explicit ChunkReader(const QString &path)
        : m_file(path)
    {
    }
    ContainerFile &file() { return m_file; }
    qint64 size() const { return m_file.size(); }
    qint64 pos() const { return m_pos; }
    void moveTo(qint64 pos) { m_pos = pos; }

    // Reads exactly `count` bytes (at most a block); false when they cannot
    // all be read.
    bool read(unsigned char *out, int count)
    {
        if (!m_file.readAt(m_pos, reinterpret_cast<char *>(out), count))
            return false;
        m_pos += count;
        return true;
    }

private:
    ContainerFile m_file;
    qint64 m_pos = 0;
};

enum class Walk {
    Found,   // at the wanted chunk, just after its tag
    Stopped, // not an AVI file, or an unrecognised chunk before the index
    NoData,  // end of file, a failed read, or a "GSEA" chunk
};

// Walks the top level of the RIFF file to the chunk tagged `wanted`. Tags are
// compared in upper case; chunks are not padded to even sizes.
Walk walkTo(ChunkReader &reader, const char *wanted)
{
    if (!reader.file().isOpen() || reader.size() == 0)
        return Walk::NoData;
    unsigned char tag[4];
    if (!reader.read(tag, 4))
        return Walk::NoData;
    if (!pmIsCodeAnyCase(tag, "RIFF"))
        return Walk::Stopped;
    reader.moveTo(8);
    if (!reader.read(tag, 4))
        return Walk::NoData;
    // The form type starts with "AVI" ("AVI ", "AVIX"), in any case.
    const unsigned char form[4] = { tag[0], tag[1], tag[2], ' ' };
    if (!pmIsCodeAnyCase(form, "AVI "))
        return Walk::Stopped;

    bool indexSeen = false;
    for (;;) {
        const qint64 at = reader.pos();
        if (!reader.read(tag, 4))
            return Walk::NoData;
        if (pmIsCodeAnyCase(tag, "LIST") || pmIsCodeAnyCase(tag, "JUNK") || pmIsCodeAnyCase(tag, "IDX1")) {
            indexSeen = indexSeen || pmIsCodeAnyCase(tag, "IDX1");
            const std::optional<RiffChunk> chunk = pmReadRiffChunk(reader.file(), at, reader.size(), false);
            if (!chunk || qint32(chunk->size) < 0 || chunk->next > reader.size())
                return Walk::NoData;
            reader.moveTo(chunk->next);
        } else if (pmIsCodeAnyCase(tag, wanted)) {
            return Walk::Found;
        } else if (pmIsCodeAnyCase(tag, "GSEA")) {
            return Walk::NoData;
        } else if (!indexSeen) {
            return Walk::Stopped;
        }
        // After the index: step on through unrecognised data, 4 bytes at a time.
    }
}

bool readLe32(ChunkReader &reader, int32_t &value)
{
    unsigned char b[4];
    if (!reader.read(b, 4))
        return false;
    value = int32_t(pmLe32(b));
    return true;
}

// The number of whole records of a data chunk whose byte count comes next:
// only records present in the file count; an unreadable or negative byte
// count holds none.
qint64 recordCount(ChunkReader &reader, qint64 recordSize)
{
    int32_t bytes;
    if (!readLe32(reader, bytes) || bytes < 0)
        return 0;
    return std::min<qint64>(bytes, reader.size() - reader.pos()) / recordSize;
}

// Whole degrees (signed 16-bit) then a fraction in 1e-8 degree (unsigned
// 32-bit) that takes the sign of the whole degrees.
float gpsCoordinate(const unsigned char *p)
{
    const int whole = int16_t(uint16_t(p[0] << 8 | p[1]));
    const double fraction = double(pmBe32(p + 2)) / 100000000;
    return float((p[0] & 0x80) ? whole - fraction : whole + fraction);
}

// Sign in bit 7, whole G in bits 0-5 (6-bit two's complement), then a signed
// 32-bit fraction in 1e-5 G.
float sensorAxis(const unsigned char *p)
{
    int whole = p[0] & 0x3f;
    if (whole & 0x20)
        whole -= 64;
    const float value = float(whole) + float(double(int32_t(pmBe32(p + 1))) / 100000);
    return (p[0] & 0x80) ? -value : value;
}

std::unique_ptr<GpsData> sensorSample(float gx, float gy, float gz)
{
    auto sample = std::make_unique<GpsData>();
    sample->setSensorValue(gx, gy, gz);
    return sample;
}

void readGpsRecords(ChunkReader &reader, GpsList *list, int seconds)
{
    const qint64 records = recordCount(reader, kGpsRecordSize);
    for (qint64 i = records; i < seconds; ++i) {
        auto filler = std::make_unique<GpsData>();
        filler->dAltitude = kAltitudeUnknown;
        list->InsertData(std::move(filler), -1);
    }
    list->bGps = true;

    bool fixSeen = false;
    float fixLatitude = 0, fixLongitude = 0;
    unsigned char record[kGpsRecordSize];
    for (qint64 r = 0; r < records && reader.read(record, kGpsRecordSize); ++r) {
        float longitude = gpsCoordinate(record + 5);
        float latitude = gpsCoordinate(record + 11);
        if (longitude != 0 && latitude != 0) {
            if (!fixSeen) {
                // Samples before the first fix take its position.
                for (int k = 0, count = list->GetDataCount(); k < count; ++k) {
                    GpsData *s = list->GetGpsData(k);
                    if (s->fLatitude == 0 || s->fLongitude == 0) {
                        s->fLatitude = latitude;
                        s->fLongitude = longitude;
                        s->fSpeed = -1;
                    }
                }
            }
            fixSeen = true;
            fixLatitude = latitude;
            fixLongitude = longitude;
        } else {
            latitude = fixLatitude;
            longitude = fixLongitude;
        }
        auto sample = std::make_unique<GpsData>();
        sample->fLatitude = latitude;
        sample->fLongitude = longitude;
        sample->dAltitude = kAltitudeUnknown;
        sample->fSpeed = float(uint16_t(record[19] << 8 | record[20]));
        list->InsertData(std::move(sample), -1);
    }
}

// Reads the G-sensor records of the chunk the reader stands at. With
// `firstSecond` >= 0 they are merged into the samples already in the list
// from that second on; otherwise every record gets a new sample.
void readSensorRecords(ChunkReader &reader, GpsList *list, qint64 records, qint64 firstSecond)
{
    const qint64 present = list->GetDataCount();
    unsigned char record[kSensorRecordSize];
    for (qint64 r = 0; r < records && reader.read(record, kSensorRecordSize); ++r) {
        const float gx = sensorAxis(record + 5);
        const float gy = sensorAxis(record + 10);
        const float gz = sensorAxis(record + 15);
        const qint64 k = firstSecond + r;
        int index;
        if (firstSecond >= 0 && present > 0 && k < present) {
            index = int(k);
            list->GetGpsData(index)->setSensorValue(gx, gy, gz);
        } else {
            // The extrema name the sample where the values actually land.
            list->InsertData(sensorSample(gx, gy, gz), -1);
            index = list->GetDataCount() - 1;
        }
        list->UpdateGExtrema(index, gx, gy, gz);
    }
    list->bSenser = true;
}

int boundedSeconds(int seconds)
{
    return std::clamp(seconds, 0, GpsList::kMaxSeconds);
}

} // namespace

bool pmParseAviTelemetry(const QString &path, GpsList *list, int seconds)
{
    if (!list)
        return false;
    seconds = boundedSeconds(seconds);
    {
        ChunkReader reader(path);
        const Walk walk = walkTo(reader, "SLLT");
        if (walk == Walk::NoData)
            return false;
        if (walk == Walk::Found)
            readGpsRecords(reader, list, seconds);
    }
    const bool ok = pmParseAviSensorAligned(path, list, seconds);
    list->bSenser = true;
    return ok;
}

bool pmParseAviSensorAligned(const QString &path, GpsList *list, int seconds)
{
    if (!list)
        return false;
    seconds = boundedSeconds(seconds);
    ChunkReader reader(path);
    const Walk walk = walkTo(reader, "SGLT");
    if (walk != Walk::Found)
        return walk == Walk::Stopped;
    const qint64 records = recordCount(reader, kSensorRecordSize);
    readSensorRecords(reader, list, records, records < seconds ? seconds - records : 0);
    return true;
}

bool pmParseAviSensor(const QString &path, GpsList *list)
{
    if (!list)
        return false;
    ChunkReader reader(path);
    const Walk walk = walkTo(reader, "SGLT");
    if (walk != Walk::Found)
        return walk == Walk::Stopped;
    readSensorRecords(reader, list, recordCount(reader, kSensorRecordSize), -1);
    return true;
}
