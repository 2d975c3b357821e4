#pragma once
// Whole-file writes that either complete or leave nothing behind.

#include <QByteArray>
#include <QString>

// Writes `data` to `path` through a temporary file renamed into place
// (QSaveFile): on any failure the previous file, if any, is untouched and no
// partial file remains. False with `error` set on failure.
bool pmWriteFileAtomically(const QString &path, const QByteArray &data, QString &error);
