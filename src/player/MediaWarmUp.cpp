#include "player/MediaWarmUp.h"

#include "player/MediaEngine.h"

#include <QCoreApplication>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <dlfcn.h>
#include <thread>

namespace {

// The plugins a dash-camera recording goes through: type finding, the MP4,
// MOV and AVI readers, the parsers and decoders, conversion and the sound
// output. A plugin that is not installed is skipped.
constexpr const char *kPlugins[] = { "coreelements", "playback",          "typefindfunctions", "isomp4",
                                     "avi",          "videoparsersbad",   "audioparsers",      "libav",
                                     "app",          "videoconvertscale", "audioconvert",      "audioresample",
                                     "volume",       "autodetect",        "pulseaudio" };
// How often the GUI thread looks whether the background part is done.
constexpr int kPollMs = 50;

std::atomic<bool> g_loaded { false };
std::atomic<bool> g_done { false };

// The background part: GStreamer's registry and plugins. The library is the
// one Qt Multimedia's GStreamer back end uses (the same copy, whose start is
// guarded and done once per process); it stays loaded, as Qt holds it too.
void loadPlugins()
{
    if (void *gst = dlopen("libgstreamer-1.0.so.0", RTLD_NOW | RTLD_GLOBAL)) {
        using Init = void (*)(int *, char ***);
        using LoadPlugin = void *(*)(const char *);
        using Unref = void (*)(void *);
        const auto init = reinterpret_cast<Init>(dlsym(gst, "gst_init"));
        const auto load = reinterpret_cast<LoadPlugin>(dlsym(gst, "gst_plugin_load_by_name"));
        const auto unref = reinterpret_cast<Unref>(dlsym(gst, "gst_object_unref"));
        if (init && load && unref) {
            init(nullptr, nullptr);
            for (const char *name : kPlugins) {
                if (void *plugin = load(name))
                    unref(plugin);
            }
        }
    }
    g_loaded = true;
}

// The last part, on the GUI thread where every player lives: a clip of one
// second, black and silent, opened to its first picture, which starts Qt
// Multimedia and sets up what only opening a recording sets up.
void openWarmUpClip()
{
    QTemporaryFile *clip = QTemporaryFile::createNativeFile(QStringLiteral(":/player/warm-up.mp4"));
    if (!clip) {
        g_done = true;
        return;
    }
    auto *engine = new MediaEngine(qApp);
    clip->setParent(engine);
    const auto finish = [engine] {
        engine->cancel();
        engine->deleteLater();
        g_done = true;
    };
    QObject::connect(engine, &MediaEngine::frameChanged, engine, finish);
    QObject::connect(engine, &MediaEngine::failed, engine, finish);
    engine->open(QUrl::fromLocalFile(clip->fileName()));
    engine->play();
}

// Joined at exit, so that the process never ends inside a plugin load.
struct WarmUpThread {
    std::thread thread;
    ~WarmUpThread()
    {
        if (thread.joinable())
            thread.join();
    }
};

} // namespace

void pmStartMediaWarmUp()
{
    static WarmUpThread worker;
    if (worker.thread.joinable() || g_done)
        return;
    worker.thread = std::thread(loadPlugins);
    // The GUI thread waits for the background part without blocking: the
    // timer goes with the application.
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        if (!g_loaded)
            return;
        poll->deleteLater();
        poll->stop();
        openWarmUpClip();
    });
    poll->start(kPollMs);
}

bool pmIsMediaWarmUpDone()
{
    return g_done;
}
