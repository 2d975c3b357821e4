#include "player/MediaEngine.h"

#include <QAudioOutput>
#include <QVideoSink>

#include <algorithm>
#include <cmath>

MediaEngine::MediaEngine(QObject *parent)
    : QObject(parent)
    , m_player(new QMediaPlayer(this))
    , m_audio(new QAudioOutput(this))
    , m_sink(new QVideoSink(this))
{
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(m_sink);

    // Queued: the engine's reactions (and whatever its users do in them, up
    // to cancelling it) never run inside Qt Multimedia's own calls.
    constexpr auto queued = Qt::QueuedConnection;
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &MediaEngine::onMediaStatus, queued);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &MediaEngine::onPlaybackState, queued);
    connect(m_player, &QMediaPlayer::durationChanged, this, &MediaEngine::onDuration, queued);
    connect(m_player, &QMediaPlayer::errorOccurred, this, &MediaEngine::onError, queued);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &MediaEngine::onFrame, queued);

    connect(&m_periodicTimer, &QTimer::timeout, this, [this] { Q_EMIT periodicTime(currentTime()); });
    m_openWatchdog.setSingleShot(true);
    m_openWatchdog.setInterval(kOpenTimeoutMs);
    connect(&m_openWatchdog, &QTimer::timeout, this, [this] {
        // Behind whatever the player already posted (a busy GUI thread may
        // hold a late picture in its queue).
        QMetaObject::invokeMethod(
            this,
            [this] {
            if (m_presentationSize.isEmpty() && !isReady())
                onError(QMediaPlayer::ResourceError,
                        QStringLiteral("no picture within %1 s").arg(kOpenTimeoutMs / 1000));
            },
            Qt::QueuedConnection);
    });
}

MediaEngine::~MediaEngine()
{
    cancel();
}

void MediaEngine::open(const QUrl &url)
{
    if (m_cancelled || !m_url.isEmpty())
        return;
    m_url = url;
    m_openWatchdog.start();
    m_player->setSource(url);
}

bool MediaEngine::isReady() const
{
    if (m_failed || m_cancelled)
        return false;
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::EndOfMedia:
        return true;
    default:
        return false;
    }
}

void MediaEngine::play()
{
    setRate(1.0);
}

void MediaEngine::pause()
{
    if (m_cancelled || m_failed)
        return;
    m_player->pause();
}

void MediaEngine::setRate(double rate)
{
    if (m_cancelled || m_failed)
        return;
    if (!(rate > 0)) {
        m_player->pause();
        return;
    }
    if (m_player->playbackRate() != rate)
        m_player->setPlaybackRate(rate);
    if (m_player->playbackState() != QMediaPlayer::PlayingState)
        m_player->play();
}

double MediaEngine::rate() const
{
    // Qt keeps the rate while paused or stopped; callers read "paused" as 0.
    if (m_cancelled || m_failed || m_player->playbackState() != QMediaPlayer::PlayingState)
        return 0;
    return m_player->playbackRate();
}

void MediaEngine::setVolume(double volume)
{
    m_audio->setVolume(float(std::clamp(volume, 0.0, 1.0)));
}

double MediaEngine::volume() const
{
    return m_audio->volume();
}

bool MediaEngine::isMuted() const
{
    return m_audio->isMuted();
}

void MediaEngine::setMuted(bool muted)
{
    m_audio->setMuted(muted);
}

void MediaEngine::seek(double seconds)
{
    if (m_cancelled || m_failed || !std::isfinite(seconds))
        return;
    m_player->setPosition(qint64(std::llround(seconds * 1000.0)));
}

double MediaEngine::currentTime() const
{
    return double(m_player->position()) / 1000.0;
}

double MediaEngine::frameTime() const
{
    if (!m_frame.isValid())
        return -1;
    const qint64 start = m_frame.startTime();
    return start >= 0 ? double(start) / 1e6 : currentTime();
}

void MediaEngine::setPeriodicTimeInterval(int milliseconds)
{
    m_periodicInterval = std::max(0, milliseconds);
    updatePeriodicTimer();
}

void MediaEngine::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    m_periodicTimer.stop();
    m_openWatchdog.stop();
    disconnect(m_player, nullptr, this, nullptr);
    disconnect(m_sink, nullptr, this, nullptr);
    m_player->pause();
    m_frame = QVideoFrame();
}

QImage MediaEngine::currentImage() const
{
    if (!m_frame.isValid())
        return QImage();
    return m_frame.toImage();
}

void MediaEngine::onMediaStatus(QMediaPlayer::MediaStatus status)
{
    if (m_cancelled)
        return;
    switch (status) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
        updatePresentationSize();
        break;
    case QMediaPlayer::EndOfMedia:
        // Qt stops at the end; rest paused on the first picture instead.
        m_player->setPosition(0);
        m_player->pause();
        Q_EMIT itemDidPlayToEnd();
        break;
    case QMediaPlayer::InvalidMedia:
        onError(QMediaPlayer::FormatError, m_player->errorString());
        break;
    default:
        break;
    }
}

void MediaEngine::onPlaybackState(QMediaPlayer::PlaybackState)
{
    if (!m_cancelled)
        updatePeriodicTimer();
}

void MediaEngine::onDuration(qint64 milliseconds)
{
    if (m_cancelled)
        return;
    const double seconds = double(std::max<qint64>(0, milliseconds)) / 1000.0;
    if (seconds == m_duration)
        return;
    m_duration = seconds;
    Q_EMIT durationChanged(m_duration);
}

void MediaEngine::onError(QMediaPlayer::Error, const QString &errorString)
{
    // The pipeline reports one fault several times; report it once.
    if (m_cancelled || m_failed)
        return;
    m_failed = true;
    m_periodicTimer.stop();
    m_openWatchdog.stop();
    m_player->stop();
    Q_EMIT failed(errorString.isEmpty() ? QStringLiteral("unknown error") : errorString);
}

void MediaEngine::onFrame(const QVideoFrame &frame)
{
    // The sink also hands over an empty frame when the pipeline goes down:
    // keep showing the last real picture.
    if (m_cancelled || !frame.isValid())
        return;
    m_frame = frame;
    ++m_frameSerial;
    updatePresentationSize();
    Q_EMIT frameChanged();
}

void MediaEngine::updatePresentationSize()
{
    // The first picture may come before the file's length is known; the size
    // is announced once both are, so a listener finds the duration in place.
    if (!m_frame.isValid() || !isReady())
        return;
    // While Qt is still taking the pipeline to playing, a pause and play
    // given from a listener would be lost (playback stays at the start):
    // announce once playback is under way.
    if (m_player->mediaStatus() == QMediaPlayer::LoadedMedia && m_player->playbackState() == QMediaPlayer::PlayingState)
        return;
    onDuration(m_player->duration());
    const QSize size = m_frame.size();
    if (size == m_presentationSize)
        return;
    m_presentationSize = size;
    m_openWatchdog.stop();
    Q_EMIT presentationSizeChanged(size);
}

void MediaEngine::updatePeriodicTimer()
{
    const bool run =
        m_periodicInterval > 0 && !m_cancelled && !m_failed && m_player->playbackState() == QMediaPlayer::PlayingState;
    if (!run) {
        m_periodicTimer.stop();
        return;
    }
    if (!m_periodicTimer.isActive() || m_periodicTimer.interval() != m_periodicInterval)
        m_periodicTimer.start(m_periodicInterval);
}
