#pragma once
// Set-up shared by the tests that run the web map: headless and off the
// network, with the internet check answered by a local server when a test
// needs the map online.

#include "LocalHttpServer.h"

#include <memory>

// What the web map needs before the QApplication exists, headless and off
// the network (tiles and the internet check at a closed port).
void prepareHeadlessWebMap();

// A local server that answers the internet check, which now asks it; the
// check goes back to nowhere only when the next test sets it again.
std::unique_ptr<LocalHttpServer> serveInternetCheck();
