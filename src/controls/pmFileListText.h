#pragma once
// The texts of a file list row: the shortened file name and the
// modification date and time.

#include <QDateTime>
#include <QString>

// Names longer than 23 characters become their first 23 followed by "...".
QString pmShortenFileName(const QString &name);
// "YYYY/MM/DD" in local time; "----/--/--" for an invalid time (the file
// could not be read any more).
QString pmFormatDate(const QDateTime &time);
// "HH:MM:SS" (24-hour) in local time; "--:--:--" for an invalid time.
QString pmFormatTime(const QDateTime &time);
