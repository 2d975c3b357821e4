#pragma once
// Set-up shared by the benchmarks that run the web map: headless rendering,
// and map tiles at a closed local port so nothing reaches the network. Call
// before the QApplication exists.

#include "map/WebEngineSetup.h"

#include <QByteArray>
#include <QtGlobal>

inline void prepareHeadlessWebBench()
{
    pmPrepareWebEngine();
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VELOMO_MAP_TILE_URL", "http://127.0.0.1:9/{z}/{x}/{y}.png");
}
