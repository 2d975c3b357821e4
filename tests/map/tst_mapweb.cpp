// The real map page in the web view, headless. Tiles come from a closed port
// on 127.0.0.1 (the page must work without them) or from a local tile server.
#include "LocalHttpServer.h"
#include "MapTestSupport.h"

#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmLog.h"
#include "map/MapFormat.h"
#include "map/MapHost.h"
#include "map/MapView.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

using Reach = QNetworkInformation::Reachability;

namespace {

// Host handed to every panel these tests build; both overridden callbacks ignore their calls, so
// nothing outside the panel reacts to its buttons or menu.
class NoHost : public MapHost {
public:
    void onButtonMapFullScreen() override { }
    void unitMenuItemClicked(int) override { }
};

// Milliseconds allowed for each wait on the page: a script result, a page load, a ready notice or
// a drawn tile.
constexpr int kPageTimeout = 60000;

} // namespace

class TestMapWeb : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Keeps the server returned by serveInternetCheck running from initTestCase until the test
    // object is destroyed.
    std::unique_ptr<LocalHttpServer> m_site;
    NoHost m_host;
    // Counts MapViewReadyNotification deliveries and is never reset, so tests read it before an
    // action and compare against that snapshot instead of an absolute count.
    int m_ready = 0;

    QString logText() const
    {
        // An absent or unreadable log gives an empty string, which makes contains() checks fail
        // and !contains() checks pass.
        QFile f(m_dir.filePath(QStringLiteral("log.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Evaluates `script` in the page and waits for its result.
    static bool eval(MapView &view, const QString &script, QVariant *result = nullptr)
    {
        bool done = false;
        QVariant value;
        // runJavaScript returns at once and calls the lambda later from the event loop, so the
        // lambda only stores the value and sets the flag polled below.
        view.webView()->page()->runJavaScript(script, [&](const QVariant &v) {
            value = v;
            done = true;
        });
        // Spins the event loop until the callback runs, or gives false after kPageTimeout; with no
        // result pointer eval only waits, which lets earlier page calls finish first.
        if (!QTest::qWaitFor([&] { return done; }, kPageTimeout))
            return false;
        if (result)
            *result = value;
        return true;
    }

    // A panel showing the web map, its page loaded.
    std::unique_ptr<MapView> loadedView()
    {
        // Forces an online state and calls pmForgetInternetCheck before the panel exists, so each
        // test starts from the same network state whatever the previous test left.
        setReachability(Reach::Online);
        pmForgetInternetCheck();
        auto view = std::make_unique<MapView>(QRect(0, 0, 480, 320), &m_host);
        view->show();
        // A null return makes the caller's QVERIFY(view) fail instead of driving an unexposed
        // window.
        if (!QTest::qWaitForWindowExposed(view.get()))
            return nullptr;
        // Taken before SetMapMode(0) so only a notice raised by this panel's load ends the wait;
        // earlier notices are already in before.
        const int before = m_ready;
        view->SetMapMode(0);
        if (!QTest::qWaitFor([&] { return m_ready > before; }, kPageTimeout))
            return nullptr;
        return view;
    }

    static QString pngDir()
    {
        // Creates the VELOMO_PNG_DIR folder if needed, so the screenshot save() calls do not fail
        // on a missing folder.
        QDir().mkpath(QStringLiteral(VELOMO_PNG_DIR));
        return QStringLiteral(VELOMO_PNG_DIR);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_site = serveInternetCheck();
        pmRedirectLog(m_dir.filePath(QStringLiteral("log.txt")));
        // Each ready notice bumps m_ready, which loadedView and oneReadyNoticePerLoad wait on.
        NotificationCenter::defaultCenter().addObserver(this, Notify::MapViewReadyNotification,
                                                        [this](const Notification &) { ++m_ready; });
    }

    // Clears the log before each test so log checks see only that test's lines.
    void init() { pmClearLogFile(); }

    void trackOnThePage()
    {
        auto view = loadedView();
        QVERIFY(view);
        QVERIFY(view->IsMapDocReady());
        const QString log = logText();
        QVERIFY(log.contains(QStringLiteral("MapView - webLoadComplete() is JavaScript enabled =  1 !\n")));
        QVERIFY(log.contains(QStringLiteral("MapView - webLoadComplete() is Java enabled =  0 !\n")));

        GpsList list;
        QList<TrackPoint> points;
        // Ten samples 0.0005 degrees of latitude apart along longitude 2, with sample 3 set to (0,
        // 0); sample 4 is 48.002 and sample 9 is 48.0045.
        for (int i = 0; i < 10; ++i)
            points.append(i == 3 ? TrackPoint { 0, 0 } : TrackPoint { 48.0f + 0.0005f * i, 2.0f });
        fillList(list, points);
        // Watch the calls the page receives.
        QVERIFY(eval(*view,
                     QStringLiteral("window.seen = []; var pageAdd = addPathPoint; "
                                    "window.addPathPoint = function (a, b) { seen.push([a, b]); pageAdd(a, b); }; 1")));
        // The wrapper installed above records each addPathPoint pair and still forwards it to the
        // page's own function, so the track is built while the calls are counted.
        view->DrawPath(&list);
        QVariant seen;
        QVERIFY(eval(*view, QStringLiteral("seen"), &seen));
        QCOMPARE(seen.toList().size(), 10); // one call per sample, in order
        QCOMPARE(seen.toList().at(3).toList(), (QVariantList { 0.0, 0.0 }));
        // Sample 4 is computed in float and is not exactly 48.002, so the expected value goes
        // through MapScript::number instead of a decimal literal.
        QCOMPARE(seen.toList().at(4).toList().at(0).toDouble(), MapScript::number(48.0f + 0.0005f * 4).toDouble());

        QVariant track;
        QVERIFY(eval(*view, QStringLiteral("velomoTrack()"), &track));
        const QVariantList latLngs = track.toList();
        QCOMPARE(latLngs.size(), 9); // the (0, 0) sample is left out of the line
        QCOMPARE(latLngs.first().toList().at(0).toDouble(), 48.0);
        QCOMPARE(latLngs.last().toList().at(0).toDouble(), MapScript::number(48.0f + 0.0005f * 9).toDouble());
        QVariant zoom;
        QVERIFY(eval(*view, QStringLiteral("velomoView().zoom"), &zoom));
        QCOMPARE(zoom.toInt(), 14); // about 500 m from end to end

        QVariant answer;
        QVERIFY(eval(*view, QStringLiteral("mapSetCenter(48.002000, 2.000000)"), &answer));
        // mapSetCenter answers the string "1" whether or not it moves the view, as the (0, 0) call
        // below also shows.
        QCOMPARE(answer.toString(), QStringLiteral("1"));
        QVariant centre;
        QVERIFY(eval(*view, QStringLiteral("velomoView().lat"), &centre));
        QVERIFY(qAbs(centre.toDouble() - 48.002) < 1e-6);
        // No fix: the page answers but keeps its view.
        QVERIFY(eval(*view, QStringLiteral("mapSetCenter(0.000000, 0.000000)"), &answer));
        QCOMPARE(answer.toString(), QStringLiteral("1"));
        QVERIFY(eval(*view, QStringLiteral("velomoView().lat"), &centre));
        QVERIFY(qAbs(centre.toDouble() - 48.002) < 1e-6);

        // The panel's own call: its result is checked without a complaint.
        QVERIFY(view->ScriptSetPosition(48.001f, 2.0f));
        // A trivial script after the panel's call gives that call time to complete before the log
        // is read.
        QVERIFY(eval(*view, QStringLiteral("1")));
        QVERIFY(!logText().contains(QStringLiteral("mapSetCenter() - ")));

        // Screenshot of the page drawn without any tiles.
        QVERIFY(view->grab().save(pngDir() + QStringLiteral("/web_map_no_tiles.png")));

        // "drawPath()" alone clears the track.
        QVERIFY(eval(*view, QStringLiteral("drawPath()")));
        QVERIFY(eval(*view, QStringLiteral("velomoTrack()"), &track));
        QVERIFY(track.toList().isEmpty());
    }

    void callsInAnyOrderBeforeAnyTrack()
    {
        auto view = loadedView();
        QVERIFY(view);
        QVariant answer;
        // Zoom and centre are set before any track exists; both calls must be accepted.
        QVERIFY(eval(*view, QStringLiteral("setZoom(15); mapSetCenter(10.5, 20.25)"), &answer));
        QCOMPARE(answer.toString(), QStringLiteral("1"));
        QVERIFY(eval(*view,
                     QStringLiteral("drawPath(); addPathPoint(1, 2); addPathPoint(NaN, NaN); "
                                    "addPathPoint(1.001, 2); drawPath(); velomoTrack().length"),
                     &answer));
        // Two points remain, (1, 2) and (1.001, 2); the NaN pair is not counted.
        QCOMPARE(answer.toInt(), 2);
        QVERIFY(eval(*view, QStringLiteral("velomoView().zoom"), &answer));
        // The zoom set before the track calls is still 15 after them.
        QCOMPARE(answer.toInt(), 15);
    }

    void oneReadyNoticePerLoad()
    {
        const int before = m_ready;
        auto view = loadedView();
        QVERIFY(view);
        // A round trip to the page before counting, so a late second notice from the same load
        // would already be counted.
        QVERIFY(eval(*view, QStringLiteral("1")));
        QCOMPARE(m_ready, before + 1);
        view->LoadMap(); // on line, state 1, mode 0: loads again
        QTRY_COMPARE_WITH_TIMEOUT(m_ready, before + 2, kPageTimeout);
        QVERIFY(eval(*view, QStringLiteral("1")));
        // Another round trip and still two: the reload raised exactly one notice.
        QCOMPARE(m_ready, before + 2);
    }

    void failedLoadIsNotReady()
    {
        auto view = loadedView();
        QVERIFY(view);
        const int before = m_ready;
        QSignalSpy finished(view->webView(), &QWebEngineView::loadFinished);
        // Loads a resource path that does not exist, which ends with loadFinished(false).
        view->webView()->load(QUrl(QStringLiteral("qrc:/map/missing.html")));
        QVERIFY(finished.wait(kPageTimeout));
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY(!view->IsMapDocReady());
        QCOMPARE(m_ready, before);
        QVERIFY(logText().contains(QStringLiteral("MapView - webLoadComplete() - load failed !\n")));
        // The next LoadMap requests the page again.
        view->LoadMap();
        // Retries until the page requested by LoadMap reports ready again.
        QTRY_VERIFY_WITH_TIMEOUT(view->IsMapDocReady(), kPageTimeout);
    }

    void deletePanelWithScriptPending()
    {
        auto view = loadedView();
        QVERIFY(view);
        pmClearLogFile();
        QVERIFY(view->ScriptSetPosition(48.5f, 2.5f));
        // The panel is destroyed while the result of ScriptSetPosition may still be on its way.
        view.reset();
        QCoreApplication::processEvents();
        // Queued events, including any late script result, have run; no mapSetCenter line may
        // reach the log once the panel is gone.
        QVERIFY(!logText().contains(QStringLiteral("mapSetCenter()")));
    }

    void tilesFromALocalServer()
    {
        LocalHttpServer tiles(LocalHttpServer::Mode::Tiles);
        // Set before loadedView so the page loaded there takes its tiles from the local server.
        qputenv("VELOMO_MAP_TILE_URL", tiles.url(QStringLiteral("/{z}/{x}/{y}.png")).toUtf8());
        auto view = loadedView();
        // Restored to the closed-port URL right after the load, so later panels in this program
        // get no tiles again.
        qputenv("VELOMO_MAP_TILE_URL", "http://127.0.0.1:9/{z}/{x}/{y}.png");
        QVERIFY(view);
        QVERIFY(eval(*view, QStringLiteral("setZoom(13); mapSetCenter(48.0, 2.0)")));
        QTRY_VERIFY_WITH_TIMEOUT(tiles.requestCount() > 0, kPageTimeout);
        QVERIFY(tiles.paths().first().endsWith(QLatin1String(".png")));
        const auto showsTile = [&] {
            const QImage shot = view->grab().toImage();
            // Samples the pixel one third across and down, (160, 106) on the 480 x 320 panel,
            // against the colour the tile server serves; retried because tiles paint after the
            // request.
            return shot.pixel(shot.width() / 3, shot.height() / 3) == LocalHttpServer::tileColor();
        };
        QTRY_VERIFY_WITH_TIMEOUT(showsTile(), kPageTimeout);
        QVERIFY(view->grab().save(pngDir() + QStringLiteral("/web_map_local_tiles.png")));
    }
};

VELOMO_MAP_TEST_MAIN(TestMapWeb)
#include "tst_mapweb.moc"
