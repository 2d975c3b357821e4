#pragma once
// Output file names for an export of many recordings into one folder.

#include <QString>
#include <QStringList>

// One name per recording, in the same order: the recording's file name with
// its extension replaced by `extension` ("FILE0001.gpx"). Recordings whose
// names would clash (compared without regard to case, as on a memory card)
// are named after their path relative to `root` instead, folders joined by
// "_" and their own extension kept ("DCIM_100MEDIA_FILE0001.MP4.gpx"); a
// name still taken gets "-2", "-3"... before the extension. No two names
// returned are equal, even without regard to case.
QStringList pmExportFileNames(const QStringList &recordingPaths, const QString &root, const QString &extension);
