/*
 * Appends integers, tags and raw bytes to one growing QByteArray; every appender returns the
 * writer so calls chain. The multi-byte forms are built from u8, so byte order depends only on
 * which half is written first. The patch methods rewrite bytes already appended, so they need
 * offset + 4 <= size().
 */
#include "ByteWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ByteWriter &ByteWriter::bytes(const QByteArray &data)
{
    m_data += data;
    return *this;
}

ByteWriter &ByteWriter::fourcc(const char (&code)[5])
{
    m_data.append(code, 4);
    return *this;
}

ByteWriter &ByteWriter::u8(uint8_t v)
{
    m_data.append(char(v));
    return *this;
}

ByteWriter &ByteWriter::le16(uint16_t v)
{
    // Low byte first: 0x1234 becomes 34 12.
    return u8(v & 0xff).u8(v >> 8);
}

ByteWriter &ByteWriter::le32(uint32_t v)
{
    return le16(v & 0xffff).le16(v >> 16);
}

ByteWriter &ByteWriter::be16(uint16_t v)
{
    return u8(v >> 8).u8(v & 0xff);
}

ByteWriter &ByteWriter::be32(uint32_t v)
{
    // High half first: 0x12345678 becomes 12 34 56 78.
    return be16(v >> 16).be16(v & 0xffff);
}

ByteWriter &ByteWriter::be64(uint64_t v)
{
    return be32(uint32_t(v >> 32)).be32(uint32_t(v));
}

ByteWriter &ByteWriter::zeros(qsizetype count)
{
    m_data.append(count, '\0');
    return *this;
}

void ByteWriter::patchLe32(qsizetype offset, uint32_t v)
{
    // Byte i holds bits 8i to 8i+7, so the least significant byte lands at `offset`.
    for (int i = 0; i < 4; ++i)
        m_data[offset + i] = char((v >> (8 * i)) & 0xff);
}

void ByteWriter::patchBe32(qsizetype offset, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        m_data[offset + i] = char((v >> (8 * (3 - i))) & 0xff);
}

bool writeFileBytes(const QString &path, const QByteArray &data)
{
    // The result of mkpath is not checked; open reports the failure.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as failure, like a failed open.
    return f.write(data) == data.size();
}
