#pragma once
// The media back end's first start, moved off the first recording.
//
// Qt Multimedia plays through GStreamer, whose first use in a process loads
// its plugin registry and the plugins a recording needs (the libav decoders
// alone take about a second), and then sets up its own player parts.
// pmStartMediaWarmUp(), called on the GUI thread once the application
// object exists, loads the plugins on a thread of its own and then opens a
// one-second clip from the resources on the GUI thread, without waiting for
// it: the window and the library are not delayed, and the first recording
// opens as quickly as later ones. Without GStreamer the background part does
// nothing; a recording opened before the warm-up is done simply waits for
// the part still under way.

// Starts the warm-up once per process; later calls do nothing.
void pmStartMediaWarmUp();
// Whether the warm-up has finished (or had nothing to do).
bool pmIsMediaWarmUpDone();
