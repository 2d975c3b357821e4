#pragma once
// A camera card in a temporary folder: copies of the generated test videos
// under camera names, each dated as asked, with an NMEA log beside it when
// wanted.

#include <QDateTime>
#include <QString>

// Copies `sourceVideo` (a name in the test video folder) to `root`/`relativePath`,
// sets its modification time to `date` and, when `logSeconds` > 0, writes a
// drive of that many seconds into the ".nmea" file beside it (a jolt at
// `bumpSecond`, none when < 0). Returns the new file's path, or an empty
// string on failure.
QString addCardClip(const QString &root, const QString &relativePath, const QString &sourceVideo,
                    const QDateTime &date, int logSeconds = 0, int bumpSecond = -1);
