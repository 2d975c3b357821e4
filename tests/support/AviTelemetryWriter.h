#pragma once
// Builds AVI (RIFF) files carrying the telemetry chunks some cameras embed:
// "SLLT" with 28-byte GPS records and "SGLT" with 20-byte G-sensor records.
// Pieces are appended in order; large payloads (the video data) can be holes
// that save() leaves sparse, so a 400 MB file costs nothing on disk.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

class AviTelemetryWriter {
public:
    // A GPS record as stored: whole degrees and a fraction in 1e-8 degree
    // that takes the sign of the whole degrees; speed in km/h.
    struct GpsRecord {
        int16_t lonWhole = 0;
        uint32_t lonFraction = 0;
        int16_t latWhole = 0;
        uint32_t latFraction = 0;
        uint16_t speed = 0;
        // From signed degrees (a value in ]-1, 0[ cannot be stored: its sign
        // would be lost with whole degrees 0).
        static GpsRecord fromDegrees(double latitude, double longitude, uint16_t speed);
    };
    // A G-sensor axis as stored: bit 7 of `head` is the sign, bits 0-5 the
    // whole G (6-bit two's complement); then a signed fraction in 1e-5 G.
    struct Axis {
        uint8_t head = 0;
        int32_t fraction = 0;
        static Axis fromG(double g);
    };
    struct SensorRecord {
        Axis x, y, z;
        static SensorRecord fromG(double gx, double gy, double gz);
    };

    // "RIFF", its size (filled in by data() and save()) and the form type.
    AviTelemetryWriter &riff(const QByteArray &form = "AVI ", const QByteArray &tag = "RIFF");
    // A chunk: 4-byte tag, 32-bit little-endian size, payload (not padded).
    AviTelemetryWriter &chunk(const QByteArray &tag, const QByteArray &payload);
    // A chunk whose payload is `size` zero bytes left as a hole on disk.
    AviTelemetryWriter &sparseChunk(const QByteArray &tag, qint64 size);
    // The GPS chunk; `byteCount` overrides the size field (to lie about it).
    AviTelemetryWriter &gps(const QList<GpsRecord> &records, std::optional<int32_t> byteCount = {},
                            const QByteArray &tag = "SLLT");
    AviTelemetryWriter &sensor(const QList<SensorRecord> &records, std::optional<int32_t> byteCount = {},
                               const QByteArray &tag = "SGLT");
    // Bytes as they are.
    AviTelemetryWriter &raw(const QByteArray &bytes);

    // The usual camera layout before the telemetry: RIFF/AVI, a header list,
    // the "movi" list of `videoBytes` (a hole), and a 16-byte index.
    static AviTelemetryWriter cameraLayout(qint64 videoBytes = 1024);
    // cameraLayout plus one GPS record per second of `gpsSeconds` (a drive
    // from the given position) and one G-sensor record per second of
    // `sensorSeconds`, with a jolt at `bumpSecond` (none when < 0).
    static AviTelemetryWriter camera(int gpsSeconds, int sensorSeconds, qint64 videoBytes = 1024,
                                     double latitude = 48.8566, double longitude = 2.3522, int bumpSecond = -1);

    qint64 size() const;
    // The whole file in memory, holes as zeros.
    QByteArray data() const;
    // Writes the file, holes left sparse; false on failure.
    bool save(const QString &path) const;

private:
    struct Piece {
        QByteArray bytes;
        qint64 hole = 0; // zero bytes after `bytes`
    };
    void patchRiffSize(QByteArray &first) const;

    QList<Piece> m_pieces;
    qint64 m_riffAt = -1; // offset of the RIFF size field
};
