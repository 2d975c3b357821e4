/*
 * Prepares the web map environment before the QApplication exists and can start a local server
 * that the internet check then asks.
 */
#include "WebMapFixture.h"

#include "map/WebEngineSetup.h"

#include <QtGlobal>

void prepareHeadlessWebMap()
{
    pmPrepareWebEngine();
    // A value the caller already set is kept.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage");
    qputenv("VELOMO_MAP_TILE_URL", "http://127.0.0.1:9/{z}/{x}/{y}.png");
    qputenv("VELOMO_MAP_CHECK_URL", "http://127.0.0.1:9/");
}

std::unique_ptr<LocalHttpServer> serveInternetCheck()
{
    auto site = std::make_unique<LocalHttpServer>(LocalHttpServer::Mode::Ok);
    // The server stays reachable only while the returned pointer lives.
    qputenv("VELOMO_MAP_CHECK_URL", site->url().toUtf8());
    return site;
}
