// How far apart the front and rear videos of a pair drift while they play.
//
// The two players of a pair are kept together only by getting the same
// operations at the same moment; nothing corrects them afterwards. This
// loads a 70-second pair the way a double click does (front view, then rear
// view, muted, both at the chosen rate), lets it play 60 seconds of video at
// 1x and at 2x, and samples both engines' exact times every 50 ms once both
// pictures are ready. It prints, per rate, the largest front/rear difference
// and the difference at the first and the last sample (start skew against
// what built up while playing). Plain figures: there is no target.
#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "player/VideoPlayerView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

const QString kFront = QStringLiteral(VELOMO_BENCH_VIDEO_DIR "/pair70/FILE0001F.MP4");
const QString kRear = QStringLiteral(VELOMO_BENCH_VIDEO_DIR "/pair70/FILE0001R.MP4");
constexpr double kPlayedSeconds = 60;
constexpr int kSampleMs = 50;

struct Drift {
    double largestMs = 0;
    double firstMs = 0;
    double lastMs = 0;
    double playedSeconds = 0;
    int samples = 0;
    bool complete = false;
};

Drift measure(float rate)
{
    auto front = std::make_unique<VideoPlayerView>(QRect(0, 0, 960, 540));
    auto rear = std::make_unique<VideoPlayerView>(QRect(0, 0, 320, 180));
    front->show();
    rear->show();

    QObject observer;
    int ready = 0;
    NotificationCenter::defaultCenter().addObserver(&observer, Notify::AVPlayerReadyToPlayNotification,
                                                    [&](const Notification &n) {
        auto *view = qobject_cast<VideoPlayerView *>(n.object.value<QObject *>());
        if (view == front.get() || view == rear.get()) {
            view->relayout(view->rect());
            ++ready;
        }
    });

    front->setRate(rate);
    front->loadURL(QUrl::fromLocalFile(kFront), false);
    rear->setRate(rate);
    rear->loadURL(QUrl::fromLocalFile(kRear), false);
    rear->setMuted(true);

    Drift drift;
    QEventLoop loop;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (ready < 2)
            return;
        const double frontTime = front->getitemTime();
        const double rearTime = rear->getitemTime();
        const double ms = std::abs(frontTime - rearTime) * 1000.0;
        if (drift.samples++ == 0)
            drift.firstMs = ms;
        drift.lastMs = ms;
        drift.largestMs = std::max(drift.largestMs, ms);
        drift.playedSeconds = frontTime;
        if (frontTime >= kPlayedSeconds) {
            drift.complete = true;
            loop.quit();
        }
    });
    sampler.start(kSampleMs);
    QTimer::singleShot(int(1000 * (kPlayedSeconds / rate + 30)), &loop, &QEventLoop::quit);
    loop.exec();
    sampler.stop();

    front.reset();
    rear.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return drift;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    for (const float rate : { 1.0f, 2.0f }) {
        const Drift d = measure(rate);
        std::printf("pair drift at %gx: largest front/rear difference %.1f ms over %.1f s of video "
                    "(first sample %.1f ms, last %.1f ms, %d samples)%s\n",
                    double(rate), d.largestMs, d.playedSeconds, d.firstMs, d.lastMs, d.samples,
                    d.complete ? "" : " - did not reach 60 s");
        std::fflush(stdout);
    }
    return 0;
}
