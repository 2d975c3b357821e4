#pragma once
// Recording categories from file names, with the write-protection fallback.

#include <QString>

enum RecordingCategory : int {
    RecordingNormal = 0,
    RecordingEvent = 1,
    RecordingParking = 2,
    RecordingAdventure = 3,
};

// True when `name` has at least prefixLength + 4 characters and the four
// at positions prefixLength..prefixLength+3 are the digits 0 to 9.
bool pmHasFourDigits(const QString &name, int prefixLength);

// The category of a recording: "FILE", "EMER", "EVEN", "PARK", "ADVN" or
// "BN", "BE", "BP" followed by four digits decide; any other name falls
// back to pmIsEventFile.
int pmGetRecordingCategory(const QString &path);

// The fallback classification: false for an empty path; true when the file
// is write-protected (or nothing exists at `path`); otherwise true exactly
// when the upper-cased file name contains "EMER".
bool pmIsEventFile(const QString &path);

// True when the file may not be written: the system refuses writing for the
// current user, or none of the file's write permission bits is set (so that
// a write-protected file counts as such for root too). Also true when
// nothing exists at `path`.
bool pmIsWriteProtected(const QString &path);
