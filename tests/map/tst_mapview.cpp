// The map panel and its controller with a recorder in place of the page:
// states and modes, the scripts sent and when, buttons, and what is drawn where.
#include "LocalHttpServer.h"
#include "MapTestSupport.h"
#include "SkinGallery.h"

#include "Utility/AppSettings.h"
#include "Utility/pmDraw.h"
#include "Utility/pmLog.h"
#include "Utility/pmSettings.h"
#include "Utility/pmText.h"
#include "controls/BitmapButton.h"
#include "controls/MultiButtons.h"
#include "map/GSensorView.h"
#include "map/MapController.h"
#include "map/MapFormat.h"
#include "map/MapHost.h"
#include "map/MapView.h"
#include "panels/PanelSizes.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

#include <cmath>

using Reach = QNetworkInformation::Reachability;

namespace {

// The Earth's equatorial radius in km times pi/180 gives the kilometres in one degree of latitude,
// about 111.32. drawPath_data divides a northward distance by it to get a latitude offset: 0.7 km
// gives 48 + 0.7/111.32 ≈ 48.00629.
constexpr double kKmPerDegree = 6378.137 * M_PI / 180.0;

// Stands in for the panel's host. It counts full-screen requests and records each unit picked from
// the speed menu. It also applies that unit to the view, so speedMenu can check both the record
// and the view.
class FakeHost : public MapHost {
public:
    MapView *view = nullptr;
    // The host lives for the whole test run, so fullMapToggle resets this count before it clicks.
    int fullScreenCalls = 0;
    // This list is shared across tests, which is why speedMenu clears it when it finishes.
    QList<int> units;

    void onButtonMapFullScreen() override { ++fullScreenCalls; }
    void unitMenuItemClicked(int unit) override
    {
        units.append(unit);
        // Dereferences view without a check. makeView must therefore have set it before any menu
        // choice reaches here.
        view->setSpeedUnit(unit); // what the controller's unit command does
    }
};

// The panel's creation rectangle. It is the default frame for makeView and the reference size in
// construction.
QRect mapFrame()
{
    return QRect(0, 0, PanelSizes::kMapWidth, PanelSizes::kMapHeight);
}

// The page call for one track point, numbers as the panel writes them.
QString pointCall(float latitude, float longitude)
{
    // Builds the expected string through the same MapScript::number formatting the panel uses. The
    // float rounding of values such as north(0.04) then matches exactly, with no digits written by
    // hand.
    return QStringLiteral("addPathPoint(%1, %2)").arg(MapScript::number(latitude), MapScript::number(longitude));
}

QString deg()
{
    // The localized degree sign or word, appended wherever dashboard and info bar texts are
    // expected.
    return pmLoadString(QStringLiteral("IDS_UNIT_DEGREE"));
}

// The y-up rectangle of an image op (its lower-left corner and size).
QRect yUp(const PaintOp &op, int height)
{
    // Flips by the given widget height, so a y of 0 in the result is the bottom row of the panel.
    return pmFlipRect(op.rect, height);
}

} // namespace

