#pragma once
// The waiting window: a small transparent window with a white spinning
// indicator, centred on the screen above the application's other windows,
// shown while the program does a long piece of work. At most one exists.
//
// All functions here run on the GUI thread only.

#include <QPoint>
#include <QSize>
#include <functional>

// Shows the waiting window if none is shown. Logs "pmStartWait()" on every
// call.
void pmStartWait();

// Closes the waiting window if one is shown. Logs "pmEndWait()" on every
// call.
void pmEndWait();

class WaitingWindowController;

// True while a waiting window is shown.
bool pmIsWaitShown();

// The controller of the waiting window shown, or null.
WaitingWindowController *pmCurrentWaitingWindow();

// Runs `work` on a worker thread under the waiting window: pmStartWait(),
// then, until `work` returns, the GUI thread does nothing but repaint the
// indicator (no user input, timer, posted event, socket or file-system
// notifier is handled meanwhile; they are all handled afterwards, in
// order), then pmEndWait().
//
// `work` may read and write files, write the log and use the settings
// store. It must not touch widgets or any other object living on the GUI
// thread, and must not wait for the GUI thread.
void pmRunWithWait(const std::function<void()> &work);

// Top-left corner that centres a window of `window` size on a screen of
// `screen` size (origin at the screen's corner).
QPoint pmCenteredOrigin(QSize screen, QSize window);
