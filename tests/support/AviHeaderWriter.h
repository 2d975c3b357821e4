#pragma once
// The head of an AVI file as a camera writes it (RIFF header, header list,
// main AVI header, first stream list and stream header), for the container
// check tests and the scan benchmark. The first stream's handler FourCC is
// at file offset 112.

#include <QByteArray>
#include <QString>

constexpr int kAviHandlerOffset = 112;

// RIFF/hdrl/avih/strl/strh("vids", handler)/strf and an empty movi list.
QByteArray aviHeader(const QByteArray &handler);
// That head followed by a hole, `totalBytes` long in all.
bool writeSparseAvi(const QString &path, const QByteArray &handler, qint64 totalBytes);
