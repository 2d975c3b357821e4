/*
 * Classifies a recording by its upper-cased base name: a known prefix followed by four digits
 * decides the category. Long prefixes are tried only on names of five or more characters, then the
 * short ones. Any other name falls back to write protection or "EMER" somewhere in the name.
 */
#include "pmRecordingCategory.h"

#include "pmFile.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Prefix {
    const char *text;
    int category;
};

constexpr Prefix kLongPrefixes[] = {
    { "FILE", RecordingNormal },  { "EMER", RecordingEvent },     { "EVEN", RecordingEvent },
    { "PARK", RecordingParking }, { "ADVN", RecordingAdventure },
};

constexpr Prefix kShortPrefixes[] = {
    { "BN", RecordingNormal },
    { "BE", RecordingEvent },
    { "BP", RecordingParking },
};

// Returns the first entry whose text starts the name, or null.
template <size_t N> const Prefix *matchPrefix(const QString &name, const Prefix (&prefixes)[N])
{
    for (const Prefix &prefix : prefixes) {
        if (name.startsWith(QLatin1String(prefix.text)))
            return &prefix;
    }
    return nullptr;
}

} // namespace

bool pmHasFourDigits(const QString &name, int prefixLength)
{
    // "BN0012" with prefix length 2 passes; a negative length, or a name shorter than the length
    // plus 4, fails.
    if (prefixLength < 0 || name.size() < qsizetype(prefixLength) + 4)
        return false;
    for (int i = prefixLength; i < prefixLength + 4; ++i) {
        const char16_t c = name.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

int pmGetRecordingCategory(const QString &path)
{
    const QString name = pmGetFileName(path, true).toUpper();
    const Prefix *prefix = nullptr;
    int prefixLength = 0;
    // "FILE0001" matches a long prefix with digits at 4 to 7. "BN0001" has no long match, so it
    // takes "BN" with digits at 2 to 5.
    if (name.size() >= 5) {
        prefix = matchPrefix(name, kLongPrefixes);
        prefixLength = 4;
    }
    if (!prefix) {
        prefix = matchPrefix(name, kShortPrefixes);
        prefixLength = 2;
    }
    // Once a prefix matched, a failed digit test goes straight to the fallback; "FILEABCD" does
    // not try the short prefixes.
    if (prefix && pmHasFourDigits(name, prefixLength))
        return prefix->category;
    return pmIsEventFile(path) ? RecordingEvent : RecordingNormal;
}

bool pmIsEventFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Write protection is tested before the name, so a read-only file of any name counts as an
    // event.
    if (pmIsWriteProtected(path))
        return true;
    return pmGetFileName(path, false).toUpper().contains(QLatin1String("EMER"));
}

bool pmIsWriteProtected(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status;
    // A missing file or an empty path counts as protected.
    if (path.isEmpty() || ::stat(native.constData(), &status) != 0)
        return true;
    // With all write bits clear the file counts as protected even for root, for whom access would
    // succeed.
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    // access checks with the real user and group IDs.
    return ::access(native.constData(), W_OK) != 0;
}
