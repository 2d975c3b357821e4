// Language ids, text tables and the language/skin store rules.
#include "Utility/AppSettings.h"
#include "Utility/pmSettings.h"
#include "Utility/pmText.h"

#include <QDir>
#include <QSettings>
#include <QTest>

class TestTexts : public QObject {
    Q_OBJECT

    static QSettings store() { return QSettings("Korvel", "VelomoManager"); }

    static void setPreferredLanguages(const QStringList &tags)
    {
        QSettings s = store();
        s.setValue("AppleLanguages", tags);
        s.sync();
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(QDir::homePath().contains("test-home"));
        QSettings s = store();
        s.clear();
        s.sync();
    }

    void languageFromTag_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("id");
        QTest::newRow("en-GB") << "en-GB" << 0;
        QTest::newRow("zh-Hant-TW") << "zh-Hant-TW" << 1;
        QTest::newRow("zh-Hans-CN") << "zh-Hans-CN" << 2;
        QTest::newRow("fr-CA") << "fr-CA" << 7;
        QTest::newRow("es") << "es" << 12;
        QTest::newRow("ja-JP") << "ja-JP" << 21;
        QTest::newRow("jp") << "jp" << 21;
        QTest::newRow("sa") << "sa" << 13;
        QTest::newRow("ar-SA") << "ar-SA" << 0;
        QTest::newRow("tr-TR") << "tr-TR" << 20;
        QTest::newRow("case-sensitive") << "FR-fr" << 0;
        QTest::newRow("zh without script") << "zh-TW" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void languageFromTag()
    {
        QFETCH(QString, tag);
        QFETCH(int, id);
        QCOMPARE(pmLanguageIdFromTag(tag), id);
    }

    void systemLanguageUsesFirstPreferredEntry()
    {
        setPreferredLanguages({"de-DE", "fr-FR"});
        QCOMPARE(pmGetSystemLanguageId(), 8);
        setPreferredLanguages({"sl-SI"});
        QCOMPARE(pmGetSystemLanguageId(), 18);
    }

    void supportedLanguagesAndMenuPositions()
    {
        for (int id = -2; id < 25; ++id)
            QCOMPARE(pmIsSupportedLanguage(id), id == 0 || id == 7 || id == 12);
        QCOMPARE(pmLanguageIdFromMenuIndex(0), 0);
        QCOMPARE(pmLanguageIdFromMenuIndex(1), 7);
        QCOMPARE(pmLanguageIdFromMenuIndex(2), 12);
        QCOMPARE(pmLanguageIdFromMenuIndex(3), 0);
        QCOMPARE(pmLanguageIdFromMenuIndex(-1), 0);
    }

