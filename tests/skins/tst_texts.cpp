// Language ids, text tables and the language/skin store rules.
#include "TestSettings.h"
#include "Utility/AppSettings.h"
#include "Utility/pmSettings.h"
#include "Utility/pmText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTest>

namespace {

// These are the three tables for the supported languages 0, 7 and 12, checked in the order
// English, French, Spanish.
const QStringList tables = { "English", "French", "Spanish" };

// Every identifier the program looks up by a fixed name.
const QStringList documentedIdentifiers = { "IDR_MAINFRAME",
                                            "IDS_ABOUT",
                                            "IDS_ADVENTURE",
                                            "IDS_ALL",
                                            "IDS_ALTITUDE",
                                            "IDS_BACKUP",
                                            "IDS_CALENDAR",
                                            "IDS_CANCEL",
                                            "IDS_CAPTURE",
                                            "IDS_CAPTURE_PREVIEW",
                                            "IDS_CHANGE_LANGUAGE",
                                            "IDS_CHANGE_SPEED_UNIT",
                                            "IDS_DIRECTION",
                                            "IDS_ERR_FOLDER_READ_ONLY",
                                            "IDS_ERR_NO_DISK_SPACE",
                                            "IDS_ERR_NO_GPS_DATA",
                                            "IDS_ERR_NO_GSENSOR_DATA",
                                            "IDS_EVENT",
                                            "IDS_FULL_SCREEN",
                                            "IDS_LATITUDE",
                                            "IDS_LONGITUDE",
                                            "IDS_NEXT_VIDEO",
                                            "IDS_NORMAL",
                                            "IDS_NORMAL_SCREEN",
                                            "IDS_OK",
                                            "IDS_OPEN",
                                            "IDS_PARKING",
                                            "IDS_PAUSE",
                                            "IDS_PLAY",
                                            "IDS_PLAY_SPEED",
                                            "IDS_PRE_VIDEO",
                                            "IDS_PRINT",
                                            "IDS_PRINT_DATE",
                                            "IDS_PRINT_PREVIEW",
                                            "IDS_SAVE_AS",
                                            "IDS_SETTINGS",
                                            "IDS_SOUND_MUTE",
                                            "IDS_SPEED",
                                            "IDS_TOOLTIP_BACKUP",
                                            "IDS_TOOLTIP_PRINT",
                                            "IDS_UNIT_DEGREE",
                                            "IDS_VERSION_COPYRIGHT",
                                            "IDS_VIDEO_FILES",
                                            "IDS_WINDOW_SWITCH" };

// The identifiers composed at run time: week days 1..7, language names for
// language ids 0..21 (+ 1), skin names for skin ids 0..3 (+ 1).
QStringList composedIdentifiers()
{
    // Ids are offset by one and zero-padded to two digits: language 0 gives IDS_LANG_01, language
    // 21 gives IDS_LANG_22 and skin 3 gives IDS_SKIN_STYLE_04. Week days are not padded, and the
    // list holds 7 + 22 + 4 = 33 ids.
    QStringList ids;
    for (int day = 1; day <= 7; ++day)
        ids << QStringLiteral("IDS_WEEK_%1").arg(day);
    for (int id = 0; id < 22; ++id)
        ids << QStringLiteral("IDS_LANG_%1").arg(id + 1, 2, 10, QLatin1Char('0'));
    for (int skin = 0; skin < 4; ++skin)
        ids << QStringLiteral("IDS_SKIN_STYLE_%1").arg(skin + 1, 2, 10, QLatin1Char('0'));
    return ids;
}

// Identifiers written as whole literals anywhere in the program's sources.
QStringList identifiersInSources()
{
    // Only whole quoted literals beginning with IDS_ or IDR_ and ending in a letter or digit
    // match. A prefix such as "IDS_LANG_" that is completed at run time ends in an underscore and
    // is therefore not picked up.
    static const QRegularExpression literal(QStringLiteral("\"(ID[SR]_[A-Z0-9_]*[A-Z0-9])\""));
    QSet<QString> found;
    // This scans every .cpp and .h file under the source directory's src folder, subdirectories
    // included. Files that fail to open are skipped, and the set drops repeated ids.
    QDirIterator it(QStringLiteral(VELOMO_SOURCE_DIR "/src"), { "*.cpp", "*.h" }, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch &m : literal.globalMatch(text))
            found.insert(m.captured(1));
    }
    return QStringList(found.begin(), found.end());
}

