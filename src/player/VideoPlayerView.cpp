/*
 * Plays one recording in a widget by driving a MediaEngine and painting its current frame.
 * loadURL() creates the engine and connects its signals. The picture stays hidden until the first
 * presentation-size change on a ready engine. After that, relayout() and resizeEvent() move the
 * letterboxed frame, and paintEvent() draws the latest frame into it. Every method checks the
 * shared `player` pointer first, because releasePlayer() sets it to null, disconnects the engine
 * and defers its deletion.
 */
#include "player/VideoPlayerView.h"

#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmLog.h"
#include "player/Letterbox.h"
#include "player/MediaEngine.h"

#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace {
// How often the playback time is reported while playing.
constexpr int kTimeReportMs = 500;
} // namespace

VideoPlayerView::VideoPlayerView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    initWithFrame(frame);
}

VideoPlayerView::~VideoPlayerView()
{
    releasePlayer();
}

void VideoPlayerView::initWithFrame(const QRect &frame)
{
    // paintEvent() fills the whole widget black itself, so Qt need not clear the background before
    // each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (frame.isValid())
        setGeometry(frame);
    m_fPlaySpeed = 1.0f;
    // The size is clamped at zero so that later size deltas in resizeEvent() start from a
    // non-negative base.
    m_knownSize = frame.size().expandedTo(QSize(0, 0));
    normalView.frame = QRectF(QPointF(0, 0), QSizeF(m_knownSize));
    normalView.hidden = true;
}

void VideoPlayerView::loadURL(const QUrl &url, bool endNotice)
{
    // Only one engine per view; releasePlayer() must run before another loadURL() takes effect.
    if (player)
        return;
    mEndNotice = endNotice;
    removeBoundaryTimeObserver();

    player = new MediaEngine(this);
    connect(player, &MediaEngine::presentationSizeChanged, this, &VideoPlayerView::onPresentationSizeChanged);
    // Frames that arrive before the picture is shown cause no repaint.
    connect(player, &MediaEngine::frameChanged, this, [this] {
        if (!normalView.hidden)
            update();
    });
    connect(player, &MediaEngine::durationChanged, this, &VideoPlayerView::durationChanged);
    connect(player, &MediaEngine::failed, this, &VideoPlayerView::onFailed);
    // The engine opens, seeks to 0 and plays at its own rate; the stored m_fPlaySpeed is applied
    // only once the picture is ready.
    player->open(url);
    player->seek(0);
    player->play();

    player->setPeriodicTimeInterval(kTimeReportMs);
    timeObserver = connect(player, &MediaEngine::periodicTime, this,
                           [this](double seconds) { mCurrentTime = std::round(seconds); });
    itemEndObserver = connect(player, &MediaEngine::itemDidPlayToEnd, this, &VideoPlayerView::onItemDidPlayToEnd);
}

void VideoPlayerView::onPresentationSizeChanged()
{
    // Ready once: the first time the picture size is known on a ready player.
    if (!player || sender() != player || !player->isReady() || PlayerLayer)
        return;
    const QSize size = player->presentationSize();
    pmWriteLog(QString::asprintf("VideoPlayerView - AVPlayerStatusReadyToPlay -  %.1f x %.1f", double(size.width()),
                                 double(size.height())));
    // A rate stored before readiness, e.g. 2.0 or 0, takes effect here.
    setRate(m_fPlaySpeed);
    PlayerLayer = QRectF(QPointF(0, 0), normalView.frame.size());
    normalView.hidden = false;
    update();
    // Posted as the last step, since the receiver may release or delete this view.
    NotificationCenter::defaultCenter().post(Notify::AVPlayerReadyToPlayNotification,
                                             QVariant::fromValue(static_cast<QObject *>(this)));
}

void VideoPlayerView::onItemDidPlayToEnd()
{
    if (!player)
        return;
    // Position and reported time return to 0 before the end notice goes out.
    player->seek(0);
    mCurrentTime = 0;
    if (mEndNotice)
        NotificationCenter::defaultCenter().post(Notify::VideoEndNotification);
}

void VideoPlayerView::onFailed(const QString &errorString)
{
    if (!player)
        return;
    // Read before releasePlayer(), which nulls `player`.
    const QUrl url = player->url();
    const QString path = url.isLocalFile() ? url.toLocalFile() : url.toString();
    pmWriteLog(QStringLiteral("VideoPlayerView::loadURL() - cannot play %1: %2").arg(path, errorString));
    // Released before the signal, so the receiver sees an empty view.
    releasePlayer();
    Q_EMIT loadFailed(path);
}

