/*
 * Formats a file row's name, date and time; dates and times are shown in the local time zone.
 */
#include "controls/pmFileListText.h"

namespace {
constexpr int kShortNameLength = 23;
}

QString pmShortenFileName(const QString &name)
{
    if (name.size() <= kShortNameLength)
        return name;
    // A 30-character name keeps its first 23 characters, 26 in all with the dots.
    return name.left(kShortNameLength) + QStringLiteral("...");
}

QString pmFormatDate(const QDateTime &time)
{
    if (!time.isValid())
        return QStringLiteral("----/--/--");
    const QDate date = time.toLocalTime().date();
    return QString::asprintf("%04d/%02d/%02d", date.year(), date.month(), date.day());
}

QString pmFormatTime(const QDateTime &time)
{
    if (!time.isValid())
        return QStringLiteral("--:--:--");
    const QTime t = time.toLocalTime().time();
    return QString::asprintf("%02d:%02d:%02d", t.hour(), t.minute(), t.second());
}
