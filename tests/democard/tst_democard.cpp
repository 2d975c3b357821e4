// The demo card as the application reads it must be what the generator meant
// to write (its manifest): the recordings found, their categories, days,
// pairs, logs and telemetry.

#include "library/ContainerDuration.h"
#include "library/RecordingLibrary.h"
#include "library/pmCameraFile.h"
#include "library/pmRecordingCategory.h"
#include "playlist/Playlist.h"
#include "telemetry/AviTelemetry.h"
#include "telemetry/GpsData.h"
#include "telemetry/GpsList.h"
#include "telemetry/GpsLogFile.h"
#include "telemetry/TelemetryLoader.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <set>

namespace {

// kCard is the card folder fixed at build time through VELOMO_DEMO_CARD_DIR. Its manifest is the
// same path with ".json" added, as initTestCase opens it.
const QString kCard = QStringLiteral(VELOMO_DEMO_CARD_DIR);

// An empty relative path stays empty instead of becoming the card folder itself, so "no file" in
// the manifest never turns into a real path.
QString onCard(const QString &relative)
{
    return relative.isEmpty() ? QString() : kCard + QLatin1Char('/') + relative;
}

// Turns absolute paths from the library and playlist back into manifest form, e.g. kCard +
// "/DCIM/MOVIE/FILE0201.MP4" gives "DCIM/MOVIE/FILE0201.MP4", so they compare directly with the
// manifest's "path", "partner" and "log".
QString relativeToCard(const QString &path)
{
    return QDir(kCard).relativeFilePath(path);
}

} // namespace

class TestDemoCard : public QObject {
    Q_OBJECT

    QJsonObject m_manifest;
    // The manifest's "recordings" entries in manifest order. They are filled once in initTestCase
    // and not changed afterwards, so references handed out by recording() stay valid.
    QList<QJsonObject> m_recordings;

    // Linear search on the exact "path" value. A path that is not in the manifest returns a
    // reference to a static empty object, so callers check isEmpty() instead of handling a missing
    // entry.
    const QJsonObject &recording(const QString &path) const
    {
        for (const QJsonObject &r : m_recordings) {
            if (r[QStringLiteral("path")].toString() == path)
                return r;
        }
        static const QJsonObject none;
        return none;
    }

    // Builds a new library on each call, so each test sees the card the way the application scans
    // it, in file-date order, with nothing kept between tests.
    static QList<AMediaFile> scan()
    {
        RecordingLibrary library;
        library.searchFolder(kCard);
        return library.sortByFileDate();
    }

