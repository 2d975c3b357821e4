/*
 * Keeps a list of byte pieces at offsets and a size that always reaches the end of the furthest
 * piece. toBytes materialises the whole file with zeros between the pieces, while write sizes the
 * file and seeks to each piece so the gaps become holes.
 */
#include "PlacedBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void PlacedBytes::place(qint64 offset, const QByteArray &bytes)
{
    pieces.append({ offset, bytes });
    // The size only grows: placing a piece inside the current size leaves it unchanged.
    size = std::max(size, offset + bytes.size());
}

QByteArray PlacedBytes::toBytes() const
{
    QByteArray data(size, '\0');
    for (const Piece &piece : pieces)
        data.replace(piece.offset, piece.bytes.size(), piece.bytes);
    return data;
}

bool PlacedBytes::write(const QString &path) const
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Resizing first gives the file its full length even if the last piece does not reach it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !file.resize(size))
        return false;
    for (const Piece &piece : pieces) {
        if (!file.seek(piece.offset) || file.write(piece.bytes) != piece.bytes.size())
            return false;
    }
    return true;
}
