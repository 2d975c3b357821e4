#include "library/RecordingDayIndex.h"

#include "library/RecordingLibrary.h"

#include <ctime>

namespace {

// 1 January 1970 to 31 December 2199 as bits: 10.5 KB, a single block.
const qint64 kFirstDay = QDate(1970, 1, 1).toJulianDay();
const qint64 kDayCount = QDate(2200, 1, 1).toJulianDay() - kFirstDay;
constexpr qint64 kMsecsPerDay = 86400000;

qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Julian day of the instant's local calendar day, or -1 when invalid.
qint64 localJulianDay(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return -1;
    // A local date-time already holds its wall time.
    if (dateTime.timeSpec() == Qt::LocalTime)
        return dateTime.date().toJulianDay();
    // Otherwise the C library's local offset of that instant: the time zone
    // is loaded once, where a local QDateTime would look it up again for
    // every date.
    const qint64 msecs = dateTime.toMSecsSinceEpoch();
    const std::time_t seconds = std::time_t(floorDiv(msecs, 1000));
    std::tm local {};
    if (!::localtime_r(&seconds, &local))
        return dateTime.toLocalTime().date().toJulianDay();
    return kFirstDay + floorDiv(msecs + qint64(local.tm_gmtoff) * 1000, kMsecsPerDay);
}

} // namespace

QDate pmGetLocalDay(const QDateTime &dateTime)
{
    const qint64 day = localJulianDay(dateTime);
    return day < 0 ? QDate() : QDate::fromJulianDay(day);
}

RecordingDayIndex::RecordingDayIndex(const RecordingLibrary *library, QObject *parent)
    : QObject(parent)
    , m_library(library)
{
    if (!library)
        return;
    connect(library, &RecordingLibrary::videoLibChanged, this, [this] { m_bStale = true; });
    connect(library, &QObject::destroyed, this, [this] { m_bStale = true; });
}

bool RecordingDayIndex::isMediaExistByDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return false;
    if (m_bStale)
        rebuild();
    const qint64 offset = date.toJulianDay() - kFirstDay;
    if (offset < 0 || offset >= kDayCount)
        return m_otherDays.count(date.toJulianDay()) != 0;
    return (m_bits[size_t(offset >> 6)] >> (offset & 63)) & 1u;
}

void RecordingDayIndex::rebuild()
{
    m_bStale = false;
    ++m_nRebuilds;
    m_bits.assign(size_t((kDayCount + 63) / 64), 0);
    m_otherDays.clear();
    if (!m_library)
        return;
    for (const AMediaFile &media : m_library->videoLib()) {
        const qint64 day = localJulianDay(media.fileDate());
        if (day >= 0)
            insertDay(day);
    }
}

void RecordingDayIndex::insertDay(qint64 julianDay)
{
    const qint64 offset = julianDay - kFirstDay;
    if (offset < 0 || offset >= kDayCount)
        m_otherDays.insert(julianDay);
    else
        m_bits[size_t(offset >> 6)] |= std::uint64_t(1) << (offset & 63);
}
