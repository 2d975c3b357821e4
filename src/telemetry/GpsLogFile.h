#pragma once
// Finds the NMEA log that belongs to a video. For a video at P (B is P
// without its extension, F its file name without extension, G the folder
// above P's folder) the candidates are, in order:
//   B.log, B.txt, B.nmea, B.NMEA, (B minus its last character)N.NMEA,
//   G/NMEA/F.nmea, G/NMEA/F.NMEA, G/NMEA/(F minus its last character)N.NMEA
//   (those three only when G/NMEA exists), and P.txt.
// The first that exists wins; a folder counts as found (and then fails to
// parse). Names compare as the file system compares them.

#include <QString>

// The log's path, or a null string when none exists or `videoPath` is empty.
QString pmGetGpsLogFile(const QString &videoPath);