QJsonObject tableObject(const QString &name)
{
    // A table that cannot be opened gives an empty object, which the key-set comparison below then
    // reports.
    QFile file(QStringLiteral(":/texts/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QSet<QString> placeholders(const QString &text)
{
    // Collecting the placeholders as a set ignores order and repetition, so "%2 of %1" and "%1 %2
    // %1" count as equal.
    static const QRegularExpression re(QStringLiteral("%\\d+"));
    QSet<QString> set;
    for (const QRegularExpressionMatch &m : re.globalMatch(text))
        set.insert(m.captured());
    return set;
}

} // namespace

class TestTexts : public QObject {
    Q_OBJECT

    static QSettings store() { return QSettings("Korvel", "VelomoManager"); }

    static void setPreferredLanguages(const QStringList &tags)
    {
        // Writes the preferred-language list into the application's settings store, where
        // pmGetSystemLanguageId reads it, and syncs so that a separately opened store sees the
        // change at once.
        QSettings s = store();
        s.setValue("AppleLanguages", tags);
        s.sync();
    }

private Q_SLOTS:
    void init()
    {
        // The home directory must be a test home, so the settings written here never reach a real
        // user's store.
        QVERIFY(QDir::homePath().contains("test-home"));
        removeTestSetting();
    }

    void languageFromTag_data()
    {
        // Matching is case-sensitive. "fr-CA" gives 7, "es" gives 12, and both "ja-JP" and "jp"
        // give 21. "sa" gives 13, but "ar-SA" gives 0, and Chinese needs its script part to reach
        // 1 or 2. Empty and unmatched tags give 0.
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
        // Only the first entry counts: "de-DE" gives 8 even though the supported French follows
        // it.
        setPreferredLanguages({ "de-DE", "fr-FR" });
        QCOMPARE(pmGetSystemLanguageId(), 8);
        setPreferredLanguages({ "sl-SI" });
        QCOMPARE(pmGetSystemLanguageId(), 18);
    }

    void supportedLanguagesAndMenuPositions()
    {
        // Ids -2 to 24 are tried, and only 0, 7 and 12 are supported.
        for (int id = -2; id < 25; ++id)
            QCOMPARE(pmIsSupportedLanguage(id), id == 0 || id == 7 || id == 12);
        // Menu positions 0, 1 and 2 map to 0, 7 and 12. Any other position, including -1, gives 0.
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
        // Ids 22 and -1 lie outside 0..21 and both fall back to the English table.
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
        // With nothing stored, the system language is taken if it is supported. Otherwise 0 is
        // used, as for German (8) and Japanese (21).
        QTest::newRow("French") << "fr-FR" << 7;
        QTest::newRow("Spanish") << "es-MX" << 12;
        QTest::newRow("German is not offered") << "de-DE" << 0;
        QTest::newRow("Japanese is not offered") << "ja-JP" << 0;
    }
    void freshUserGetsSystemLanguageStored()
    {
        QFETCH(QString, tag);
        QFETCH(int, id);
        setPreferredLanguages({ tag });
        QCOMPARE(AppSettings::getLanguageId(), id);
        // Stored at once and on disk, not only in this process's cache.
        pmWaitForSettingsWrites();
        QCOMPARE(testSettingOnDisk("LANGUAGE_ID"), QString::number(id));
    }

    void storedLanguageRules_data()
    {
        // Supported stored ids are kept. Unsupported or out-of-range ones read as 0, while the
        // stored value stays untouched.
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
        // If a stored value fell back to the system language, these rows would read 12 instead of
        // 0.
        setPreferredLanguages({ "es-ES" }); // never consulted when a value is stored
        pmSetSettingInt("LANGUAGE_ID", stored);
        QCOMPARE(AppSettings::getLanguageId(), current);
        QCOMPARE(pmGetSettingInt("LANGUAGE_ID", -1), stored); // left as stored
    }

    void saveLanguageWritesToDisk()
    {
        AppSettings::saveLanguageId(12);
        pmWaitForSettingsWrites();
        QCOMPARE(testSettingOnDisk("LANGUAGE_ID"), QString("12"));
        QCOMPARE(AppSettings::getLanguageId(), 12);
    }

    void textsFollowTheCurrentLanguage()
    {
        AppSettings::saveLanguageId(7);
        QCOMPARE(pmLoadString("IDS_PLAY"), QString("Lecture"));
        QCOMPARE(pmLoadString("IDS_EVENT"), QString("Événement"));
        AppSettings::saveLanguageId(12);
        QCOMPARE(pmLoadString("IDS_WEEK_7"), QString("Sáb"));
        // Writing the setting directly bypasses saveLanguageId, as if the unsupported value had
        // been found at start.
        pmSetSettingInt("LANGUAGE_ID", 5); // unsupported, as found at start: English texts
        QCOMPARE(AppSettings::getLanguageId(), 0);
        QCOMPARE(pmLoadString("IDS_PLAY"), QString("Play"));
        QCOMPARE(pmGetSettingInt("LANGUAGE_ID", -1), 5);
        AppSettings::saveLanguageId(7);
        // Saving an unsupported id straight after a supported one still yields English texts.
        AppSettings::saveLanguageId(3); // unsupported, saved: English texts too
        QCOMPARE(pmLoadString("IDS_PLAY"), QString("Play"));
    }

    void missingIdentifierIsShownAsItself()
    {
        AppSettings::saveLanguageId(0);
        // A missing id comes back as itself, and an empty id as an empty string.
        QCOMPARE(pmLoadString("IDS_NO_SUCH_TEXT"), QString("IDS_NO_SUCH_TEXT"));
        QCOMPARE(pmLoadString(""), QString(""));
        // The table lookup instead returns a null string, both for an unknown table and for an
        // unknown id.
        QVERIFY(pmLoadStringFromTable("Klingon", "IDS_OK").isNull());
        QVERIFY(pmLoadStringFromTable("English", "IDS_NO_SUCH_TEXT").isNull());
    }

    void placeholdersAreFilledByArg()
    {
        for (const char *table : { "English", "French", "Spanish" }) {
            const QString format = pmLoadStringFromTable(table, "IDS_VERSION_COPYRIGHT");
            QVERIFY2(format.contains("%1"), table);
            // Filling %1 must leave no '%' behind, so each format holds no other placeholder.
            const QString text = format.arg("1.2.3");
            QVERIFY(text.contains("1.2.3"));
            QVERIFY(!text.contains('%'));
        }
    }

    void everyLookedUpIdentifierIsInEveryTable()
    {
        const QStringList inSources = identifiersInSources();
        // This guards against a scan that finds nothing, since an empty scan would let the loop
        // below pass trivially.
        QVERIFY(inSources.contains("IDS_OK")); // the scan sees the message box's button
        QStringList ids = documentedIdentifiers + composedIdentifiers() + inSources;
        ids.removeDuplicates();
        for (const QString &table : tables) {
            for (const QString &id : ids) {
                const QString text = pmLoadStringFromTable(table, id);
                // A missing entry comes back null and fails the blank check. Text containing
                // "IDS_" would show an identifier to the user.
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(table + ": " + id));
                QVERIFY2(!text.contains("IDS_"), qPrintable(table + ": " + id));
            }
        }
    }

    void tablesAgreeOnIdentifiersAndPlaceholders()
    {
        const QJsonObject english = tableObject("English");
        QVERIFY(!english.isEmpty());
        const QStringList englishKeys = english.keys();
        // The pattern matches a '%' not followed by a digit, so "%1" passes while "%s" or a
        // trailing "100%" fails.
        static const QRegularExpression printfStyle(QStringLiteral("%(?!\\d)"));
        for (const QString &table : tables) {
            const QJsonObject object = tableObject(table);
            const QStringList keys = object.keys();
            // Every table must hold exactly the English key set, with nothing missing and nothing
            // extra.
            QCOMPARE(QSet<QString>(keys.begin(), keys.end()), QSet<QString>(englishKeys.begin(), englishKeys.end()));
            for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
                const QString text = it.value().toString();
                QVERIFY2(!printfStyle.match(text).hasMatch(), qPrintable(table + ": " + it.key()));
                QCOMPARE(placeholders(text), placeholders(english.value(it.key()).toString()));
            }
        }
    }

    void weekDaysStartOnSundayAndLanguagesUseTheirOwnNames()
    {
        // Week numbering starts on Sunday, so IDS_WEEK_1 is Sunday and IDS_WEEK_7 is Saturday.
        QCOMPARE(pmLoadStringFromTable("English", "IDS_WEEK_1"), QString("Sun"));
        QCOMPARE(pmLoadStringFromTable("French", "IDS_WEEK_1"), QString("Dim"));
        QCOMPARE(pmLoadStringFromTable("Spanish", "IDS_WEEK_7"), QString("Sáb"));
        // Language names are the same in every table, each written in its own language.
        for (const QString &table : tables) {
            QCOMPARE(pmLoadStringFromTable(table, "IDS_LANG_08"), QString("Français"));
            QCOMPARE(pmLoadStringFromTable(table, "IDS_LANG_13"), QString("Español"));
            QCOMPARE(pmLoadStringFromTable(table, "IDS_LANG_01"), QString("English"));
        }
    }

    void skinIdRules()
    {
        // With nothing stored, both reads give 0.
        QCOMPARE(AppSettings::getSkinId(), 0); // absent
        QCOMPARE(AppSettings::currentSkinId(), 0);
        pmSetSettingInt("SKIN_ID", 2);
        // currentSkinId changes only when getSkinId or saveSkinId runs, so a direct write to the
        // store is not seen until getSkinId reads it.
        QCOMPARE(AppSettings::currentSkinId(), 0); // only getSkinId reads the store
        QCOMPARE(AppSettings::getSkinId(), 2);
        QCOMPARE(AppSettings::currentSkinId(), 2);
        pmSetSettingInt("SKIN_ID", 7); // no such skin: the first one, the store unchanged
        QCOMPARE(AppSettings::getSkinId(), 0);
        QCOMPARE(AppSettings::currentSkinId(), 0);
        QCOMPARE(pmGetSettingInt("SKIN_ID", -1), 7);
        AppSettings::saveSkinId(0);
        QCOMPARE(AppSettings::currentSkinId(), 0);
        pmWaitForSettingsWrites();
        QCOMPARE(testSettingOnDisk("SKIN_ID"), QString("0"));
        AppSettings::saveSkinId(3);
        QCOMPARE(AppSettings::getSkinId(), 3);
    }
};

// The texts tests need no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestTexts)
#include "tst_texts.moc"
