#pragma once
// Which local calendar days hold at least one recording of the library.
//
// The index follows the library through its one place of change
// (RecordingLibrary::videoLibChanged): a change only marks it stale, and the
// next query rebuilds it in one pass over the library. Every query after
// that is a bit test, so a month of the calendar (42 queries) costs nothing
// whatever the size of the library.

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <unordered_set>
#include <vector>

class RecordingLibrary;

// The local calendar day of an instant (the user's time zone); a null QDate
// for an invalid date-time.
QDate pmGetLocalDay(const QDateTime &dateTime);

class RecordingDayIndex : public QObject {
    Q_OBJECT
public:
    // `library` may be null (no recording on any day); it is not owned.
    explicit RecordingDayIndex(const RecordingLibrary *library, QObject *parent = nullptr);

    // True when a recording of the library has that local calendar day. A
    // recording without a date never matches; an impossible date is false.
    bool isMediaExistByDate(int year, int month, int day);

    // How often the index was rebuilt (once per library change at most).
    int rebuildCount() const { return m_nRebuilds; }

private:
    void rebuild();
    void insertDay(qint64 julianDay);

    QPointer<const RecordingLibrary> m_library;
    bool m_bStale = true;
    int m_nRebuilds = 0;
    // One bit per day from kFirstDay on; days outside go to m_otherDays.
    std::vector<std::uint64_t> m_bits;
    std::unordered_set<qint64> m_otherDays;
};
