// The demo card's recordings with their telemetry inside the MP4 file, played
// through the controller: the map panel draws the track, the dashboard shows
// a speed and a position, and the G-sensor graph is drawn when the camera
// recorded the sensor.

#include "ControllerHarness.h"
#include "LocalHttpServer.h"
#include "MainWindowTestKit.h"
#include "TestSettings.h"

#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "app/AppDelegate.h"
#include "app/MainWindow.h"
#include "map/GSensorView.h"
#include "map/MapView.h"
#include "panels/CalendarView.h"
#include "telemetry/GpsList.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {

// kCard is the same build-time card folder that the other demo-card tests use.
const QString kCard = QStringLiteral(VELOMO_DEMO_CARD_DIR);
// Milliseconds that each QTRY wait below may take before it fails.
constexpr int kTimeout = 20000;

// The manifest's entry for the recording at `path` on the card.
QJsonObject manifestEntry(const QString &path)
{
    // The manifest is reread on each call. If the file cannot be opened, the result is an empty
    // object, and the source comparison in showsTelemetry then fails instead of the test going on
    // with no data.
    QFile file(kCard + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray recordings =
        QJsonDocument::fromJson(file.readAll()).object()[QStringLiteral("recordings")].toArray();
    for (const QJsonValue &v : recordings) {
        if (v.toObject()[QStringLiteral("path")].toString() == path)
            return v.toObject();
    }
    return {};
}

} // namespace

// One window and controller are launched once for all data rows, so state carries over between
// rows. Each row therefore selects its own day before looking for its file.
class TestDemoCardEmbedded : public QObject {
    Q_OBJECT

    std::unique_ptr<LocalHttpServer> m_site;
    // Reset in cleanupTestCase, so the window and controller are torn down while the test run is
    // still active.
    std::unique_ptr<ControllerHarness> m_h;

    MainWindow *window() const { return m_h->window(); }
    AppDelegate *app() const { return m_h->app(); }

    // The row of the shown list that holds the card's `path`; -1 for none.
    int rowOf(const QString &path) const
    {
        // Both sides go through cleanPath, so doubled or dotted separators do not hide a match.
        const QString wanted = QDir::cleanPath(kCard + QLatin1Char('/') + path);
        const QList<AMediaFile> &list = app()->playlist();
        for (int row = 0; row < list.size(); ++row) {
            if (QDir::cleanPath(list[row].path()) == wanted)
                return row;
        }
        return -1;
    }

private Q_SLOTS:
    // The order matters. Stored settings are cleared and the internet check is served and reported
    // online, all before the harness launches the application on the card.
    void initTestCase()
    {
        removeTestSetting();
        m_site = serveInternetCheck();
        setReachability(QNetworkInformation::Reachability::Online);
        m_h = std::make_unique<ControllerHarness>();
        m_h->launch(kCard);
    }

    void cleanupTestCase() { m_h.reset(); }

    // One row for each embedded telemetry source. showsTelemetry first checks that the manifest
    // names the same source for the file.
    void showsTelemetry_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("source");
        QTest::newRow("freeGPS") << QStringLiteral("DCIM/MOVIE/FILE0201.MP4") << QStringLiteral("freegps");
        QTest::newRow("GPMF") << QStringLiteral("DCIM/MOVIE/FILE0202.MP4") << QStringLiteral("gpmf");
        QTest::newRow("NMEA box") << QStringLiteral("DCIM/MOVIE/FILE0203.MP4") << QStringLiteral("nmea-box");
        QTest::newRow("CAMM") << QStringLiteral("DCIM/MOVIE/FILE0204.MP4") << QStringLiteral("camm");
    }

    void showsTelemetry()
    {
        QFETCH(QString, path);
        QFETCH(QString, source);
        const QJsonObject entry = manifestEntry(path);
        QCOMPARE(entry[QStringLiteral("telemetrySource")].toString(), source);
        QVERIFY(entry[QStringLiteral("gps")].toBool());
        const bool sensor = entry[QStringLiteral("gsensor")].toBool();

        const QDate day = QDate::fromString(entry[QStringLiteral("day")].toString(), Qt::ISODate);
        QVERIFY(day.isValid());
        // The day is set and then the selection notification is posted, so the list that rowOf
        // searches belongs to this recording's day.
        window()->calendarView()->SetActivateDay(day.year(), day.month(), day.day());
        NotificationCenter::defaultCenter().post(Notify::CalendarSelChangedNotification);
        const int row = rowOf(path);
        QVERIFY2(row >= 0, qPrintable(path));

        window()->mapView()->SetMapMode(0);
        m_h->scripts().calls.clear();
        // Playback starts as a double-click on the file's row would start it. The played index
        // must then be that same row.
        app()->dblClickFile(row);
        QTRY_VERIFY_WITH_TIMEOUT(m_h->playing(), kTimeout);
        QCOMPARE(app()->getCurPlayIndex(), row);

        QVERIFY(app()->gpsList()->bGps);
        QVERIFY(app()->gpsList()->GetDataCount() > 1);
        QTRY_VERIFY_WITH_TIMEOUT(m_h->trackShown(), kTimeout);
        // Both the list's sensor flag and whether the G-sensor graph is drawn must follow the
        // manifest's "gsensor".
        QCOMPARE(app()->gpsList()->bSenser, sensor);
        QCOMPARE(window()->gsensorView()->hasGraphic(), sensor);

        // Map mode 1 is then checked by polling the last position until it has a latitude and a
        // positive speed, since updates arrive during playback.
        window()->mapView()->SetMapMode(1);
        QTRY_VERIFY_WITH_TIMEOUT(window()->mapView()->lastPosition().latitude != 0, kTimeout);
        QVERIFY(window()->mapView()->lastPosition().longitude != 0);
        QTRY_VERIFY_WITH_TIMEOUT(window()->mapView()->lastPosition().speed > 0, kTimeout);
    }
};

// Runs through runWindowTest instead of a QTest main macro.
int main(int argc, char *argv[])
{
    return runWindowTest<TestDemoCardEmbedded>(argc, argv);
}

#include "tst_democard_embedded.moc"