    void tableNames_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("table");
        QTest::newRow("0") << 0 << "English";
        QTest::newRow("1") << 1 << "TraditionalChinese";
        QTest::newRow("7") << 7 << "French";
        QTest::newRow("12") << 12 << "Spanish";
        QTest::newRow("16") << 16 << "Slovakian";
        QTest::newRow("18") << 18 << "Slovinian";
        QTest::newRow("21") << 21 << "Japanese";
        QTest::newRow("22") << 22 << "English";
        QTest::newRow("-1") << -1 << "English";
    }
    void tableNames()
    {
        QFETCH(int, id);
        QFETCH(QString, table);
        QCOMPARE(pmTextTableName(id), table);
    }

    void freshUserGetsSystemLanguageStored_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("id");
        QTest::newRow("French") << "fr-FR" << 7;
        QTest::newRow("Spanish") << "es-MX" << 12;
        QTest::newRow("German is not offered") << "de-DE" << 0;
        QTest::newRow("Japanese is not offered") << "ja-JP" << 0;
    }
    void freshUserGetsSystemLanguageStored()
    {
        QFETCH(QString, tag);
        QFETCH(int, id);
        setPreferredLanguages({tag});
        QCOMPARE(AppSettings::getLanguageId(), id);
        // Stored at once and on disk, not only in this process's cache.
        QCOMPARE(store().value("LANGUAGE_ID").toInt(), id);
    }

    void storedLanguageRules_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("current");
        QTest::newRow("French") << 7 << 7;
        QTest::newRow("Spanish") << 12 << 12;
        QTest::newRow("Czech falls back") << 5 << 0;
        QTest::newRow("Russian falls back") << 3 << 0;
        QTest::newRow("out of range") << 99 << 0;
    }
    void storedLanguageRules()
    {
        QFETCH(int, stored);
        QFETCH(int, current);
        setPreferredLanguages({"es-ES"}); // never consulted when a value is stored
        pmSetSettingInt("LANGUAGE_ID", stored);
        QCOMPARE(AppSettings::getLanguageId(), current);
        QCOMPARE(pmGetSettingInt("LANGUAGE_ID", -1), stored); // left as stored
    }

    void saveLanguageWritesToDisk()
    {
        AppSettings::saveLanguageId(12);
        QCOMPARE(store().value("LANGUAGE_ID").toInt(), 12);
        QCOMPARE(AppSettings::getLanguageId(), 12);
    }

    void textsFollowTheCurrentLanguage()
    {
        AppSettings::saveLanguageId(7);
        QCOMPARE(pmLoadString("IDS_PLAY"), QString("Lecture"));
        QCOMPARE(pmLoadString("IDS_EVENT"), QString("Événement"));
        AppSettings::saveLanguageId(12);
        QCOMPARE(pmLoadString("IDS_WEEK_7"), QString("Sáb"));
        pmSetSettingInt("LANGUAGE_ID", 5); // unsupported: English texts
        QCOMPARE(pmLoadString("IDS_PLAY"), QString("Play"));
        QCOMPARE(pmGetSettingInt("LANGUAGE_ID", -1), 5);
    }

    void missingIdentifierIsShownAsItself()
    {
        AppSettings::saveLanguageId(0);
        QCOMPARE(pmLoadString("IDS_NO_SUCH_TEXT"), QString("IDS_NO_SUCH_TEXT"));
        QCOMPARE(pmLoadString(""), QString(""));
        QVERIFY(pmLoadStringFromTable("Klingon", "IDS_OK").isNull());
        QVERIFY(pmLoadStringFromTable("English", "IDS_NO_SUCH_TEXT").isNull());
    }

    void placeholdersAreFilledByArg()
    {
        for (const char *table : {"English", "French", "Spanish"}) {
            const QString format = pmLoadStringFromTable(table, "IDS_VERSION_COPYRIGHT");
            QVERIFY2(format.contains("%1"), table);
            const QString text = format.arg("1.2.3");
            QVERIFY(text.contains("1.2.3"));
            QVERIFY(!text.contains('%'));
        }
    }

    void skinIdRules()
    {
        QCOMPARE(AppSettings::getSkinId(), 0); // absent
        QCOMPARE(AppSettings::currentSkinId(), 0);
        pmSetSettingInt("SKIN_ID", 2);
        QCOMPARE(AppSettings::currentSkinId(), 0); // only getSkinId reads the store
        QCOMPARE(AppSettings::getSkinId(), 2);
        QCOMPARE(AppSettings::currentSkinId(), 2);
        pmSetSettingInt("SKIN_ID", 7); // used unchanged, no range check
        QCOMPARE(AppSettings::getSkinId(), 7);
        QCOMPARE(AppSettings::currentSkinId(), 7);
        AppSettings::saveSkinId(0);
        QCOMPARE(AppSettings::currentSkinId(), 0);
        QCOMPARE(store().value("SKIN_ID").toInt(), 0);
        AppSettings::saveSkinId(3);
        QCOMPARE(AppSettings::getSkinId(), 3);
    }
};

QTEST_GUILESS_MAIN(TestTexts)
#include "tst_texts.moc"