// Each test builds a fresh MapView whose page channel is a ScriptRecorder. Assertions then read
// page loads and script calls from m_rec, log lines from the redirected log file, and drawing from
// the view's paint list.
class TestMapView : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Started in initTestCase, and its URL is exported as VELOMO_MAP_CHECK_URL before any view is
    // constructed.
    std::unique_ptr<LocalHttpServer> m_site;
    // Replaced by every makeView. It is shared so a test can keep the record alive after the view
    // is gone, as scriptResultAfterPanelIsGone does.
    std::shared_ptr<ScriptRecorder::Record> m_rec;
    FakeHost m_host;

    // Reads the whole redirected log. It returns an empty string when the file cannot be opened,
    // so "not contains" checks still pass on a missing file.
    QString logText() const
    {
        QFile f(m_dir.filePath(QStringLiteral("log.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Sets the reachability the panel sees on its next connection check. Tests flip it between
    // steps to simulate the link dropping or returning.
    void setOnline(bool online) { setReachability(online ? Reach::Online : Reach::Disconnected); }

    // Reachability is set before the view is built because construction already runs the
    // connection check (construction reads its result from the log). The recorder is attached only
    // after construction. As mapModeLoadsThePage shows, nothing is loaded before that point when
    // the panel starts on the dashboard.
    std::unique_ptr<MapView> makeView(bool online = true, const QRect &frame = mapFrame())
    {
        setOnline(online);
        auto view = std::make_unique<MapView>(frame, &m_host);
        m_host.view = view.get();
        m_rec = std::make_shared<ScriptRecorder::Record>();
        view->setPageChannel(std::make_unique<ScriptRecorder>(m_rec));
        return view;
    }

    // The web map shown, on line, with state 1.
    std::unique_ptr<MapView> makeMapModeView()
    {
        auto view = makeView(true);
        // Switching to mode 0 requests the page, so loads is 1 here. Only the script calls are
        // cleared, so tests see just their own scripts while loads keeps counting from 1.
        view->SetMapMode(0);
        m_rec->calls.clear();
        return view;
    }

private Q_SLOTS:
    // The log is redirected and language and skin are set to 0 once. Tests that change language or
    // skin set them back to 0 before asserting, so later tests start from this baseline.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_site = std::make_unique<LocalHttpServer>(LocalHttpServer::Mode::Ok);
        qputenv("VELOMO_MAP_CHECK_URL", m_site->url().toUtf8());
        pmRedirectLog(m_dir.filePath(QStringLiteral("log.txt")));
        AppSettings::saveLanguageId(0);
        AppSettings::saveSkinId(0);
    }

    // Empties the log and resets the stored internet check before every test, so each makeView
    // checks again and log assertions see only the current test.
    void init()
    {
        pmClearLogFile();
        pmForgetInternetCheck();
    }

    // Starts off line. The view must open on the dashboard (mode 1) with state 0, and must never
    // log WebLoadMap.
    void construction()
    {
        pmSetSettingInt(QStringLiteral("SpeedUnit"), 7);
        auto view = makeView(false);
        // A stored unit of 7 comes back as 1, while a stored 0 (checked at the end) stays 0.
        QCOMPARE(view->getSpeedUnit(), 1);
        QCOMPARE(view->GetMapMpde(), 1);
        QCOMPARE(view->GetMapState(), 0); // the check found the connection gone
        QVERIFY(!view->IsOnLine());
        QVERIFY(!view->IsMapDocReady());
        QCOMPARE(view->size(), mapFrame().size());
        const QString log = logText();
        // The expected log line is matched exactly, including the double space before the digit.
        QVERIFY(log.contains(QStringLiteral("MapView - enableJavaScript() =  1 !\n")));
        QVERIFY(log.contains(QStringLiteral("MapView - pmIsInternetConnected() - FALSE\n")));
        QVERIFY(!log.contains(QStringLiteral("MapView - WebLoadMap()")));

        pmSetSettingInt(QStringLiteral("SpeedUnit"), 0);
        QCOMPARE(makeView(false)->getSpeedUnit(), 0);
    }

    // Each row pairs a state (1, 0 or -1) and a mode (0 map, 1 dashboard) with the expected
    // visibility of six widgets, in the order named in the comment below.
    void enableMap_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("mode");
        // web view, full-map, speed unit (map), speed unit (dashboard), map, dashboard
        QTest::addColumn<QList<bool>>("shown");
        // In state 1 the map mode shows the web view, the full-map button, its speed unit button
        // and the dashboard button. The dashboard mode shows the panel speed unit button and the
        // map button instead.
        QTest::newRow("1, map") << 1 << 0 << QList<bool> { true, true, true, false, false, true };
        QTest::newRow("1, dashboard") << 1 << 1 << QList<bool> { false, false, false, true, true, false };
        QTest::newRow("0, dashboard") << 0 << 1 << QList<bool> { false, false, false, true, true, false };
        // Off line the web map cannot show, but the dashboard can.
        QTest::newRow("0, map") << 0 << 0 << QList<bool> { false, false, false, false, false, true };
        // State -1 hides all six controls in either mode. placeholders shows that this state draws
        // map_no_gps.png.
        QTest::newRow("-1, map") << -1 << 0 << QList<bool> { false, false, false, false, false, false };
        QTest::newRow("-1, dashboard") << -1 << 1 << QList<bool> { false, false, false, false, false, false };
    }

    // The mode is set before the state, so EnableMap decides visibility for the mode already
    // chosen.
    void enableMap()
    {
        QFETCH(int, state);
        QFETCH(int, mode);
        QFETCH(QList<bool>, shown);
        auto view = makeView(true);
        view->SetMapMode(mode);
        view->EnableMap(state);
        QCOMPARE(view->GetMapState(), state);
        const QList<bool> actual {
            !view->webView()->isHidden(),         !view->fullMapButton()->isHidden(),
            !view->speedUnitButton()->isHidden(), !view->panelSpeedUnitButton()->isHidden(),
            !view->mapButton()->isHidden(),       !view->dashboardButton()->isHidden(),
        };
        QCOMPARE(actual, shown);
        // The last entry is the dashboard button. In the "0, map" row it is the only visible
        // control, so clicking it must land in mode 1 with the dashboard controls showing.
        if (shown.last()) {
            view->dashboardButton()->click();
            QCOMPARE(view->GetMapMpde(), 1);
            QVERIFY(!view->panelSpeedUnitButton()->isHidden());
            QVERIFY(!view->mapButton()->isHidden());
        }
    }

    void mapModeLoadsThePage()
    {
        auto view = makeView(true);
        QCOMPARE(m_rec->loads, 0); // dashboard first: only the check ran
        view->SetMapMode(0);
        QCOMPARE(view->GetMapMpde(), 0);
        QCOMPARE(m_rec->loads, 1);
        QVERIFY(logText().contains(QStringLiteral("MapView - WebLoadMap()\n")));
        view->SetMapMode(0); // the current mode: nothing
        QCOMPARE(m_rec->loads, 1);
        // Back to mode 1. The WebLoadMap call below then shows the check is logged even though no
        // page load follows.
        view->OnButtonDashboard();
        QCOMPARE(view->GetMapMpde(), 1);
        // WebLoadMap always checks, even when it then stops.
        pmClearLogFile();
        view->WebLoadMap();
        QVERIFY(logText().contains(QStringLiteral("MapView - pmIsInternetConnected() - TRUE\n")));
        QCOMPARE(m_rec->loads, 1);
    }

    // Real mouse clicks need an exposed window. Off line, the click leaves mode 1 with no load,
    // and the map button stays visible so the user can try again.
    void mapButtonOffline()
    {
        auto view = makeView(false);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QTest::mouseClick(view->mapButton(), Qt::LeftButton);
        QCOMPARE(view->GetMapMpde(), 1);
        QCOMPARE(m_rec->loads, 0);
        QVERIFY(!view->mapButton()->isHidden());

        // Back on line: the map is shown with its buttons, not left blank.
        setOnline(true);
        // The same button now switches to mode 0 in state 1 and loads once, with the web view and
        // dashboard button both visible.
        QTest::mouseClick(view->mapButton(), Qt::LeftButton);
        QCOMPARE(view->GetMapMpde(), 0);
        QCOMPARE(view->GetMapState(), 1);
        QCOMPARE(m_rec->loads, 1);
        QVERIFY(!view->webView()->isHidden());
        QVERIFY(!view->dashboardButton()->isHidden());
    }

    // LoadMap checks again while disconnected: the view reports off line, drops to state 0 and
    // hides the web view.
    void connectionDrops()
    {
        auto view = makeMapModeView();
        setOnline(false);
        view->LoadMap();
        QVERIFY(!view->IsOnLine());
        QCOMPARE(view->GetMapState(), 0);
        QVERIFY(view->webView()->isHidden());
        // Back on line, a telemetry load sets the state again and the next
        // LoadMap requests the page.
        setOnline(true);
        view->EnableMap(1);
        view->LoadMap();
        // Two loads: one from makeMapModeView and one from this LoadMap.
        QCOMPARE(m_rec->loads, 2);
    }

    // Rows hold the track points, the list's GPS flag and the exact ordered script calls expected.
    void drawPath_data()
    {
        QTest::addColumn<QList<TrackPoint>>("points");
        QTest::addColumn<bool>("gps");
        QTest::addColumn<QStringList>("calls");
        // Turns a northward distance in km into a latitude from 48. For example, north(0.08) = 48
        // + 0.08/111.32 ≈ 48.000719.
        const auto north = [](double km) { return float(48.0 + km / kKmPerDegree); };
        // An empty list, or a list flagged as having no GPS data, sends only drawPath() and no
        // points.
        QTest::newRow("empty") << QList<TrackPoint> {} << true << QStringList { "drawPath()" };
        QTest::newRow("no GPS data") << QList<TrackPoint> { { 48, 2 }, { 48.1f, 2 } } << false
                                     << QStringList { "drawPath()" };
        // A single point is sent, but no setZoom follows it.
        QTest::newRow("one sample, no zoom") << QList<TrackPoint> { { 48.5f, 2.25f } } << true
                                             << QStringList { "addPathPoint(48.500000, 2.250000)", "drawPath()" };
        // The zoom falls as the track span grows: 80 m gives 18, 300 m gives 15, 700 m gives 14
        // and 5 km gives 13.
        QTest::newRow("80 m, zoom 18") << QList<TrackPoint> { { 48, 2 }, { north(0.04), 2 }, { north(0.08), 2 } }
                                       << true
                                       << QStringList { "addPathPoint(48.000000, 2.000000)", pointCall(north(0.04), 2),
                                                        pointCall(north(0.08), 2), "drawPath()", "setZoom(18)" };
        // Every (0, 0) point is still sent in order, but the span is measured from 48.0 to
        // north(0.3). That is 300 m, so the zoom is 15, as if the leading and trailing zeros were
        // absent.
        QTest::newRow("(0, 0) sent, ends noted past it")
            << QList<TrackPoint> { { 0, 0 }, { 48, 2 }, { 0, 0 }, { north(0.3), 2 }, { 0, 0 } } << true
            << QStringList { "addPathPoint(0.000000, 0.000000)",
                             "addPathPoint(48.000000, 2.000000)",
                             "addPathPoint(0.000000, 0.000000)",
                             pointCall(north(0.3), 2),
                             "addPathPoint(0.000000, 0.000000)",
                             "drawPath()",
                             "setZoom(15)" };
        QTest::newRow("700 m, zoom 14") << QList<TrackPoint> { { 48, 2 }, { north(0.7), 2 } } << true
                                        << QStringList { "addPathPoint(48.000000, 2.000000)", pointCall(north(0.7), 2),
                                                         "drawPath()", "setZoom(14)" };
        QTest::newRow("5 km, zoom 13") << QList<TrackPoint> { { 48, 2 }, { north(5), 2 } } << true
                                       << QStringList { "addPathPoint(48.000000, 2.000000)", pointCall(north(5), 2),
                                                        "drawPath()", "setZoom(13)" };
        // With no real position there is no span, and the zoom is 18, the same as for the 80 m
        // track.
        QTest::newRow("no position at all: zoom 18")
            << QList<TrackPoint> { { 0, 0 }, { 0, 0 } } << true
            << QStringList { "addPathPoint(0.000000, 0.000000)", "addPathPoint(0.000000, 0.000000)", "drawPath()",
                             "setZoom(18)" };
    }

    // fillList applies the row's GPS flag. The view is in map mode with cleared calls, so the
    // comparison covers exactly what DrawPath sent.
    void drawPath()
    {
        QFETCH(QList<TrackPoint>, points);
        QFETCH(bool, gps);
        QFETCH(QStringList, calls);
        GpsList list;
        fillList(list, points, gps);
        auto view = makeMapModeView();
        view->DrawPath(&list);
        QCOMPARE(m_rec->calls, calls);
    }

    void drawPathSpecialCases()
    {
        auto view = makeMapModeView();
        // In map mode a null list sends only drawPath(), with no points or zoom.
        view->DrawPath(nullptr);
        QCOMPARE(m_rec->calls, QStringList { "drawPath()" });

        GpsList list;
        fillList(list, { { 48, 2 }, { 49, 2 } });
        // Switching to the dashboard and then clearing the calls isolates what DrawPath sends in
        // mode 1.
        view->OnButtonDashboard();
        m_rec->calls.clear();
        view->DrawPath(&list); // mode 1: no track sent
        QVERIFY(m_rec->calls.isEmpty());
        // No track: the page's track goes in either mode, so that the web
        // map never shows one of a recording no longer shown.
        view->DrawPath(nullptr);
        QCOMPARE(m_rec->calls, QStringList { "drawPath()" });
    }

    // Only map mode in state 1 centres the page. Every other mode and state sends nothing.
    void setPosition_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("calls");
        // The float nearest -33.8688 prints as -33.868801 with six decimals, so the expected
        // string differs from the literal passed in.
        QTest::newRow("map, state 1") << 0 << 1 << QStringList { "mapSetCenter(-33.868801, 151.209305)" };
        QTest::newRow("map, state 0") << 0 << 0 << QStringList {};
        QTest::newRow("map, state -1") << 0 << -1 << QStringList {};
        QTest::newRow("dashboard") << 1 << 1 << QStringList {};
    }

    void setPosition()
    {
        QFETCH(int, mode);
        QFETCH(int, state);
        QFETCH(QStringList, calls);
        // The view starts in map mode. The dashboard row then switches it to mode 1 before
        // EnableMap.
        auto view = makeMapModeView();
        view->SetMapMode(mode);
        view->EnableMap(state);
        m_rec->calls.clear();
        // Arguments are latitude, longitude, speed, altitude and direction. lastPosition must hold
        // them in every row, even when nothing is sent.
        view->SetPosition(-33.8688f, 151.2093f, 50, 12, 90);
        QCOMPARE(m_rec->calls, calls);
        QCOMPARE(view->lastPosition().latitude, -33.8688f);
        QCOMPARE(view->lastPosition().direction, 90.0f);
        m_rec->calls.clear();
        // Re-centring on the stored position must pass the same mode and state gate as
        // SetPosition, so the expected calls are reused.
        view->CenterLastLocation();
        QCOMPARE(m_rec->calls, calls);
    }

    // An answer of "1" logs nothing, a null result logs "error", and any other value is logged as
    // it stands.
    void scriptResult_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("1") << QVariant(QStringLiteral("1")) << QString();
        QTest::newRow("none") << QVariant() << "MapView - JavaScript mapSetCenter() - error";
        QTest::newRow("other") << QVariant(QStringLiteral("0")) << "MapView - JavaScript mapSetCenter() - 0";
    }

    void scriptResult()
    {
        QFETCH(QVariant, answer);
        QFETCH(QString, logLine);
        auto view = makeMapModeView();
        m_rec->answer = answer;
        // The result is held back until deliver(), which proves ScriptSetPosition returns true
        // before any result is known.
        m_rec->deferResults = true;
        pmClearLogFile();
        // The evaluation is asynchronous: the call returns before the result.
        QVERIFY(view->ScriptSetPosition(1, 2));
        QVERIFY(!logText().contains(QStringLiteral("mapSetCenter()")));
        m_rec->deliver();
        const QString log = logText();
        if (logLine.isEmpty())
            QVERIFY(!log.contains(QStringLiteral("mapSetCenter()")));
        else
            QVERIFY(log.contains(logLine + QLatin1Char('\n')));
    }

    // The record outlives the view through the local copy. A null answer would log an error line
    // from a live panel, so an empty log shows the late result was dropped.
    void scriptResultAfterPanelIsGone()
    {
        auto view = makeMapModeView();
        m_rec->answer = QVariant();
        m_rec->deferResults = true;
        QVERIFY(view->ScriptSetPosition(1, 2));
        auto record = m_rec;
        view.reset();
        pmClearLogFile();
        record->deliver();
        QVERIFY(logText().isEmpty());
    }

    // Starts in km/h off line. The view is shown because the click and the popup need a real
    // window.
    void speedMenu()
    {
        pmSetSettingInt(QStringLiteral("SpeedUnit"), 0);
        auto view = makeView(false);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QString title;
        QStringList items;
        QList<bool> checks;
        // The menu runs its own event loop inside the click, so the check is queued with a zero
        // timer. It then runs while the popup is open, reads the popup's title, items and checks,
        // and picks the second item with Return.
        QTimer::singleShot(0, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            title = menu->title();
            for (QAction *a : menu->actions()) {
                items << a->text();
                checks << a->isChecked();
            }
            // Index 1 is "mph", so the unit changes from 0 to 1.
            menu->setActiveAction(menu->actions().at(1));
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mouseClick(view->panelSpeedUnitButton(), Qt::LeftButton);
        // QTRY_COMPARE polls because the host records the choice only after the menu has closed.
        QTRY_COMPARE(m_host.units, QList<int> { 1 });
        QCOMPARE(title, QStringLiteral("Speed Unit"));
        QCOMPARE(items, (QStringList { "km/h", "mph" }));
        QCOMPARE(checks, (QList<bool> { true, false }));
        QCOMPARE(view->getSpeedUnit(), 1);
        // The choice must be saved to settings and shown on both speed unit buttons.
        QCOMPARE(pmGetSettingInt(QStringLiteral("SpeedUnit"), -1), 1);
        QCOMPARE(view->panelSpeedUnitButton()->text(), QStringLiteral("mph"));
        QCOMPARE(view->speedUnitButton()->text(), QStringLiteral("mph"));
        QCOMPARE(view->speedUnitButton()->toolTip(), pmLoadString(QStringLiteral("IDS_CHANGE_SPEED_UNIT")));
        // Clears the shared host so later tests start with no recorded units.
        m_host.units.clear();
    }

    // Each click toggles full map. In full map the button shows image index 1 with the
    // normal-screen tooltip and the dashboard button hides. The host is told on both transitions,
    // which gives two calls.
    void fullMapToggle()
    {
        auto view = makeMapModeView();
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        m_host.fullScreenCalls = 0;
        QTest::mouseClick(view->fullMapButton(), Qt::LeftButton);
        QVERIFY(view->isFullMap());
        QCOMPARE(view->fullMapButton()->getCurButtonIndex(), 1);
        QCOMPARE(view->fullMapButton()->toolTip(), pmLoadString(QStringLiteral("IDS_NORMAL_SCREEN")));
        QVERIFY(view->dashboardButton()->isHidden());
        QCOMPARE(m_host.fullScreenCalls, 1);
        QTest::mouseClick(view->fullMapButton(), Qt::LeftButton);
        QVERIFY(!view->isFullMap());
        QCOMPARE(view->fullMapButton()->getCurButtonIndex(), 0);
        QVERIFY(!view->dashboardButton()->isHidden());
        QCOMPARE(m_host.fullScreenCalls, 2);
    }

    void buttonPlaces()
    {
        auto view = makeView(false);
        // Lays out at 500×212, then compares geometry flipped to y-up, so a y of 0 means the
        // bottom edge.
        view->relayoutContents(500, 212);
        const int h = 212;
        // The full-map button ends at the right edge (470 + 30 = 500), with the dashboard button
        // just left of it at 441.
        QCOMPARE(pmFlipRect(view->fullMapButton()->geometry(), h), QRect(470, 0, 30, 20));
        QCOMPARE(pmFlipRect(view->dashboardButton()->geometry(), h), QRect(441, 0, 30, 20));
        QCOMPARE(pmFlipRect(view->speedUnitButton()->geometry(), h), QRect(234, 0, 40, 20));
        QCOMPARE(pmFlipRect(view->mapButton()->geometry(), h), QRect(460, 0, 40, 40));
        // The dashboard stays centred, so the panel speed unit button moves by half of any width
        // gained.
        const int d = (500 - PanelSizes::kMapWidth) / 2;
        QCOMPARE(pmFlipRect(view->panelSpeedUnitButton()->geometry(), h), QRect(246 + d, 109, 70, 25));
        // The web view fills everything above the 20-pixel bar: 20 + 192 = 212.
        QCOMPARE(pmFlipRect(view->webView()->geometry(), h), QRect(0, 20, 500, 192));
    }

    // ---- Drawing ---------------------------------------------------------------

    void dashboardLayout_data()
    {
        QTest::addColumn<int>("extraWidth");
        QTest::newRow("creation size") << 0;
        QTest::newRow("100 wider") << 100;
    }

    void dashboardLayout()
    {
        QFETCH(int, extraWidth);
        const int w0 = PanelSizes::kMapWidth, h0 = PanelSizes::kMapHeight;
        auto view = makeView(false);
        view->relayoutContents(w0 + extraWidth, h0);
        // The extra width is split on both sides, so the dashboard contents shift by half of it.
        // At creation size d is 0.
        const int d = extraWidth / 2;
        view->SetPosition(12.99999f, -0.5f, 105, 35.24f, 22.6f);
        view->setSpeedUnit(0);
        const PaintList list = view->paintList();
        const int h = view->height();

        // Black background, then the dashboard image centred at the bottom.
        QCOMPARE(list.ops().first().kind, PaintOp::Kind::Fill);
        QCOMPARE(list.ops().first().color, QColor(Qt::black));
        const QList<PaintOp> bg = list.find(QStringLiteral("gps_panel_bg.png"));
        QCOMPARE(bg.size(), 1);
        // The background image is centred horizontally, with its bottom on the panel's bottom
        // edge.
        QCOMPARE(yUp(bg[0], h).topLeft(), QPoint((view->width() - bg[0].rect.width()) / 2, 0));

        // 105 shows 1, 0, 5 in the three columns, lower-left corners at y.
        const struct {
            const char *name;
            int x;
        } digits[] = { { "ovl_speedno_1.png", 64 }, { "ovl_speedno_0.png", 124 }, { "ovl_speedno_5.png", 184 } };
        for (const auto &digit : digits) {
            const QList<PaintOp> ops = list.find(QLatin1String(digit.name));
            QCOMPARE(ops.size(), 1);
            QCOMPARE(yUp(ops[0], h).topLeft(), QPoint(d + digit.x, h0 - 104));
        }

        // Labels in the skin's colour, values in white, all in their boxes.
        const QColor label = pmColorFromRGB(181, 160, 113);
        const struct {
            QString text;
            QRect box;
            QColor color;
        } texts[] = {
            { pmLoadString(QStringLiteral("IDS_SPEED")), QRect(d + 20, h0 - 19, w0, 15), label },
            { pmLoadString(QStringLiteral("IDS_DIRECTION")), QRect(d + 20, h0 - 119, 130, 15), label },
            { pmLoadString(QStringLiteral("IDS_ALTITUDE")), QRect(d + 150, h0 - 119, 130, 15), label },
            { pmLoadString(QStringLiteral("IDS_LATITUDE")), QRect(d + 20, h0 - 166, 130, 15), label },
            { pmLoadString(QStringLiteral("IDS_LONGITUDE")), QRect(d + 150, h0 - 166, 130, 15), label },
            { QStringLiteral("NE 23") + deg(), QRect(d + 20, h0 - 151, 130, 32), Qt::white },
            { QStringLiteral("35.2  m"), QRect(d + 150, h0 - 151, 130, 32), Qt::white },
            { QStringLiteral("N 13") + deg() + QStringLiteral("00'0.0\""), QRect(d + 20, h0 - 198, 130, 32),
              Qt::white },
            { QStringLiteral("W 0") + deg() + QStringLiteral("30'0.0\""), QRect(d + 150, h0 - 198, 130, 32),
              Qt::white },
        };
        // Each text must be drawn exactly once. Its expected box is shrunk by pmFitTextLine with
        // the op's own font before being compared in y-up coordinates.
        for (const auto &t : texts) {
            const QList<PaintOp> ops = list.find(t.text);
            QVERIFY2(ops.size() == 1, qPrintable(t.text));
            QRect fitted = t.box;
            pmFitTextLine(fitted, ops[0].font, 1);
            QCOMPARE(pmFlipRect(ops[0].rect, h), fitted);
            QCOMPARE(ops[0].color, t.color);
        }
    }

    // Each row gives the expected digit image for each of three columns, with "" for a blank
    // column.
    void ledSpeed_data()
    {
        QTest::addColumn<float>("kmh");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("digits"); // by column, "" for none
        // Leading zeros are blank: 7 lights only the last column.
        QTest::newRow("7") << 7.0f << 0 << QStringList { "", "", "ovl_speedno_7.png" };
        // 100 km/h in mph is about 62.1, drawn as 6 and 2.
        QTest::newRow("100 km/h in mph") << 100.0f << 1 << QStringList { "", "ovl_speedno_6.png", "ovl_speedno_2.png" };
        // A negative speed on a fresh view draws a single 0.
        QTest::newRow("carried over") << -1.0f << 0 << QStringList { "", "", "ovl_speedno_0.png" };
        // 1234 is beyond three digits and shows as 999.
        QTest::newRow("1234") << 1234.0f << 0
                              << QStringList { "ovl_speedno_9.png", "ovl_speedno_9.png", "ovl_speedno_9.png" };
    }

    void ledSpeed()
    {
        QFETCH(float, kmh);
        QFETCH(int, unit);
        QFETCH(QStringList, digits);
        auto view = makeView(false);
        view->setSpeedUnit(unit);
        view->SetPosition(1, 2, kmh, 0, 0);
        const int h = view->height();
        // Three empty strings, one per column, filled by the loop below.
        QStringList columns(3);
        const PaintList list = view->paintList();
        for (const PaintOp &op : list.ops()) {
            if (!op.name.startsWith(QLatin1String("ovl_speedno_")))
                continue;
            const QRect r = yUp(op, h);
            QCOMPARE(r.y(), PanelSizes::kMapHeight - 104);
            // Maps x back to a column: 64 gives 0, 124 gives 1 and 184 gives 2. The check rejects
            // two digits in one column or a digit outside the three.
            const int column = (r.x() - 64) / 60;
            QVERIFY(column >= 0 && column < 3 && columns[column].isEmpty());
            columns[column] = op.name;
        }
        QCOMPARE(columns, digits);
    }

    void labelColourBySkin_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<QColor>("color");
        QTest::newRow("skin 0") << 0 << pmColorFromRGB(181, 160, 113);
        QTest::newRow("skin 1") << 1 << pmColorFromRGB(155, 198, 56);
        QTest::newRow("skin 2") << 2 << pmColorFromRGB(160, 127, 73);
        QTest::newRow("skin 3") << 3 << pmColorFromRGB(39, 182, 233);
    }

    void labelColourBySkin()
    {
        QFETCH(int, skin);
        QFETCH(QColor, color);
        // The skin is saved before the view is built and restored before any QCOMPARE, so a
        // failing row cannot leave later tests on another skin.
        AppSettings::saveSkinId(skin);
        auto view = makeView(false);
        const QList<PaintOp> ops = view->paintList().find(pmLoadString(QStringLiteral("IDS_SPEED")));
        AppSettings::saveSkinId(0);
        QCOMPARE(ops.size(), 1);
        QCOMPARE(ops[0].color, color);
    }

    void infoBar()
    {
        auto view = makeMapModeView();
        view->setSpeedUnit(1);
        // Speed 100 in mph, an altitude of 65535 and a direction of 90.
        view->SetPosition(48.85837f, 2.294481f, 100, 65535, 90);
        PaintList list = view->paintList();
        const int h = view->height();
        // The expected line: 90 becomes "E 90°", coordinates show five decimals with hemisphere
        // letters, and an altitude of 65535 shows "Alt.-".
        const QString line = QStringLiteral("E 90%1 [48.85837%1N. 2.29448%1E]  Alt.-").arg(deg());
        QList<PaintOp> ops = list.find(line);
        QCOMPARE(ops.size(), 1);
        QVERIFY(ops[0].flags & Qt::AlignLeft);
        QCOMPARE(ops[0].color, QColor(Qt::white));
        QCOMPARE(pmFlipRect(ops[0].rect, h).x(), 0);
        ops = list.find(QStringLiteral("62"));
        QCOMPARE(ops.size(), 1);
        QVERIFY(ops[0].flags & Qt::AlignRight);
        // The speed "62" is right-aligned in a 40×20 box at x 194 of the bottom bar, after fitting
        // with its font.
        QRect speedBox(194, 0, 40, 20);
        pmFitTextLine(speedBox, ops[0].font, 1);
        QCOMPARE(pmFlipRect(ops[0].rect, h), speedBox);

        // With speed and direction at -1, the line drops the direction and shows dashes for both
        // coordinates and the altitude, even though the altitude is 12.
        view->SetPosition(48.85837f, 2.294481f, -1, 12, -1);
        list = view->paintList();
        QCOMPARE(list.find(QStringLiteral("  [-. -]  Alt.-")).size(), 1);
        // Exactly one op draws a lone "-", which is the speed.
        QCOMPARE(list.find(QStringLiteral("-")).size(), 1);
    }

    void infoBarTiles_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("creation width") << PanelSizes::kMapWidth;
        QTest::newRow("wide") << 1200;
        QTest::newRow("narrower than the bar image") << 100;
    }

    // The ops named bg_map.png are tiles, each one tile wide, starting at x 0, followed by the
    // full bar at the right edge. The tile count is (width - bar width) / tile + 1, truncated and
    // floored at 0. For example, a width 200 more than the bar with a 10-pixel tile gives 21
    // tiles.
    void infoBarTiles()
    {
        QFETCH(int, width);
        auto view = makeMapModeView();
        view->relayoutContents(width, 212);
        const QImage bar = pmLoadSkinImage(QStringLiteral("bg_map.png"));
        const int tile = pmLoadSkinImage(QStringLiteral("bg_map_info.bmp")).width();
        QVERIFY(!bar.isNull() && tile > 0);
        const QList<PaintOp> ops = view->paintList().find(QStringLiteral("bg_map.png"));
        const int copies = std::max(0, int(double(width - bar.width()) / tile + 1));
        QCOMPARE(ops.size(), copies + 1);
        for (int i = 0; i < copies; ++i) {
            QCOMPARE(yUp(ops[i], 212), QRect(i * tile, 0, tile, bar.height()));
        }
        QCOMPARE(yUp(ops.last(), 212), QRect(width - bar.width(), 0, bar.width(), bar.height()));
    }

    void placeholders_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("text");
        QTest::newRow("no GPS, dashboard") << 1 << -1 << true << "map_no_gps.png" << true;
        QTest::newRow("no GPS, map") << 0 << -1 << true << "map_no_gps.png" << true;
        // The view is on line here. EnableMap(0) alone puts the map into its off-line state and
        // draws map_disable.png without the no-data text.
        QTest::newRow("off line, map") << 0 << 0 << true << "map_disable.png" << false;
    }

    void placeholders()
    {
        QFETCH(int, mode);
        QFETCH(int, state);
        QFETCH(bool, online);
        QFETCH(QString, image);
        QFETCH(bool, text);
        auto view = makeView(online);
        view->SetMapMode(mode);
        view->EnableMap(state);
        const PaintList list = view->paintList();
        // Placeholders are drawn over a dark grey fill rather than the black of the dashboard.
        QCOMPARE(list.ops().first().color, pmColorFromRGB(55, 55, 55));
        const QList<PaintOp> ops = list.find(image);
        QCOMPARE(ops.size(), 1);
        QCOMPARE(yUp(ops[0], view->height()).topLeft(), QPoint((view->width() - ops[0].rect.width()) / 2, 0));
        const QList<PaintOp> texts = list.find(pmLoadString(QStringLiteral("IDS_ERR_NO_GPS_DATA")));
        QCOMPARE(texts.size(), text ? 1 : 0);
        if (text) {
            // The no-data text fills the area above the bottom 120 rows, in a lighter grey.
            QCOMPARE(pmFlipRect(texts[0].rect, view->height()), QRect(0, 0, view->width(), view->height() - 120));
            QCOMPARE(texts[0].color, pmColorFromRGB(103, 103, 103));
        }
    }

    // A new position redraws only what shows it: the information bar under
    // the web map (not the map itself), the whole dashboard, nothing on a
    // placeholder.
    void positionRedrawsItsPart_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("part");
        QTest::newRow("web map") << 0 << 1 << "info bar";
        QTest::newRow("dashboard") << 1 << 1 << "panel";
        QTest::newRow("off line, map") << 0 << 0 << "none";
        QTest::newRow("no GPS, dashboard") << 1 << -1 << "none";
    }

    void positionRedrawsItsPart()
    {
        QFETCH(int, mode);
        QFETCH(int, state);
        QFETCH(QString, part);
        auto view = makeView(true);
        view->SetMapMode(mode);
        view->EnableMap(state);
        // The info bar is the bottom 20 rows, flipped here into widget coordinates because
        // positionRect is compared directly.
        const QRect infoBar = pmFlipRect(QRect(0, 0, view->width(), 20), view->height());
        // An empty QRect means nothing is redrawn.
        const QRect expected = part == "info bar" ? infoBar : part == "panel" ? view->rect() : QRect();
        QCOMPARE(view->positionRect(), expected);
        if (part == "info bar")
            QVERIFY(!view->positionRect().intersects(view->webView()->geometry()));
    }

    // The texts drawn on the panel follow a language change.
    void textsFollowLanguage()
    {
        auto view = makeView(false);
        const QString english = pmLoadString(QStringLiteral("IDS_SPEED"));
        // Both strings are read through settings. The language is set back to 0 before the
        // asserts, so a failure cannot leave it on 7 for later tests.
        AppSettings::saveLanguageId(7);
        const QString french = pmLoadString(QStringLiteral("IDS_SPEED"));
        view->changeLanguage();
        const int frenchFound = view->paintList().find(french).size();
        AppSettings::saveLanguageId(0);
        view->changeLanguage();
        QVERIFY(french != english);
        QCOMPARE(frenchFound, 1);
        QCOMPARE(view->paintList().find(english).size(), 1);
    }

    void frenchNoDataText()
    {
        // Set before construction, so the view picks up the language without calling
        // changeLanguage.
        AppSettings::saveLanguageId(7);
        auto view = makeView(false);
        view->EnableMap(-1);
        const QString french = pmLoadString(QStringLiteral("IDS_ERR_NO_GPS_DATA"));
        const int found = view->paintList().find(french).size();
        AppSettings::saveLanguageId(0);
        QVERIFY(french != pmLoadString(QStringLiteral("IDS_ERR_NO_GPS_DATA")));
        QCOMPARE(found, 1);
    }

    // One row per skin.
    void renderPngs_data() { addSkinRows("skin"); }

    // Pictures for a person to look at (not compared).
    void renderPngs()
    {
        QFETCH(int, skin);
        const CurrentSkin current(skin);
        const QString dir = madeFolder(QStringLiteral(VELOMO_PNG_DIR));
        // Writes name_skinN.png with N = skin + 1. barOnly grabs just the bottom 20 rows, which is
        // the info bar.
        const auto save = [&](MapView &view, const QString &name, bool barOnly = false) {
            const QRect area = barOnly ? QRect(0, view.height() - 20, view.width(), 20) : view.rect();
            QVERIFY(view.grab(area).save(QStringLiteral("%1/%2_skin%3.png").arg(dir, name).arg(skin + 1)));
        };
        pmSetSettingInt(QStringLiteral("SpeedUnit"), 0);
        {
            auto view = makeView(false);
            view->SetPosition(-33.8688f, 151.2093f, 87.4f, 35.2f, 135);
            save(*view, QStringLiteral("dashboard"));
            view->EnableMap(-1);
            save(*view, QStringLiteral("no_gps"));
        }
        {
            auto view = makeMapModeView();
            view->SetPosition(48.85837f, 2.294481f, 104.6f, 35.2f, 290);
            save(*view, QStringLiteral("info_bar"), true);
            view->EnableMap(0);
            save(*view, QStringLiteral("map_disable"));
        }
    }

    // ---- The controller's side -------------------------------------------------

    void mapGoTo_data()
    {
        QTest::addColumn<double>("time");
        QTest::addColumn<QList<float>>("position"); // lat, lon, speed, altitude, direction
        QTest::addColumn<QList<int>>("sensor");
        // Sample 1 gives its position with altitude and direction swapped into the view's order.
        // Its sensor values 0.1234 and -0.0126 are scaled by 1000 and rounded to 123 and -13.
        QTest::newRow("sample 1") << 1.9 << QList<float> { 48.5f, 2.25f, 30, 120, 90 } << QList<int> { 123, -13, 0 };
        // A (0, 0) sample reports speed 0 and direction -1. The altitude 65535 passes through, and
        // a sensor value of 1.0 becomes 1000.
        QTest::newRow("no position, no altitude")
            << 2.0 << QList<float> { 0, 0, 0, 65535, -1 } << QList<int> { 0, 0, 1000 };
        QTest::newRow("no position, altitude") << 3.5 << QList<float> { 0, 0, 0, 0, -1 } << QList<int> { 0, 0, 0 };
        QTest::newRow("past the end") << 4.0 << QList<float> { 0, 0, 0, 0, -1 } << QList<int> { 0, 0, 0 };
    }

    void mapGoTo()
    {
        QFETCH(double, time);
        QFETCH(QList<float>, position);
        QFETCH(QList<int>, sensor);
        GpsList list;
        // Fields are latitude, longitude, speed, direction, altitude and three sensor values,
        // which is why 90 and 120 trade places in the expected position.
        fillList(list,
                 {
                     { 48, 2 },
                     { 48.5f, 2.25f, 30, 90, 120, 0.1234f, -0.0126f, 0 },
                     { 0, 0, -1, 45, 65535, 0, 0, 1.0f },
                     { 0, 0, 12, 45, 80 },
                 });
        auto view = makeMapModeView();
        GSensorView gsensor(QRect(0, 0, PanelSizes::kGSensorWidth, PanelSizes::kGSensorHeight));
        // The controller reads the row's time from the first callback. The second callback returns
        // a fixed 10.7.
        MapController controller(
            view.get(), &gsensor, [time] { return time; }, [] { return 10.7; });
        controller.setGpsList(&list);
        QImage graph(238, 63, QImage::Format_ARGB32_Premultiplied);
        graph.fill(Qt::transparent);
        gsensor.setGensorGraphic(graph, 1, 2.0f);
        controller.mapGoTo();
        const MapPosition p = view->lastPosition();
        QCOMPARE((QList<float> { p.latitude, p.longitude, p.speed, p.altitude, p.direction }), position);
        QCOMPARE((QList<int> { controller.sensorX(), controller.sensorY(), controller.sensorZ() }), sensor);
        // In every row, even past the end, exactly one centre call goes to the page, built with
        // the same MapScript formatting.
        QCOMPARE(m_rec->calls, QStringList { MapScript::mapSetCenter(position[0], position[1]) });
        QCOMPARE(gsensor.indicatorPos(), 61);
    }

    void onMapViewReady()
    {
        GpsList list;
        // The points are 0.001° apart, about 111 m, which falls in zoom 15 between the 80 m and
        // 300 m rows of drawPath.
        fillList(list, { { 48, 2 }, { 48.001f, 2 } });
        auto view = makeMapModeView();
        GSensorView gsensor(QRect(0, 0, PanelSizes::kGSensorWidth, PanelSizes::kGSensorHeight));
        MapController controller(
            view.get(), &gsensor, [] { return 1.0; }, [] { return 0.0; });
        controller.setGpsList(&list);
        controller.onMapViewReady();
        QVERIFY(logText().contains(QStringLiteral("AppDelegate - onMapViewReady()\n")));
        // Sends the whole track and its zoom first, then centres on the sample picked by time 1.0,
        // the second point. 48.001f prints as 48.000999.
        QCOMPARE(m_rec->calls,
                 (QStringList { "addPathPoint(48.000000, 2.000000)", "addPathPoint(48.000999, 2.000000)", "drawPath()",
                                "setZoom(15)", "mapSetCenter(48.000999, 2.000000)" }));

        m_rec->calls.clear();
        // Without GPS data, the centre at (0, 0) comes first and is followed by a bare drawPath()
        // with no points.
        list.bGps = false;
        controller.onMapViewReady();
        QCOMPARE(m_rec->calls, (QStringList { "mapSetCenter(0.000000, 0.000000)", "drawPath()" }));

        m_rec->calls.clear();
        // Re-centring sends only the centre call, with no track.
        controller.onCenterMap();
        QCOMPARE(m_rec->calls, QStringList { "mapSetCenter(0.000000, 0.000000)" });
    }
};

VELOMO_MAP_TEST_MAIN(TestMapView)
#include "tst_mapview.moc"