    // Shared body of the data functions. It makes one row per manifest recording, named by its
    // path, so a failure reports the file.
    void recordingRows()
    {
        QTest::addColumn<QString>("path");
        for (const QJsonObject &r : m_recordings) {
            const QString path = r[QStringLiteral("path")].toString();
            QTest::newRow(qPrintable(path)) << path;
        }
    }

private Q_SLOTS:
    // Runs before any test. If the manifest is missing, the suite stops here with the file name.
    // Unreadable JSON gives an empty object, and the final check then fails.
    void initTestCase()
    {
        QFile file(kCard + QStringLiteral(".json"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        m_manifest = QJsonDocument::fromJson(file.readAll()).object();
        for (const QJsonValue &v : m_manifest[QStringLiteral("recordings")].toArray())
            m_recordings.append(v.toObject());
        QVERIFY(!m_recordings.isEmpty());
    }

    // The scan finds exactly the recordings meant, never the hidden file,
    // dated to the second the generator gave them.
    void scanFindsEveryRecording()
    {
        const QList<AMediaFile> found = scan();
        QStringList paths;
        for (const AMediaFile &media : found) {
            const QString path = relativeToCard(media.path());
            paths.append(path);
            const QJsonObject &r = recording(path);
            QVERIFY2(!r.isEmpty(), qPrintable(path + QStringLiteral(" is not in the manifest")));
            // The file date must match the manifest's ISO "modified" value to the second.
            QCOMPARE(media.fileDate(), QDateTime::fromString(r[QStringLiteral("modified")].toString(), Qt::ISODate));
            QCOMPARE(Playlist::localDay(media.fileDate()).toString(Qt::ISODate), r[QStringLiteral("day")].toString());
        }
        // Every file found was already checked against the manifest. Equal counts therefore mean
        // that no manifest recording went unfound, as long as no path was found twice.
        QCOMPARE(paths.size(), m_recordings.size());
        for (const QJsonValue &hidden : m_manifest[QStringLiteral("hidden")].toArray()) {
            // Each hidden file must exist, so its absence from the scan comes from the scan's own
            // filtering and not from a missing file.
            QVERIFY(QFile::exists(onCard(hidden.toString())));
            QVERIFY(!paths.contains(hidden.toString()));
        }
    }

    // Six days; the card opens on the newest, whose first row is the front
    // file of a pair.
    void daysAndNewestDay()
    {
        const QList<AMediaFile> sorted = scan();
        // The std::set removes duplicate days and sorts them. ISO date strings sort in calendar
        // order, so the manifest's "days" must be listed oldest first.
        std::set<QString> days;
        for (const AMediaFile &media : sorted)
            days.insert(Playlist::localDay(media.fileDate()).toString(Qt::ISODate));
        QStringList expected;
        for (const QJsonValue &day : m_manifest[QStringLiteral("days")].toArray())
            expected.append(day.toString());
        QCOMPARE(QStringList(days.begin(), days.end()), expected);
        // Pins the count, so a shrunken manifest cannot pass by agreeing with a shrunken scan.
        QCOMPARE(expected.size(), 6);

        const QDate newest = Playlist::lastVideoDate(sorted);
        QCOMPARE(newest.toString(Qt::ISODate), expected.last());
        Playlist playlist;
        PlaylistFilter filter;
        filter.selectedDay = newest;
        playlist.rebuildPlaylist(sorted, filter);
        QVERIFY(playlist.count() >= 2);
        // With only the newest day selected, row 0 must be a front-camera file and row 1 its
        // partner.
        QCOMPARE(playlist.checkDualCameraFileType(0), int(CameraFront));
        QCOMPARE(playlist.getAnotherCameraFile(0), 1);
    }

    void namesAndPairs_data() { recordingRows(); }
    // Category and camera by name; each file of a pair finds its partner as
    // its neighbour in the date-ordered list of all days.
    void namesAndPairs()
    {
        QFETCH(QString, path);
        const QJsonObject &r = recording(path);
        QCOMPARE(pmGetRecordingCategory(onCard(path)), r[QStringLiteral("category")].toInt());
        QCOMPARE(pmGetCameraType(onCard(path)), r[QStringLiteral("camera")].toInt());

        Playlist playlist;
        PlaylistFilter all;
        // bAllFile puts every day into the playlist, so partners are searched in the full
        // date-ordered list.
        all.bAllFile = true;
        playlist.rebuildPlaylist(scan(), all);
        QVERIFY(playlist.checkDualCameraFolder());
        int index = -1;
        // Keeps the last match. Manifest paths are distinct, so at most one row matches.
        for (int i = 0; i < playlist.count(); ++i) {
            if (relativeToCard(playlist.getFilePathInPlaylist(i)) == path)
                index = i;
        }
        QVERIFY(index >= 0);
        const int partner = playlist.getAnotherCameraFile(index);
        const QString expected = r[QStringLiteral("partner")].toString();
        // A negative partner index becomes an empty string, which matches the manifest's empty
        // "partner" for an unpaired recording.
        QCOMPARE(partner < 0 ? QString() : relativeToCard(playlist.getFilePathInPlaylist(partner)), expected);
        if (!expected.isEmpty())
            QCOMPARE(pmGetAnotherCameraFilePath(onCard(path)), onCard(expected));
    }

    void telemetry_data() { recordingRows(); }
    // The log found, or the AVI chunks read, give one sample per second with
    // GPS and G-sensor data; seconds before the first fix carry its position;
    // an event mark exactly where the card put one.
    void telemetry()
    {
        QFETCH(QString, path);
        const QJsonObject &r = recording(path);
        QCOMPARE(relativeToCard(pmGetGpsLogFile(onCard(path))), r[QStringLiteral("log")].toString());

        const int seconds = r[QStringLiteral("seconds")].toInt();
        const ContainerDuration duration = pmReadContainerDuration(onCard(path));
        QVERIFY(duration.found);
        // The container must give the manifest length within 0.1 s, e.g. 59.95 passes for 60.
        QVERIFY2(qAbs(duration.seconds() - seconds) < 0.1, qPrintable(QString::number(duration.seconds())));

        GpsList list;
        GpsData placeholder;
        TelemetryLoader loader(list, placeholder);
        const TelemetryLoadResult result = loader.load(onCard(path), double(seconds));
        QVERIFY(result.ok);
        QCOMPARE(result.source, r[QStringLiteral("telemetrySource")].toString());
        QCOMPARE(result.gpsReady, r[QStringLiteral("gps")].toBool());
        QCOMPARE(result.gSensorReady, r[QStringLiteral("gsensor")].toBool());
        QCOMPARE(result.eventTime, r[QStringLiteral("eventSecond")].toInt());
        // One sample per second: 60 seconds of recording must give 60 entries.
        QCOMPARE(list.GetDataCount(), seconds);

        const int firstFix = r[QStringLiteral("firstFixSecond")].toInt();
        const GpsData *fix = list.GetGpsData(firstFix);
        QVERIFY(fix->fLatitude != 0 && fix->fLongitude != 0 && fix->fSpeed >= 0);
        for (int s = 0; s < seconds; ++s) {
            const GpsData *d = list.GetGpsData(s);
            QVERIFY(d->fLatitude != 0 && d->fLongitude != 0);
            if (s < firstFix) {
                // Seconds before the first fix are marked by speed -1 and carry the fix's
                // latitude.
                QCOMPARE(d->fSpeed, -1.0f);
                QCOMPARE(d->fLatitude, fix->fLatitude);
            } else {
                QVERIFY(d->fSpeed >= 0);
            }
            // Gravity is removed: no axis rests near 1 G.
            QVERIFY(qAbs(d->fGSensorZ) < 0.8f);
        }
        // Ordinary driving stays under 0.5 G; a stop, a jolt or a knock
        // peaks past it at its second.
        const int peakSecond = r[QStringLiteral("peakSecond")].toInt();
        // Picks the larger magnitude; a tie goes to the maximum. E.g. max 0.7 and min -0.9 give
        // maxWins false, a peak of 0.9, and the index taken from GetMinGIndex.
        const bool maxWins = list.GetMaxGValue() >= -list.GetMinGValue();
        const float peak = maxWins ? list.GetMaxGValue() : -list.GetMinGValue();
        // A negative "peakSecond" in the manifest means no event. In that case the peak must stay
        // at or under 0.5, and it must pass 0.5 exactly when an event exists.
        QVERIFY2((peak > 0.5f) == (peakSecond >= 0), qPrintable(QString::number(peak)));
        if (peakSecond >= 0)
            QCOMPARE(maxWins ? list.GetMaxGIndex() : list.GetMinGIndex(), peakSecond);

        // Only manifest entries with "gpsRecords" get the separate sensor-chunk check.
        if (r.contains(QStringLiteral("gpsRecords"))) {
            GpsList sensorOnly;
            QVERIFY(pmParseAviSensor(onCard(path), &sensorOnly));
            QCOMPARE(sensorOnly.GetDataCount(), r[QStringLiteral("sensorRecords")].toInt());
            // GPS records run from the first fix to the end: e.g. 60 seconds with the first fix at
            // second 3 give 57.
            QCOMPARE(seconds - firstFix, r[QStringLiteral("gpsRecords")].toInt());
        }
    }
};

// QTEST_GUILESS_MAIN runs the tests without a widget application.
QTEST_GUILESS_MAIN(TestDemoCard)
#include "tst_democard.moc"
