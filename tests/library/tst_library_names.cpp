// File-name rules: video types, names, categories, the write-protection
// fallback and the front/rear camera names.

#include "ByteWriter.h"
#include "library/pmCameraFile.h"
#include "library/pmFile.h"
#include "library/pmRecordingCategory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

// Checks the name-based helpers: video type, file name, the four-digit rule, recording category,
// camera side and partner path, using real files in a temporary folder where existence or write
// bits matter.
class TestLibraryNames : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // A file in the temporary folder, writable or with every write bit off.
    QString makeFile(const QString &name, bool writeProtected)
    {
        const QString path = m_dir.filePath(name);
        // Removing the file first lets a row rewrite a name that an earlier row left read-only,
        // since writing over a 0444 file fails for an ordinary user.
        QFile::remove(path);
        if (!writeFileBytes(path, "x"))
            return QString();
        ::chmod(QFile::encodeName(path).constData(), writeProtected ? 0444 : 0644);
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A zone away from UTC, with daylight saving, so that dates made in
        // UTC by mistake show.
        qputenv("TZ", "PST8PDT,M3.2.0,M11.1.0");
        ::tzset();
    }

    void videoType_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("type");
        // Expected codes: 1 for AVI, 3 for MOV, 5 for MP4 and -1 for anything else; the suffix is
        // matched without regard to case.
        QTest::newRow("AVI") << "/card/FILE0001.AVI" << 1;
        QTest::newRow("mov lower") << "/card/clip.mov" << 3;
        QTest::newRow("MOV upper") << "/card/clip.MOV" << 3;
        QTest::newRow("mixed Mp4") << "/card/clip.Mp4" << 5;
        QTest::newRow("mpg") << "/card/clip.mpg" << -1;
        QTest::newRow("no extension") << "/card/FILE0001" << -1;
        // Only the text after the last dot of the last path part counts, so a second extension or
        // a dot in a folder name gives -1.
        QTest::newRow("extension is after the last dot") << "/card/FILE0001.MP4.txt" << -1;
        QTest::newRow("dot in folder only") << "/card/DCIM.MP4/FILE0001" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void videoType()
    {
        QFETCH(QString, path);
        QFETCH(int, type);
        QCOMPARE(pmGetVideoType(path), type);
    }

    void fileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("withExtension");
        QTest::addColumn<QString>("withoutExtension");
        QTest::newRow("plain") << "/card/DCIM/FILE0001.MP4"
                               << "FILE0001.MP4"
                               << "FILE0001";
        // Only the last extension is dropped.
        QTest::newRow("two dots") << "/card/FILE0001.MP4.txt"
                                  << "FILE0001.MP4.txt"
                                  << "FILE0001.MP4";
        QTest::newRow("no folder") << "FILE0001.MP4"
                                   << "FILE0001.MP4"
                                   << "FILE0001";
        QTest::newRow("no extension") << "/card/README"
                                      << "README"
                                      << "README";
        // A trailing slash is ignored and the folder name is returned; the root and the empty path
        // come back unchanged.
        QTest::newRow("trailing slash") << "/card/DCIM/"
                                        << "DCIM"
                                        << "DCIM";
        QTest::newRow("root") << "/"
                              << "/"
                              << "/";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void fileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, withExtension);
        QFETCH(QString, withoutExtension);
        QCOMPARE(pmGetFileName(path, false), withExtension);
        QCOMPARE(pmGetFileName(path, true), withoutExtension);
    }

    void hasFourDigits_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("prefixLength");
        QTest::addColumn<bool>("expected");
        // The four characters starting at index prefixLength must be digits: "FILE0001" with 4
        // checks "0001".
        QTest::newRow("after FILE") << "FILE0001" << 4 << true;
        QTest::newRow("exactly n+4 long") << "BN1234" << 2 << true;
        // FILE12 has only two characters after index 4, so it fails.
        QTest::newRow("too short") << "FILE12" << 4 << false;
        QTest::newRow("letter among digits") << "ADVN12A4" << 4 << false;
        QTest::newRow("at the start") << "1234" << 0 << true;
        // Arabic-Indic digits are digits in Unicode but are rejected, so only '0' to '9' count.
        QTest::newRow("non-ASCII digits do not count") << QString::fromUtf8("FILE١٢٣٤") << 4 << false;
    }
    void hasFourDigits()
    {
        QFETCH(QString, name);
        QFETCH(int, prefixLength);
        QFETCH(bool, expected);
        QCOMPARE(pmHasFourDigits(name, prefixLength), expected);
    }

    // Categories of files that exist, writable or write-protected (the
    // write bits are cleared, which counts for root too).
    void category_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("writeProtected");
        QTest::addColumn<int>("category");
        // Expected categories are 0 for plain recordings (FILE, BN), 1 for events (EMER, EVEN,
        // BE), 2 for parking (PARK, BP) and 3 for ADVN; prefixes match without regard to case.
        QTest::newRow("FILE") << "FILE0001.MP4" << false << 0;
        QTest::newRow("EMER") << "EMER1234_F.MOV" << false << 1;
        QTest::newRow("EVEN") << "EVEN0002.MP4" << false << 1;
        QTest::newRow("PARK") << "PARK0003.AVI" << false << 2;
        QTest::newRow("ADVN") << "ADVN0004.MP4" << false << 3;
        QTest::newRow("BN") << "BN0005.MP4" << false << 0;
        QTest::newRow("BE") << "BE0006.MP4" << false << 1;
        QTest::newRow("BP lower case") << "bp0042.mp4" << false << 2;
        QTest::newRow("lower case file") << "file0001.mp4" << false << 0;
        // When the prefix is not followed by four digits, the name gives no category and the write
        // bits decide instead: 0 for a writable file.
        QTest::newRow("letter among digits falls back") << "ADVN12A4.MP4" << false << 0;
        QTest::newRow("digits only fall back") << "20260101.MP4" << false << 0;
        QTest::newRow("FILE12 writable") << "FILE12.MP4" << false << 0;
        // The same name counts as an event once it is write-protected.
        QTest::newRow("FILE12 write-protected") << "FILE12.MP4" << true << 1;
        // A valid prefix wins over write protection.
        QTest::newRow("prefix decides before protection") << "FILE0001.MP4" << true << 0;
        QTest::newRow("VID write-protected") << "VID_0001.MP4" << true << 1;
        QTest::newRow("VID writable") << "VID_0001.MP4" << false << 0;
        // "emer" anywhere in the name, in any case, makes an event, even without a prefix or
        // digits.
        QTest::newRow("EMER anywhere in the name") << "CAR_emer_X.MP4" << false << 1;
        QTest::newRow("single character") << "A.MP4" << false << 0;
        // BE12 is four characters long, so the two-letter prefix BE is tried; its four digits are
        // missing, and the writable file falls back to 0.
        QTest::newRow("four-character name uses the short prefix") << "BE12.MP4" << false << 0;
    }
    void category()
    {
        QFETCH(QString, name);
        QFETCH(bool, writeProtected);
        QFETCH(int, category);
        const QString path = makeFile(name, writeProtected);
        QVERIFY(!path.isEmpty());
        QCOMPARE(pmGetRecordingCategory(path), category);
    }

    void eventFallback()
    {
        // An empty path is not an event, but a path to a missing file is.
        QVERIFY(!pmIsEventFile(QString()));
        QVERIFY(pmIsEventFile(m_dir.filePath("missing.MP4")));
        QVERIFY(pmIsEventFile(makeFile("x_EMER.MP4", false)));
        QVERIFY(!pmIsEventFile(makeFile("plain.MP4", false)));
        // The same plain name counts as an event once its write bits are cleared.
        QVERIFY(pmIsEventFile(makeFile("plain.MP4", true)));
        // "EMER" may be in the extension as well.
        QVERIFY(pmIsEventFile(makeFile("plain.emer", false)));
        // A name that was never on disk and has no prefix: Event.
        QCOMPARE(pmGetRecordingCategory(m_dir.filePath("NEVER_0001.MP4")), 1);
    }

    void existsAndDate()
    {
        const QString path = makeFile("dated.MP4", false);
        // Late in the evening: the same instant is already the next day in UTC.
        const QDateTime when(QDate(2025, 7, 14), QTime(23, 30, 15, 250));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The modification time is set as 23:30:15.250 local time, in the Pacific zone set in
        // initTestCase.
        QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
        file.close();
        QVERIFY(pmFileExists(path));
        // A folder counts as existing; a missing path and an empty path do not.
        QVERIFY(pmFileExists(m_dir.path()));
        QVERIFY(!pmFileExists(m_dir.filePath("missing")));
        QVERIFY(!pmFileExists(QString()));
        const QDateTime modified = pmGetFileModificationDate(path);
        // The value must match the local instant exactly, milliseconds included.
        QCOMPARE(modified, when);
        QCOMPARE(modified.date(), QDate(2025, 7, 14));
        QCOMPARE(modified.time(), QTime(23, 30, 15, 250));
        QVERIFY(!pmGetFileModificationDate(m_dir.filePath("missing")).isValid());
        const QString link = m_dir.filePath("dangling");
        QVERIFY(QFile::link(m_dir.filePath("nowhere"), link));
        // A link whose target is missing does not count, so existence is judged by the link's
        // target.
        QVERIFY(!pmFileExists(link));
    }

    void cameraType_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("partnerName");
        // Type 1 is front (F) and 2 is rear (R). The letter is read in either case right after
        // four digits. The partner name swaps it for the other letter in upper case and keeps the
        // rest, extension included, as it is.
        QTest::newRow("front") << "/card/FILE0001F.MP4" << 1 << "FILE0001R.MP4";
        QTest::newRow("rear") << "/card/FILE0001R.MP4" << 2 << "FILE0001F.MP4";
        QTest::newRow("lower-case front") << "/card/file0001f.mp4" << 1 << "file0001R.mp4";
        QTest::newRow("lower-case rear") << "/card/FILE0001r.MP4" << 2 << "FILE0001F.MP4";
        // Without four digits before the letter, or with any other letter, the type is 0.
        QTest::newRow("no digits") << "/card/CLIPF.MP4" << 0 << "";
        QTest::newRow("two digits") << "/card/AB12F.MP4" << 0 << "";
        QTest::newRow("other letter") << "/card/FILE0001X.MP4" << 0 << "";
        QTest::newRow("no letter") << "/card/FILE0001.MP4" << 0 << "";
        // No prefix is needed: four digits and the letter are enough.
        QTest::newRow("just digits and letter") << "/card/0001F.MP4" << 1 << "0001R.MP4";
    }
    void cameraType()
    {
        QFETCH(QString, path);
        QFETCH(int, type);
        QFETCH(QString, partnerName);
        QCOMPARE(pmGetCameraType(path), type);
        // /card/…F does not exist: the sibling folder is "/carR" or "/carF".
        const QString expected =
            type == 0 ? QString() : QStringLiteral("/car") + (type == 1 ? "R" : "F") + "/" + partnerName;
        // For type 0 the partner path is empty.
        QCOMPARE(pmGetAnotherCameraFilePath(path), expected);
    }

    void partnerFolders()
    {
        // Partner beside the file: same folder.
        QVERIFY(QDir(m_dir.path()).mkpath("pair"));
        const QString front = m_dir.filePath("pair/FILE0007F.MP4");
        QVERIFY(writeFileBytes(front, "x"));
        QVERIFY(writeFileBytes(m_dir.filePath("pair/FILE0007R.MP4"), "x"));
        // When the partner exists beside the file, the same folder is used.
        QCOMPARE(pmGetAnotherCameraFilePath(front), m_dir.filePath("pair/FILE0007R.MP4"));
        // Front in …/100F, rear in …/100R: the sibling folder, existing or not.
        const QString split = m_dir.filePath("100F/FILE0008F.MP4");
        // Otherwise the last character of the folder name is set to the partner's letter, whether
        // that folder exists or not: 100F becomes 100R.
        QCOMPARE(pmGetAnotherCameraFilePath(split), m_dir.filePath("100R/FILE0008R.MP4"));
        QCOMPARE(pmGetAnotherCameraFilePath(m_dir.filePath("100R/FILE0008R.MP4")),
                 m_dir.filePath("100F/FILE0008F.MP4"));
        // No folder to change.
        QCOMPARE(pmGetAnotherCameraFilePath("FILE0009F.MP4"), QStringLiteral("FILE0009R.MP4"));
        // A file at the root keeps "/" as its folder; only the letter in the name changes.
        QCOMPARE(pmGetAnotherCameraFilePath("/FILE0009F.MP4"), QStringLiteral("/FILE0009R.MP4"));
    }

    void reverseString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reversed");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("ascii") << "FILE0001F"
                               << "F1000ELIF";
        // Reversal works by character, so an accented letter stays whole.
        QTest::newRow("accents") << QString::fromUtf8("Fréjus") << QString::fromUtf8("sujérF");
        // A character outside the Basic Multilingual Plane takes two UTF-16 units in a QString,
        // and it must come back whole, with its two halves kept in order.
        QTest::newRow("outside the BMP") << QString::fromUtf8("a\U0001F697b") << QString::fromUtf8("b\U0001F697a");
    }
    void reverseString()
    {
        QFETCH(QString, text);
        QFETCH(QString, reversed);
        QCOMPARE(pmReverseString(text), reversed);
    }
};

QTEST_GUILESS_MAIN(TestLibraryNames)
#include "tst_library_names.moc"
