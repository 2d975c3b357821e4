/*
 * Tests the settings helpers over the QSettings store "Korvel"/"VelomoManager": defaults for
 * absent keys, reading a value as another type, persistence, and background writes that keep their
 * order. It also checks the fallbacks of the current and capture folders and the reported version.
 * init removes the test settings before each test, so every test starts with an empty store.
 */
#include "Utility/pmSettings.h"

#include "Utility/pmVersion.h"

#include "TestSettings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestSettings : public QObject {
    Q_OBJECT

    static QSettings store() { return QSettings("Korvel", "VelomoManager"); }

private Q_SLOTS:
    void init() { removeTestSetting(); }

    void storeIsUnderTheTestHome()
    {
        // Guard: the suite must never write the real user's settings.
        QVERIFY(store().fileName().startsWith(QDir::homePath()));
        // The home folder must be the test home, so the file check above cannot pass on a real
        // user's home.
        QVERIFY(QDir::homePath().contains("test-home"));
    }

    void absentKeyGivesDefault()
    {
        // An absent key returns the default. A stored 0 is returned as 0, not replaced by the
        // default.
        QCOMPARE(pmGetSettingInt("Volume", 8), 8);
        pmSetSettingInt("Volume", 0);
        QCOMPARE(pmGetSettingInt("Volume", 8), 0);
        QCOMPARE(pmGetSettingString("CaptureFolder", ""), QString());
        pmSetSettingString("CaptureFolder", "");
        QCOMPARE(pmGetSettingString("CaptureFolder", "x"), QString()); // stored empty is not absent
    }

    void valueOfAnotherKindIsNotReplaced()
    {
        // A string "0" reads back as int 0, and an int 3 reads back as the string "3".
        pmSetSettingString("SpeedUnit", "0");
        QCOMPARE(pmGetSettingInt("SpeedUnit", 1), 0);
        pmSetSettingInt("SKIN_ID", 3);
        QCOMPARE(pmGetSettingString("SKIN_ID", "none"), QString("3"));
    }

    void valuesPersistAcrossStoreObjects()
    {
        pmSetSettingInt("LANGUAGE_ID", 7);
        // A separate QSettings object sees the value, so it was written to the shared store.
        QCOMPARE(store().value("LANGUAGE_ID").toInt(), 7);
    }

    void backgroundWritesReachTheDiskInOrder()
    {
        pmSetSettingInt("SKIN_ID", 1);
        for (int id = 0; id < 4; ++id)
            pmSaveSettingIntInBackground("SKIN_ID", id);
        QCOMPARE(pmGetSettingInt("SKIN_ID", -1), 3); // a read waits for them
        pmSaveSettingIntInBackground("SKIN_ID", 2);
        pmSetSettingInt("SKIN_ID", 1); // a write lands after them
        // After waiting, the disk holds 1 and not the queued 2, so the direct write landed after
        // the background write.
        pmWaitForSettingsWrites();
        QCOMPARE(testSettingOnDisk("SKIN_ID"), QString("1"));
        pmSaveSettingIntInBackground("LANGUAGE_ID", 12);
        pmWaitForSettingsWrites();
        QCOMPARE(testSettingOnDisk("LANGUAGE_ID"), QString("12"));
    }

    void backgroundWriteLandsUnasked()
    {
        pmSaveSettingIntInBackground("SKIN_ID", 2);
        pmSaveSettingIntInBackground("SKIN_ID", 3);
        // With no explicit wait, the last of two background writes reaches the disk within 5 s.
        QTRY_COMPARE_WITH_TIMEOUT(testSettingOnDisk("SKIN_ID"), QString("3"), 5000);
    }

    void currentFolderRules()
    {
        const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
        // With nothing stored, the current folder is the user's Movies location.
        QCOMPARE(pmGetCurrentFolder(), movies);

        QTemporaryDir card;
        pmSaveCurrentFolder(card.path());
        QCOMPARE(pmGetCurrentFolder(), card.path());

        // A folder that does not exist is not stored, so the earlier value remains.
        pmSaveCurrentFolder(card.path() + "/missing"); // not written
        QCOMPARE(pmGetSettingString("CurrentFolder", ""), card.path());

        pmSetSettingString("CurrentFolder", card.path() + "/gone");
        // A stored folder that no longer exists falls back to Movies.
        QCOMPARE(pmGetCurrentFolder(), movies); // stored but vanished
    }

    void captureFolderRules()
    {
        const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(pmGetCaptureFolder(), docs);
        // The capture folder is stored as given, but reading it falls back to Documents while the
        // folder does not exist.
        pmSaveCaptureFolder("/no/such/folder"); // written unchecked
        QCOMPARE(pmGetSettingString("CaptureFolder", ""), QString("/no/such/folder"));
        QCOMPARE(pmGetCaptureFolder(), docs);
        QTemporaryDir dir;
        pmSaveCaptureFolder(dir.path());
        QCOMPARE(pmGetCaptureFolder(), dir.path());
    }

    void versionIsTheProjectVersion()
    {
        // The version must equal the VELOMO_APP_VERSION build macro and must not be empty.
        QCOMPARE(pmGetAppVersion(), QString(VELOMO_APP_VERSION));
        QVERIFY(!pmGetAppVersion().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
