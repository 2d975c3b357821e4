#pragma once
// Waiting for a condition in tests and benchmarks that drive the media
// engine or the window.

#include <functional>

// Runs a real event loop until `done` holds or `timeoutMs` passed; returns
// `done()`. QTest::qWait and the QTRY_ macros only process events between
// short sleeps, which leaves GStreamer's bus messages waiting for a slow poll
// (a load then takes a second, not 50 ms).
bool waitUntil(const std::function<bool()> &done, int timeoutMs = 30000);
