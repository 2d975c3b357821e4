#pragma once
// A file described as pieces of bytes at given offsets, the rest zeros: built
// in memory for small inputs, or written with holes for large ones.

#include <QByteArray>
#include <QList>
#include <QString>

struct PlacedBytes {
    struct Piece {
        qint64 offset;
        QByteArray bytes;
    };
    QList<Piece> pieces;
    qint64 size = 0;

    // Places `bytes` at `offset`, growing the size to cover them.
    void place(qint64 offset, const QByteArray &bytes);
    // Appends at the end.
    void append(const QByteArray &bytes) { place(size, bytes); }
    // The whole file in memory.
    QByteArray toBytes() const;
    // Writes the file, leaving holes between the pieces; false on failure.
    bool write(const QString &path) const;
};