void VideoPlayerView::relayout(const QRectF &rect)
{
    const QSize picture = player ? player->presentationSize() : QSize();
    normalView.frame = pmLetterboxFrame(rect, picture);
    // The picture keeps its origin at the frame's corner and takes the frame's full size;
    // pictureFrame() adds the frame's offset.
    if (PlayerLayer)
        PlayerLayer = QRectF(QPointF(0, 0), normalView.frame.size());
    update();
}

void VideoPlayerView::onPlay()
{
    if (player)
        player->setRate(m_fPlaySpeed);
}

void VideoPlayerView::onPause()
{
    if (!player)
        return;
    player->setRate(0);
    // Replaces the rounded periodic value with the exact paused position.
    mCurrentTime = player->currentTime();
}

void VideoPlayerView::setRate(float rate)
{
    m_fPlaySpeed = rate;
    if (player)
        player->setRate(rate);
}

void VideoPlayerView::setVolume(double volume)
{
    if (player)
        player->setVolume(volume);
}

void VideoPlayerView::setMuted(bool muted)
{
    if (player)
        player->setMuted(muted);
}

void VideoPlayerView::seekToTime(double time)
{
    if (!player)
        return;
    player->seek(time);
    // The target is stored at once, so getCurrentTime() need not wait for the next periodic
    // report.
    mCurrentTime = time;
}

int VideoPlayerView::getState() const
{
    if (!player)
        return StateNoPlayer;
    return player->rate() != 0 ? StatePlaying : StatePaused;
}

double VideoPlayerView::getRate() const
{
    return player ? player->rate() : 0.0;
}

double VideoPlayerView::getVolume() const
{
    return player ? player->volume() : 0.0;
}

bool VideoPlayerView::isMuted() const
{
    return player && player->isMuted();
}

double VideoPlayerView::getitemTime() const
{
    return player ? player->currentTime() : 0.0;
}

double VideoPlayerView::getDuration() const
{
    return player ? player->duration() : 0.0;
}

QImage VideoPlayerView::currentFrameImage() const
{
    return player ? player->currentImage() : QImage();
}

double VideoPlayerView::currentFrameTime() const
{
    return player ? player->frameTime() : -1.0;
}

QRectF VideoPlayerView::pictureFrame() const
{
    if (normalView.hidden || !PlayerLayer)
        return QRectF();
    // For example, a frame at (40, 0) of size 560×315 gives (40, 0, 560, 315).
    return PlayerLayer->translated(normalView.frame.topLeft());
}

void VideoPlayerView::releasePlayer()
{
    if (!player)
        return;
    MediaEngine *engine = player;
    // Cleared first, so every guarded method, including a re-entrant call, returns early from here
    // on.
    player = nullptr;
    // Cancelling stops loading, seeks and every further notice. The engine
    // itself goes later, and not with this view: this may run inside one of
    // its own signals.
    engine->pause();
    disconnect(engine, nullptr, this, nullptr);
    engine->cancel();
    engine->setParent(nullptr);
    engine->deleteLater();
    PlayerLayer.reset();
    m_paintedImage = QImage();
    normalView.hidden = true;
    mCurrentTime = 0;
    update();
}

void VideoPlayerView::removeBoundaryTimeObserver()
{
    disconnect(timeObserver);
    disconnect(itemEndObserver);
    timeObserver = {};
    itemEndObserver = {};
}

void VideoPlayerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QRectF target = pictureFrame();
    if (!player || target.isEmpty() || !player->hasFrame())
        return;
    // Convert only the picture about to be shown, once.
    if (m_paintedImage.isNull() || m_paintedSerial != player->frameSerial()) {
        m_paintedImage = player->currentImage();
        m_paintedSerial = player->frameSerial();
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_paintedImage);
}

void VideoPlayerView::resizeEvent(QResizeEvent *event)
{
    // The picture area follows the view's size, keeping its origin, until
    // the next relayout() places it again.
    const QSizeF delta = QSizeF(event->size() - m_knownSize);
    m_knownSize = event->size();
    normalView.frame.setSize((normalView.frame.size() + delta).expandedTo(QSizeF(0, 0)));
    if (PlayerLayer)
        PlayerLayer->setSize((PlayerLayer->size() + delta).expandedTo(QSizeF(0, 0)));
    QWidget::resizeEvent(event);
}
