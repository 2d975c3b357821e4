#include "LocalHttpServer.h"

#include "Utility/pmLog.h"
#include "map/MapUrls.h"
#include "map/pmInternet.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

using Reach = QNetworkInformation::Reachability;
Q_DECLARE_METATYPE(LocalHttpServer::Mode)

class TestInternet : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString logText() const
    {
        QFile f(m_dir.filePath(QStringLiteral("log.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    static void online()
    {
        pmSetReachabilitySource([] { return std::optional<Reach>(Reach::Online); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qunsetenv("VELOMO_MAP_TILE_URL");
    }

    void init()
    {
        pmRedirectLog(m_dir.filePath(QStringLiteral("log.txt")));
        pmClearLogFile();
        pmForgetInternetCheck();
        online();
    }

    void answers_data()
    {
        QTest::addColumn<LocalHttpServer::Mode>("mode");
        QTest::addColumn<bool>("expected");
        QTest::newRow("200") << LocalHttpServer::Mode::Ok << true;
        QTest::newRow("500") << LocalHttpServer::Mode::Error500 << false;
        QTest::newRow("silent") << LocalHttpServer::Mode::Silent << false;
        QTest::newRow("trickling header") << LocalHttpServer::Mode::Trickle << false;
        QTest::newRow("endless body") << LocalHttpServer::Mode::Endless << true;
    }

    void answers()
    {
        QFETCH(LocalHttpServer::Mode, mode);
        QFETCH(bool, expected);
        LocalHttpServer server(mode);
        qputenv("VELOMO_MAP_CHECK_URL", server.url().toUtf8());
        bool zeroTimerFired = false;
        QTimer::singleShot(0, this, [&] { zeroTimerFired = true; });
        // The caller waits without an event loop, and never for the server:
        // the silent server would never let it return, and the trickling one
        // completes its 200 answer only seconds after the limit, so a check
        // that waited for it would answer true (Qt's own transfer time-out
        // would wait for it).
        QCOMPARE(pmIsInternetConnected(), expected);
        QVERIFY(!zeroTimerFired);
        QCOMPARE(server.requestCount(), 1);
        QTRY_VERIFY(zeroTimerFired);
        const QString log = logText();
        QVERIFY(log.contains(QStringLiteral("pmIsInternetConnected() - check website - start !\n")));
        QVERIFY(log.contains(QStringLiteral("pmIsInternetConnected() - check website - end !\n")));
    }

    void refused()
    {
        qputenv("VELOMO_MAP_CHECK_URL",
                QStringLiteral("http://127.0.0.1:%1/").arg(LocalHttpServer::closedPort()).toUtf8());
        QVERIFY(!pmIsInternetConnected());
    }

    void reachability_data()
    {
        QTest::addColumn<int>("reach"); // -1: no backend
        QTest::addColumn<bool>("asksServer");
        QTest::newRow("disconnected") << int(Reach::Disconnected) << false;
        QTest::newRow("local") << int(Reach::Local) << false;
        QTest::newRow("site") << int(Reach::Site) << false;
        QTest::newRow("online") << int(Reach::Online) << true;
        QTest::newRow("unknown") << int(Reach::Unknown) << true;
        QTest::newRow("no backend") << -1 << true;
    }

    void reachability()
    {
        QFETCH(int, reach);
        QFETCH(bool, asksServer);
        LocalHttpServer server(LocalHttpServer::Mode::Ok);
        qputenv("VELOMO_MAP_CHECK_URL", server.url().toUtf8());
        pmSetReachabilitySource([reach]() -> std::optional<Reach> {
            if (reach < 0)
                return std::nullopt;
            return Reach(reach);
        });
        QCOMPARE(pmIsInternetConnected(), asksServer);
        QCOMPARE(server.requestCount(), asksServer ? 1 : 0);
        QCOMPARE(logText().contains(QStringLiteral("check website - start !")), asksServer);
    }

    void knownAnswerIsReused()
    {
        // Start-up checks, then the map panel's constructor asks again at once.
        LocalHttpServer server(LocalHttpServer::Mode::Ok);
        qputenv("VELOMO_MAP_CHECK_URL", server.url().toUtf8());
        QVERIFY(pmIsInternetConnected());
        QVERIFY(pmIsInternetConnected());
        QCOMPARE(server.requestCount(), 1);
        pmForgetInternetCheck();
        QVERIFY(pmIsInternetConnected());
        QCOMPARE(server.requestCount(), 2);
        // A monitor that sees the network go down is believed at once.
        pmSetReachabilitySource([] { return std::optional<Reach>(Reach::Disconnected); });
        QVERIFY(!pmIsInternetConnected());
    }

    void checkUrlFollowsTileServer()
    {
        qunsetenv("VELOMO_MAP_CHECK_URL");
        qputenv("VELOMO_MAP_TILE_URL", "http://127.0.0.1:8123/tiles/{z}/{x}/{y}.png");
        QCOMPARE(pmMapCheckUrl(), QUrl(QStringLiteral("http://127.0.0.1:8123/")));
        QCOMPARE(pmMapPageUrl().scheme(), QStringLiteral("qrc"));
        QCOMPARE(QUrlQuery(pmMapPageUrl()).queryItemValue(QStringLiteral("tiles"), QUrl::FullyDecoded),
                 QStringLiteral("http://127.0.0.1:8123/tiles/{z}/{x}/{y}.png"));
        qunsetenv("VELOMO_MAP_TILE_URL");
        QCOMPARE(pmMapCheckUrl(), QUrl(QStringLiteral("https://tile.openstreetmap.org/")));
    }
};

QTEST_GUILESS_MAIN(TestInternet)
#include "tst_internet.moc"
