#pragma once
// Set-up shared by the benchmarks that run the web map: a home of their own
// (nothing they do reaches the user's settings or documents), headless
// rendering, map tiles at a closed local port so nothing reaches the
// network, and the map's internet check answered on the machine. Call before
// the QApplication exists.

#include "map/WebEngineSetup.h"
#include "map/pmInternet.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

// Online: the internet check reads the map page from the resources and the
// network counts as reachable. Offline: a quick check that finds nothing.
enum class BenchMap { Offline, Online };

inline void prepareHeadlessWebBench(const QTemporaryDir &home, BenchMap map)
{
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral(".local/share"))));
    pmPrepareWebEngine();
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VELOMO_MAP_TILE_URL", "http://127.0.0.1:9/{z}/{x}/{y}.png");
    if (map == BenchMap::Online) {
        qputenv("VELOMO_MAP_CHECK_URL", "qrc:/map/map.html");
        pmSetReachabilitySource([] { return std::optional(QNetworkInformation::Reachability::Online); });
    } else {
        qputenv("VELOMO_MAP_CHECK_URL", "http://127.0.0.1:9/");
    }
}
