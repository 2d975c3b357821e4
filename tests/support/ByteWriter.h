#pragma once
// Builds binary test inputs byte by byte (container layouts, telemetry chunks).

#include <QByteArray>
#include <QString>
#include <cstdint>

class ByteWriter {
public:
    ByteWriter &bytes(const QByteArray &data);
    ByteWriter &fourcc(const char (&code)[5]);
    ByteWriter &u8(uint8_t v);
    ByteWriter &le16(uint16_t v);
    ByteWriter &le32(uint32_t v);
    ByteWriter &be16(uint16_t v);
    ByteWriter &be32(uint32_t v);
    ByteWriter &be64(uint64_t v);
    ByteWriter &zeros(qsizetype count);

    qsizetype size() const { return m_data.size(); }
    const QByteArray &data() const { return m_data; }
    // Overwrites 4 bytes at `offset` (for sizes known only at the end).
    void patchLe32(qsizetype offset, uint32_t v);
    void patchBe32(qsizetype offset, uint32_t v);

private:
    QByteArray m_data;
};

// Writes `data` to `path`, creating parent folders; returns false on failure.
bool writeFileBytes(const QString &path, const QByteArray &data);
