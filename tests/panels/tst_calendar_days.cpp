// The calendar's day arithmetic, the index of days that hold recordings
// (local calendar days in a non-UTC time zone, rebuilt once per library
// change) and the stored volume reader.

#include "TestSettings.h"
#include "Utility/pmSettings.h"
#include "library/RecordingDayIndex.h"
#include "library/RecordingLibrary.h"
#include "panels/pmCalendar.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimeZone>

#include <ctime>

namespace {

// Only the file name and date matter to the day index; the /card/ folder is arbitrary.
AMediaFile recording(const QString &name, const QDateTime &date)
{
    return AMediaFile::mediaFileWithURLDate(QUrl::fromLocalFile(QStringLiteral("/card/") + name), date);
}

// An instant given in UTC.
QDateTime utc(int y, int m, int d, int h, int min)
{
    // Qt::UTC fixes the instant, so its local day depends only on the +05:30 zone set in main.
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
}

} // namespace

class TestCalendarDays : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dayOfWeekMatchesTheCalendar()
    {
        // Days count from Sunday as 0: 1 January 2000 was a Saturday, 6, and 1 January 2001 a
        // Monday, 1.
        QCOMPARE(pmGetDayOfWeek(2000, 1, 1), 6);
        QCOMPARE(pmGetDayOfWeek(2001, 1, 1), 1);
        for (QDate date(2000, 1, 1); date.year() <= 2099; date = date.addDays(1)) {
            // QDate counts Sunday as 7, so % 7 maps it to 0 for the comparison.
            if (pmGetDayOfWeek(date.year(), date.month(), date.day()) != date.dayOfWeek() % 7)
                QFAIL(qPrintable(date.toString(Qt::ISODate)));
        }
    }

    void monthGrid_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QDate>("firstCell");
        QTest::addColumn<int>("cellOfFirst");
        // The grid starts on the Sunday on or before the 1st; cellOfFirst is the weekday of the
        // 1st. 1 March 2024 is a Friday, 5, so the grid starts 29 days of February earlier on the
        // 25th.
        QTest::addRow("March 2024 (leap February)") << 2024 << 3 << QDate(2024, 2, 25) << 5;
        QTest::addRow("January 2000 (from December 1999)") << 2000 << 1 << QDate(1999, 12, 26) << 6;
        QTest::addRow("February 2015 (starts on a Sunday)") << 2015 << 2 << QDate(2015, 2, 1) << 0;
        QTest::addRow("December 2049 (into 2050)") << 2049 << 12 << QDate(2049, 11, 28) << 3;
    }

    void monthGrid()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QDate, firstCell);
        QFETCH(int, cellOfFirst);
        MonthGrid grid;
        pmFillMonthGrid(year, month, 1, grid);
        // Every cell holds the day after its predecessor, across month and year ends.
        for (int k = 0; k < MonthGrid::kCells; ++k) {
            const QDate expected = firstCell.addDays(k);
            QCOMPARE(QDate(grid.nYear[k], grid.nMonth[k], grid.nDay[k]), expected);
        }
        QCOMPARE(QDate(grid.nYear[cellOfFirst], grid.nMonth[cellOfFirst], grid.nDay[cellOfFirst]),
                 QDate(year, month, 1));
    }

    void everyMonthIs42DaysFromASunday()
    {
        for (int year = 2000; year <= 2099; ++year) {
            for (int month = 1; month <= 12; ++month) {
                MonthGrid grid;
                pmFillMonthGrid(year, month, 1, grid);
                const QDate first(grid.nYear[0], grid.nMonth[0], grid.nDay[0]);
                QVERIFY2(first.isValid() && first.dayOfWeek() == 7, qPrintable(first.toString()));
                // The first cell is the 1st itself or one of the six days before it.
                QVERIFY(first <= QDate(year, month, 1) && first > QDate(year, month, 1).addDays(-7));
                for (int k = 1; k < MonthGrid::kCells; ++k)
                    QCOMPARE(QDate(grid.nYear[k], grid.nMonth[k], grid.nDay[k]), first.addDays(k));
            }
        }
    }

    void localDayAroundMidnight_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QDate>("localDay");
        // +05:30: local midnight of 5 May is 18:30 UTC on 4 May.
        QTest::addRow("18:29 UTC, 23:59 local") << utc(2023, 5, 4, 18, 29) << QDate(2023, 5, 4);
        QTest::addRow("18:30 UTC, local midnight") << utc(2023, 5, 4, 18, 30) << QDate(2023, 5, 5);
        QTest::addRow("00:00 UTC, 05:30 local") << utc(2023, 5, 5, 0, 0) << QDate(2023, 5, 5);
        // A local time of midnight stays on its own date.
        QTest::addRow("local date-time") << QDateTime(QDate(2023, 5, 5), QTime(0, 0), Qt::LocalTime)
                                         << QDate(2023, 5, 5);
        // 23:00 at −01:00 is 00:00 UTC on 5 May, which is 05:30 on 5 May here.
        QTest::addRow("offset date-time")
            << QDateTime(QDate(2023, 5, 4), QTime(23, 0), Qt::OffsetFromUTC, -3600) << QDate(2023, 5, 5);
        // 20:00 UTC on 31 December 1969 is 01:30 local on 1 January 1970; instants before the
        // epoch must convert too.
        QTest::addRow("before 1970") << utc(1969, 12, 31, 20, 0) << QDate(1970, 1, 1);
        // An undated instant gives a null date.
        QTest::addRow("undated") << QDateTime() << QDate();
    }

    void localDayAroundMidnight()
    {
        QFETCH(QDateTime, instant);
        QFETCH(QDate, localDay);
        QCOMPARE(pmGetLocalDay(instant), localDay);
        // For every valid instant the answer agrees with Qt's own local conversion.
        if (instant.isValid())
            QCOMPARE(pmGetLocalDay(instant), instant.toLocalTime().date());
    }

    void mediaExistByLocalDay()
    {
        RecordingLibrary library;
        // An undated recording must not break the index, and years 1965 and 2250 lie outside any
        // 32-bit time range.
        library.setVideoLib({ recording("FILE0001.MP4", utc(2023, 5, 4, 18, 29)),
                              recording("FILE0002.MP4", QDateTime()), recording("FILE0003.MP4", utc(1965, 3, 1, 12, 0)),
                              recording("FILE0004.MP4", utc(2250, 3, 1, 12, 0)) });
        RecordingDayIndex index(&library);
        QVERIFY(index.isMediaExistByDate(2023, 5, 4));
        QVERIFY(!index.isMediaExistByDate(2023, 5, 5));
        QVERIFY(index.isMediaExistByDate(1965, 3, 1));
        QVERIFY(index.isMediaExistByDate(2250, 3, 1));
        QVERIFY(!index.isMediaExistByDate(2250, 3, 2));
        // Impossible dates such as 30 February, or all zeros, are simply absent rather than
        // errors.
        QVERIFY(!index.isMediaExistByDate(2023, 2, 30));
        QVERIFY(!index.isMediaExistByDate(0, 0, 0));
        // All the queries above share the single build from the first one.
        QCOMPARE(index.rebuildCount(), 1);

        // One minute later the recording belongs to the next local day.
        library.setVideoLib({ recording("FILE0001.MP4", utc(2023, 5, 4, 18, 30)) });
        QVERIFY(!index.isMediaExistByDate(2023, 5, 4));
        QVERIFY(index.isMediaExistByDate(2023, 5, 5));
        QVERIFY(!index.isMediaExistByDate(1965, 3, 1));
        QCOMPARE(index.rebuildCount(), 2);
    }

    void indexRebuiltOncePerChange()
    {
        RecordingLibrary library;
        RecordingDayIndex index(&library);
        // Even an empty library counts one build at the first query; the 42 queries after it reuse
        // it.
        QVERIFY(!index.isMediaExistByDate(2024, 1, 1));
        for (int k = 0; k < 42; ++k)
            index.isMediaExistByDate(2024, 1, 1 + k % 28);
        QCOMPARE(index.rebuildCount(), 1);

        library.insertMediaToVideoLib(recording("FILE0001.MP4", utc(2024, 1, 2, 12, 0)), 0);
        library.insertMediaToVideoLib(recording("FILE0002.MP4", utc(2024, 1, 3, 12, 0)), 1);
        // Rebuilding is lazy: changes only mark the index, and the two inserts share one rebuild
        // at the next query.
        QCOMPARE(index.rebuildCount(), 1); // nothing asked yet
        QVERIFY(index.isMediaExistByDate(2024, 1, 2));
        QVERIFY(index.isMediaExistByDate(2024, 1, 3));
        QCOMPARE(index.rebuildCount(), 2);

        // Clearing the library is a change as well and triggers a rebuild on the next query.
        library.clearVideoLibrary();
        QVERIFY(!index.isMediaExistByDate(2024, 1, 2));
        QCOMPARE(index.rebuildCount(), 3);
    }

    void withoutLibrary()
    {
        auto *library = new RecordingLibrary;
        library->setVideoLib({ recording("FILE0001.MP4", utc(2024, 1, 2, 12, 0)) });
        RecordingDayIndex index(library);
        QVERIFY(index.isMediaExistByDate(2024, 1, 2));
        delete library;
        // After its library is deleted, the index answers false and does not reach the deleted
        // object.
        QVERIFY(!index.isMediaExistByDate(2024, 1, 2));
        RecordingDayIndex none(nullptr);
        QVERIFY(!none.isMediaExistByDate(2024, 1, 2));
    }

    void storedVolume_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("volume");
        // Without a stored value the volume is 8; stored values are clamped to 0..10, so 50 gives
        // 10 and −4 gives 0.
        QTest::addRow("absent") << false << 0 << 8;
        QTest::addRow("3") << true << 3 << 3;
        QTest::addRow("0") << true << 0 << 0;
        QTest::addRow("50") << true << 50 << 10;
        QTest::addRow("-4") << true << -4 << 0;
    }

    void storedVolume()
    {
        QFETCH(bool, stored);
        QFETCH(int, value);
        QFETCH(int, volume);
        // Each row starts with the key removed, so a value stored by an earlier row does not leak
        // into "absent".
        removeTestSetting(QStringLiteral("Volume"));
        if (stored)
            pmSetSettingInt(QStringLiteral("Volume"), value);
        QCOMPARE(pmGetVolumeSetting(), volume);
    }
};

int main(int argc, char **argv)
{
    // +05:30 without daylight saving: local midnight is not UTC midnight.
    qputenv("TZ", "IST-5:30");
    ::tzset();
    QCoreApplication app(argc, argv);
    TestCalendarDays test;
    // qExec runs the test slots with the command-line options, so single tests or rows can still
    // be picked.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_calendar_days.moc"
