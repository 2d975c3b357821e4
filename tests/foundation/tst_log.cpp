/*
 * Tests the logging helpers: how a line is formatted from a LogClock, how a time point becomes a
 * clock reading, the default log path, and writing, clearing and redirecting the log file. init
 * clears the log before each test, so readLog sees only that test's lines. One test writes from
 * two threads at once and checks that each line comes out whole.
 */
#include "Utility/pmLog.h"
#include "Utility/pmSettings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <chrono>
#include <thread>

class TestLog : public QObject {
    Q_OBJECT

    QByteArray readLog()
    {
        QFile f(pmLogFilePath());
        // A missing or unreadable log reads as empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void init() { pmClearLogFile(); }

    void lineFormat_data()
    {
        QTest::addColumn<int>("millis");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("expected");
        // Milliseconds are written without zero padding: 7 gives ".7", 50 gives ".50" and 0 gives
        // ".0".
        QTest::newRow("one digit") << 7 << "hello" << QByteArray("2026-03-04 05:06:09.7 hello\n");
        QTest::newRow("zero") << 0 << "x" << QByteArray("2026-03-04 05:06:09.0 x\n");
        QTest::newRow("three digits") << 123 << "y" << QByteArray("2026-03-04 05:06:09.123 y\n");
        // The message goes out verbatim, so format sequences such as %d and %@ remain literal
        // text.
        QTest::newRow("percent kept") << 50 << "100% %@ %d" << QByteArray("2026-03-04 05:06:09.50 100% %@ %d\n");
        QTest::newRow("utf-8") << 999 << QString::fromUtf8("Fréjus → Gap")
                               << QByteArray("2026-03-04 05:06:09.999 Fr\xc3\xa9jus \xe2\x86\x92 Gap\n");
    }

    void lineFormat()
    {
        QFETCH(int, millis);
        QFETCH(QString, message);
        QFETCH(QByteArray, expected);
        LogClock c { 2026, 3, 4, 5, 6, 9, millis };
        QCOMPARE(pmFormatLogLine(c, message), expected);
    }

    void clockReadingIsOneInstant()
    {
        // 12:00:00.999 must not be stamped as 11:59:59 or 12:00:01.
        using namespace std::chrono;
        // A whole-second base. Adding 999 ms 700 µs stays within that second, and millis are cut
        // to 999, not rounded up into the next second.
        const auto base = system_clock::from_time_t(1'700'000'000);
        const LogClock c = pmLogClockFrom(base + milliseconds(999) + microseconds(700));
        const LogClock at = pmLogClockFrom(base);
        QCOMPARE(c.second, at.second);
        QCOMPARE(c.minute, at.minute);
        QCOMPARE(c.millis, 999L);
        QCOMPARE(pmLogClockFrom(base + milliseconds(5)).millis, 5L);
    }

    void defaultPathInDocuments()
    {
        QCOMPARE(pmLogFilePath(),
                 QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                     .filePath("VelomoManagerLog_mac.txt"));
    }

    void writeCreatesMissingDocumentsFolder()
    {
        // The documents folder is removed first, so the write itself must recreate it.
        QDir(pmDocumentsFolder()).removeRecursively();
        pmWriteLog("first line");
        const QByteArray log = readLog();
        QVERIFY(log.endsWith(" first line\n"));
        // Exactly one newline means exactly one line was written.
        QCOMPARE(log.count('\n'), 1);
    }

    void clearStartsAFreshRun()
    {
        pmWriteLog("run one");
        pmClearLogFile();
        pmWriteLog("run two");
        const QByteArray log = readLog();
        QVERIFY(!log.contains("run one"));
        QVERIFY(log.contains("run two"));
        pmClearLogFile();
        pmClearLogFile(); // deleting a missing file is harmless
        QVERIFY(!QFile::exists(pmLogFilePath()));
    }

    void linesFromTwoThreadsNeverInterleave()
    {
        constexpr int kLines = 400;
        const QString longText(300, QLatin1Char('a'));
        // Two threads each write 400 lines of 300 characters. Any interleaving would cut a line
        // short of its text.
        std::thread worker([&] {
            for (int i = 0; i < kLines; ++i)
                pmWriteLog("worker " + longText);
        });
        for (int i = 0; i < kLines; ++i)
            pmWriteLog("main " + longText);
        worker.join();
        const QList<QByteArray> lines = readLog().split('\n');
        // 800 lines ending in newlines split into 801 pieces.
        QCOMPARE(lines.size(), 2 * kLines + 1); // trailing empty piece
        for (int i = 0; i < 2 * kLines; ++i)
            QVERIFY2(lines[i].endsWith(" main " + longText.toUtf8())
                         || lines[i].endsWith(" worker " + longText.toUtf8()),
                     lines[i].constData());
    }

    void redirectAndUnwritablePath()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("tool.log");
        // The redirect also changes pmLogFilePath, so readLog then reads the target file.
        pmRedirectLog(target);
        pmWriteLog("redirected");
        QVERIFY(readLog().contains("redirected"));

        // A path that cannot be opened drops the line without disturbing the caller.
        pmRedirectLog(dir.filePath("file-not-folder/x.log"));
        // The blocker is created as a file after the redirect, so the redirected folder cannot be
        // created when pmWriteLog runs.
        QFile blocker(dir.filePath("file-not-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        pmWriteLog("dropped");

        pmRedirectLog(QString()); // discard
        pmWriteLog("discarded");
        // Clearing while the log is discarded leaves the earlier target file in place, as the open
        // below requires.
        pmClearLogFile();
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QVERIFY(!kept.readAll().contains("discarded"));
    }
};

QTEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"
