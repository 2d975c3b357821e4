// The playlist: the rebuild filter (existence, local calendar day, ticked
// categories), next/previous arithmetic, front/rear partners and the
// stepping over pairs in both orders a pair can sort in.

#include "ByteWriter.h"
#include "playlist/Playlist.h"

#include <QTemporaryDir>
#include <QTest>

#include <ctime>

namespace {

// Local wall time of the test's fixed time zone.
QDateTime local(int month, int day, int hour, int minute = 0)
{
    // Built without a time spec, so the value is local time in the zone set in initTestCase; the
    // year is fixed for every entry.
    return QDateTime(QDate(2026, month, day), QTime(hour, minute));
}

} // namespace

class TestPlaylist : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Absolute path inside the temporary directory; relative may include a subfolder such as 100F.
    QString pathOf(const QString &relative) const { return m_dir.path() + '/' + relative; }

    // Files named by `names` (created unless listed in `missing`), dated one
    // minute apart in list order.
    QList<AMediaFile> files(const QStringList &names, const QStringList &missing = {})
    {
        // Dates step one minute per index within the same hour, so list order equals date order;
        // missing names stay in the list without a file on disk.
        QList<AMediaFile> list;
        for (int i = 0; i < names.size(); ++i) {
            const QString path = pathOf(names.at(i));
            if (!missing.contains(names.at(i)))
                writeFileBytes(path, "x");
            list << AMediaFile::mediaFileWithURLDate(QUrl::fromLocalFile(path), local(5, 1, 10, i));
        }
        return list;
    }

    QStringList namesOf(const Playlist &playlist) const
    {
        // Strips the directory and its slash, so a path under 100F comes back as
        // "100F/FILE0003F.MP4".
        QStringList names;
        for (const AMediaFile &media : playlist.playlist())
            names << media.path().mid(m_dir.path().size() + 1);
        return names;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Calendar days are local: a fixed zone far from UTC makes the
        // difference visible.
        qputenv("TZ", "Asia/Tokyo");
        // tzset makes the C library pick up the new TZ at once; Tokyo is nine hours ahead of UTC.
        tzset();
        QVERIFY(m_dir.isValid());
    }

    void cleanup()
    {
        // Removes every file after each test and row and recreates the empty directory, so
        // existence checks never see files from an earlier row.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void rebuildFilter_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("allFile");
        QTest::addColumn<int>("categories"); // bits: Normal 1, Event 2, Parking 4, Adventure 8
        QTest::addColumn<QStringList>("expected");

        const QDate may1(2026, 5, 1), may2(2026, 5, 2);
        // FILE0006 is left out because its file is missing; the rest keep library order.
        QTest::newRow("selected day, all categories")
            << may1 << false << 15 << QStringList { "PARK0003.MP4", "FILE0001.MP4", "EVEN0002.MP4", "FILE0007.MP4" };
        // FILE0005, stored at 16:00 UTC, is 01:00 local on the next day and so belongs there.
        QTest::newRow("next day, utc evening is local morning")
            << may2 << false << 15 << QStringList { "FILE0005.MP4", "ADVN0004.MP4" };
        QTest::newRow("all days in date order")
            << may1 << true << 15 << QStringList { "PARK0003.MP4", "FILE0001.MP4", "EVEN0002.MP4",
                                                   "FILE0007.MP4", "FILE0005.MP4", "ADVN0004.MP4" };
        // Bit 4 alone keeps only the parking file; 9 is Normal 1 plus Adventure 8.
        QTest::newRow("parking only") << may1 << true << 4 << QStringList { "PARK0003.MP4" };
        QTest::newRow("normal and adventure")
            << may1 << true << 9 << QStringList { "FILE0001.MP4", "FILE0007.MP4", "FILE0005.MP4", "ADVN0004.MP4" };
        QTest::newRow("nothing ticked") << may1 << true << 0 << QStringList {};
        // A day with no recordings and an invalid date both give an empty list.
        QTest::newRow("day without recordings") << QDate(2026, 5, 3) << false << 15 << QStringList {};
        QTest::newRow("no day selected") << QDate() << false << 15 << QStringList {};
    }

    void rebuildFilter()
    {
        QFETCH(QDate, day);
        QFETCH(bool, allFile);
        QFETCH(int, categories);
        QFETCH(QStringList, expected);

        struct Entry {
            const char *name;
            QDateTime date;
            bool exists;
        };
        // Given in date order, with the UTC entry placed where its instant sorts.
        const QList<Entry> sorted {
            { "PARK0003.MP4", local(5, 1, 0, 0), true },
            { "FILE0001.MP4", local(5, 1, 10), true },
            { "EVEN0002.MP4", local(5, 1, 12), true },
            { "FILE0006.MP4", local(5, 1, 13), false }, // deleted after the scan
            { "FILE0007.MP4", local(5, 1, 23, 59), true },
            // 16:00 UTC is 01:00 of the next day in Tokyo.
            { "FILE0005.MP4", QDateTime(QDate(2026, 5, 1), QTime(16, 0), Qt::UTC), true },
            { "ADVN0004.MP4", local(5, 2, 8), true },
        };
        QList<AMediaFile> library;
        for (const Entry &entry : sorted) {
            if (entry.exists)
                QVERIFY(writeFileBytes(pathOf(entry.name), "x"));
            library << AMediaFile::mediaFileWithURLDate(QUrl::fromLocalFile(pathOf(entry.name)), entry.date);
        }

        PlaylistFilter filter;
        filter.selectedDay = day;
        filter.bAllFile = allFile;
        filter.bShowNormal = categories & 1;
        filter.bShowEvent = categories & 2;
        filter.bShowParking = categories & 4;
        filter.bShowAdventure = categories & 8;

        Playlist playlist;
        // A stale entry, so the test can see that a rebuild replaces the list instead of adding to
        // it.
        playlist.insertObject(library.first(), 0); // replaced by the rebuild
        playlist.rebuildPlaylist(library, filter);
        QCOMPARE(namesOf(playlist), expected);
        for (const AMediaFile &media : playlist.playlist())
            QVERIFY(library.contains(media)); // same URL and date as the library entry
    }

    void existenceAndLastDay()
    {
        QList<AMediaFile> library {
            AMediaFile::mediaFileWithURLDate(QUrl::fromLocalFile(pathOf("FILE0001.MP4")), local(4, 30, 9)),
            AMediaFile::mediaFileWithURLDate(QUrl::fromLocalFile(pathOf("FILE0002.MP4")), local(5, 1, 9)),
        };
        // lastVideoDate looks only at files that exist: with none on disk it returns an invalid
        // date, and after that the local day of the latest existing one.
        QCOMPARE(Playlist::lastVideoDate(library), QDate());
        QVERIFY(writeFileBytes(pathOf("FILE0001.MP4"), "x"));
        QCOMPARE(Playlist::lastVideoDate(library), QDate(2026, 4, 30));
        QVERIFY(writeFileBytes(pathOf("FILE0002.MP4"), "x"));
        QCOMPARE(Playlist::lastVideoDate(library), QDate(2026, 5, 1));

        Playlist playlist;
        // An empty playlist does not count as all present.
        QVERIFY(!playlist.isAllMediaExist()); // empty
        playlist.setPlaylist(library);
        QVERIFY(playlist.isAllMediaExist());
        QCOMPARE(playlist.getFilePathInPlaylist(1), pathOf("FILE0002.MP4"));
        // Indexes past the end or below zero give an empty path.
        QCOMPARE(playlist.getFilePathInPlaylist(2), QString());
        QCOMPARE(playlist.getFilePathInPlaylist(-1), QString());
        QVERIFY(QFile::remove(pathOf("FILE0002.MP4")));
        // Removing one file makes the whole check fail.
        QVERIFY(!playlist.isAllMediaExist());
    }

    void nextPrevious_data()
    {
        QTest::addColumn<int>("cur");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("prev");

        QTest::newRow("middle") << 1 << 3 << 2 << 0;
        // With two recordings, next and previous both reach the other one.
        QTest::newRow("two, from the second") << 1 << 2 << 0 << 0;
        QTest::newRow("two, from the first") << 0 << 2 << 1 << 1;
        // Next wraps from the last index to 0.
        QTest::newRow("last wraps to first") << 4 << 5 << 0 << 3;
        // A single recording has nowhere to go, so both are -1.
        QTest::newRow("one recording") << 0 << 1 << -1 << -1;
        QTest::newRow("empty") << -1 << 0 << -1 << -1;
        // An index of -1, or one beyond the list, starts next at 0 and gives no previous.
        QTest::newRow("no row selected") << -1 << 3 << 0 << -1;
        QTest::newRow("beyond the list") << 7 << 3 << 0 << -1;
    }

    void nextPrevious()
    {
        QFETCH(int, cur);
        QFETCH(int, count);
        QFETCH(int, next);
        QFETCH(int, prev);
        QCOMPARE(Playlist::nextPlaylistIndex(cur, count), next);
        QCOMPARE(Playlist::prevPlaylistIndex(cur, count), prev);
    }

    void partners_data()
    {
        QTest::addColumn<QStringList>("names");
        // Type per index: 1 for a front file, 2 for a rear file, 0 for neither; partners holds the
        // partner's index or -1.
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QList<int>>("partners");
        QTest::addColumn<bool>("dualMode");

        QTest::newRow("front then rear") << QStringList { "FILE0001F.MP4", "FILE0001R.MP4" } << QList<int> { 1, 2 }
                                         << QList<int> { 1, 0 } << true;
        QTest::newRow("rear then front, then a single")
            << QStringList { "FILE0001R.MP4", "FILE0001F.MP4", "FILE0002F.MP4" } << QList<int> { 2, 1, 1 }
            << QList<int> { 1, 0, -1 } << true;
        // Lower-case f and r still give a type, but no pair forms here: the first two names differ
        // in case, and FILE0002r has no partner.
        QTest::newRow("lower-case letters") << QStringList { "file0001f.mp4", "FILE0001R.MP4", "FILE0002r.MP4" }
                                            << QList<int> { 1, 2, 2 } << QList<int> { -1, -1, -1 } << false;
        // A pair may sit in sibling folders named 100F and 100R.
        QTest::newRow("sibling folders 100F and 100R") << QStringList { "100F/FILE0003F.MP4", "100R/FILE0003R.MP4" }
                                                       << QList<int> { 1, 2 } << QList<int> { 1, 0 } << true;
        // An entry between front and rear breaks the pair.
        QTest::newRow("partner not a neighbour") << QStringList { "FILE0001F.MP4", "FILE0009.MP4", "FILE0001R.MP4" }
                                                 << QList<int> { 1, 0, 2 } << QList<int> { -1, -1, -1 } << false;
        // Names without four digits before the letter get no type at all.
        QTest::newRow("no four digits") << QStringList { "CLIPF.MP4", "CLIPR.MP4", "AB12F.MP4", "AB12R.MP4" }
                                        << QList<int> { 0, 0, 0, 0 } << QList<int> { -1, -1, -1, -1 } << false;
        QTest::newRow("single front") << QStringList { "FILE0001F.MP4" } << QList<int> { 1 } << QList<int> { -1 }
                                      << false;
        QTest::newRow("empty") << QStringList {} << QList<int> {} << QList<int> {} << false;
    }

    void partners()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, types);
        QFETCH(QList<int>, partners);

        // Creates the subfolders the sibling-folder row writes into; the other rows leave them
        // empty.
        QDir().mkpath(pathOf("100F"));
        QDir().mkpath(pathOf("100R"));
        Playlist playlist;
        playlist.setPlaylist(files(names));
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(playlist.checkDualCameraFileType(i), types.at(i));
            QCOMPARE(playlist.getAnotherCameraFile(i), partners.at(i));
        }
        // Out-of-range indexes give type 0 and no partner.
        QCOMPARE(playlist.checkDualCameraFileType(-1), 0);
        QCOMPARE(playlist.checkDualCameraFileType(names.size()), 0);
        QCOMPARE(playlist.getAnotherCameraFile(names.size()), -1);
        QFETCH(bool, dualMode);
        // Dual mode is expected exactly in the rows where some pair was found.
        QCOMPARE(playlist.checkDualCameraFolder(), dualMode);
    }

    void dualStep_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("front");
        // front and rear are the indexes now playing, -1 for none; expected is the index to load
        // next, or -1 to stop.
        QTest::addColumn<int>("rear");
        QTest::addColumn<int>("expected");

        const QStringList frontFirst { "A0001F.MP4", "A0001R.MP4", "B0002F.MP4", "B0002R.MP4", "C0003.MP4" };
        // From the pair at 0 and 1, next is the front of the following pair, at 2.
        QTest::newRow("front first: next pair") << frontFirst << true << true << 0 << 1 << 2;
        QTest::newRow("front first: pair to single") << frontFirst << true << true << 2 << 3 << 4;
        // From the single at 4, next wraps to 0 when wrap is on and stops at -1 when it is off.
        QTest::newRow("front first: last wraps") << frontFirst << true << true << 4 << -1 << 0;
        QTest::newRow("front first: end of last stops") << frontFirst << true << false << 4 << -1 << -1;
        // Backward from the pair at 2 and 3 lands on the front of the pair before, index 0.
        QTest::newRow("front first: previous pair") << frontFirst << false << true << 2 << 3 << 0;
        QTest::newRow("front first: single back to pair") << frontFirst << false << true << 4 << -1 << 2;
        QTest::newRow("front first: first wraps to last") << frontFirst << false << true << 0 << 1 << 4;
        QTest::newRow("front first: first, no wrap") << frontFirst << false << false << 0 << 1 << -1;

        // The rear file sorts first when it is dated earlier.
        const QStringList rearFirst { "A0001R.MP4", "A0001F.MP4", "S0005.MP4", "B0002R.MP4", "B0002F.MP4" };
        // Here each pair sorts rear first, and a step onto a pair lands on its front index. From
        // the pair at 1 and 0, next is the single at 2.
        QTest::newRow("rear first: next keeps the single") << rearFirst << true << true << 1 << 0 << 2;
        // From the single, next skips the rear at 3 and lands on the front at 4.
        QTest::newRow("rear first: next lands on the front") << rearFirst << true << true << 2 << -1 << 4;
        // Wrapping from the last pair lands on index 1, the first pair's front, not on 0.
        QTest::newRow("rear first: last pair wraps to first front") << rearFirst << true << true << 4 << 3 << 1;
        QTest::newRow("rear first: end of last pair stops") << rearFirst << true << false << 4 << 3 << -1;
        // Back from the pair at 4 and 3 goes to the single at 2, and back from there to the front
        // at 1.
        QTest::newRow("rear first: previous leaves the pair") << rearFirst << false << true << 4 << 3 << 2;
        QTest::newRow("rear first: previous pair's front") << rearFirst << false << true << 2 << -1 << 1;
        QTest::newRow("rear first: first pair wraps to last front") << rearFirst << false << true << 1 << 0 << 4;
        // The rear index given is 1 while front is 2; previous still leaves the pair and lands on
        // 0.
        QTest::newRow("rear first: rear failed to load, previous")
            << QStringList { "S0005.MP4", "A0001R.MP4", "A0001F.MP4" } << false << true << 2 << 1 << 0;

        // With one pair and nothing else, stepping stops at -1 whichever way the pair sorts, even
        // with wrap on.
        QTest::newRow("one pair, front first: next stops")
            << QStringList { "A0001F.MP4", "A0001R.MP4" } << true << true << 0 << 1 << -1;
        QTest::newRow("one pair, rear first: next stops")
            << QStringList { "A0001R.MP4", "A0001F.MP4" } << true << true << 1 << 0 << -1;
        QTest::newRow("one pair, rear first: previous stops")
            << QStringList { "A0001R.MP4", "A0001F.MP4" } << false << true << 1 << 0 << -1;
        // Nothing loaded yet: next starts at 0; an empty list gives -1.
        QTest::newRow("nothing loaded: next from the start") << frontFirst << true << true << -1 << -1 << 0;
        QTest::newRow("empty") << QStringList {} << true << true << -1 << -1 << -1;
    }

    void dualStep()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, forward);
        QFETCH(bool, wrap);
        QFETCH(int, front);
        QFETCH(int, rear);

        Playlist playlist;
        playlist.setPlaylist(files(names));
        QFETCH(int, expected);
        QCOMPARE(playlist.dualNextFile(forward, wrap, front, rear), expected);
    }
};

// No GUI application object is needed for these checks.
QTEST_GUILESS_MAIN(TestPlaylist)
#include "tst_playlist.moc"
