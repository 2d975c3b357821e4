#pragma once
// Diagnostic log: one time-stamped line per call, appended to a plain text
// file in the user's documents folder. The file is deleted once per launch.

#include <QByteArray>
#include <QString>
#include <chrono>

// The calendar fields of one clock reading, as they appear in a log line.
struct LogClock {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    long millis = 0; // 0..999, printed without padding
};

// Splits one reading of the system clock into local calendar fields, so the
// date, time and milliseconds of a line always come from the same instant.
LogClock pmLogClockFrom(std::chrono::system_clock::time_point when);

// "YYYY-MM-DD hh:mm:ss.m message\n" in UTF-8; the message is copied unchanged.
QByteArray pmFormatLogLine(const LogClock &clock, const QString &message);

// Path of the log file: "VelomoManagerLog_mac.txt" in the documents folder,
// unless redirected (VELOMO_LOG_FILE in the environment, or pmRedirectLog).
QString pmLogFilePath();

// Sends every further line to `path` instead; an empty path discards them.
void pmRedirectLog(const QString &path);

void pmWriteLog(const QString &message);
void pmClearLogFile();
