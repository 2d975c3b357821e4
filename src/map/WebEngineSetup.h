#pragma once
// What Qt WebEngine needs before the QApplication exists; called by main and
// by the test programs that show the map page.

// Sets Qt::AA_ShareOpenGLContexts. Chromium's sandbox refuses to run as root:
// when the effective user is root and QTWEBENGINE_DISABLE_SANDBOX is unset,
// sets it to 1 and returns true (the caller logs it once the log is usable);
// other users keep the sandbox.
bool pmPrepareWebEngine();
