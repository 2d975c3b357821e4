/*
 * Keeps the front and rear player views, one for each display area, each held through a QPointer.
 * A view is deleted elsewhere clears its slot. Creating a view first tears down the one it
 * replaces. Transport calls fan out to both views in dual mode. switchVideoWindow trades the two
 * areas' frames and lays both views out again.
 */
#include "player/PlayerPair.h"

#include "player/VideoPlayerView.h"

#include <QWidget>

#include <cmath>

PlayerPair::PlayerPair(QWidget *frontArea, QWidget *rearArea, QObject *parent)
    : QObject(parent)
    , _playerView(frontArea)
    , _playerView2(rearArea)
{
}

PlayerPair::~PlayerPair()
{
    // A view already gone, for instance deleted together with its area, is null here and skipped.
    release(_videoPlayView);
    release(_videoPlayView2);
}

VideoPlayerView *PlayerPair::create(QWidget *area, const QUrl &url, float rate, bool front)
{
    // The view is a child of its area, so it goes away with it. A null area gives an empty frame
    // and no parent.
    auto *view = new VideoPlayerView(area ? area->rect() : QRect(), area);
    view->setRate(rate);
    // Each view's load failure is forwarded under the signal for its position, so listeners can
    // tell front from rear.
    if (front)
        connect(view, &VideoPlayerView::loadFailed, this, &PlayerPair::frontFailed);
    else
        connect(view, &VideoPlayerView::loadFailed, this, &PlayerPair::rearFailed);
    view->show();
    view->loadURL(url, front);
    // Only the front view's sound is heard.
    if (!front)
        view->setMuted(true);
    return view;
}

VideoPlayerView *PlayerPair::createFront(const QUrl &url, float rate)
{
    // The old view is disconnected first, so none of its late failure notices can arrive as if
    // they came from the new one.
    releaseFront();
    _videoPlayView = create(_playerView, url, rate, true);
    return _videoPlayView;
}

VideoPlayerView *PlayerPair::createRear(const QUrl &url, float rate)
{
    releaseRear();
    _videoPlayView2 = create(_playerView2, url, rate, false);
    return _videoPlayView2;
}

void PlayerPair::release(QPointer<VideoPlayerView> &view)
{
    VideoPlayerView *old = view;
    // The slot is emptied before the teardown. Any call that reaches release again during it then
    // finds no view and returns.
    view = nullptr;
    if (!old)
        return;
    old->onPause();
    old->releasePlayer();
    // Drops every connection of the old view, including the forwarding of loadFailed set up in
    // create.
    old->disconnect();
    old->hide();
    // Deferred deletion, because release may be running inside one of this view's own notices.
    old->deleteLater();
}

void PlayerPair::releaseFront()
{
    release(_videoPlayView);
}

void PlayerPair::releaseRear()
{
    release(_videoPlayView2);
}

int PlayerPair::getState() const
{
    return _videoPlayView ? _videoPlayView->getState() : VideoPlayerView::StateNoPlayer;
}

double PlayerPair::getCurrentTime() const
{
    return _videoPlayView ? _videoPlayView->getCurrentTime() : 0.0;
}

double PlayerPair::getitemTime() const
{
    return _videoPlayView ? _videoPlayView->getitemTime() : 0.0;
}

double PlayerPair::getDuration() const
{
    return _videoPlayView ? _videoPlayView->getDuration() : 0.0;
}

QImage PlayerPair::getCurrentImage() const
{
    return _videoPlayView ? _videoPlayView->currentFrameImage() : QImage();
}

QImage PlayerPair::getCurrentImage2() const
{
    if (!_videoPlayView2)
        return QImage();
    // The two cameras' pictures go together only when they show one moment.
    if (_videoPlayView
        && std::abs(_videoPlayView2->currentFrameTime() - _videoPlayView->currentFrameTime()) > kPairFrameTolerance)
        return QImage();
    return _videoPlayView2->currentFrameImage();
}

void PlayerPair::onPlay(float rate)
{
    setRate(rate);
}

void PlayerPair::onPause()
{
    if (_videoPlayView)
        _videoPlayView->onPause();
    // The rear view gets transport only in dual mode; otherwise it stays where it is.
    if (has2Videos())
        _videoPlayView2->onPause();
}

void PlayerPair::setRate(float rate)
{
    if (_videoPlayView)
        _videoPlayView->setRate(rate);
    if (has2Videos())
        _videoPlayView2->setRate(rate);
}

void PlayerPair::seekToTime(double seconds)
{
    if (_videoPlayView)
        _videoPlayView->seekToTime(seconds);
    if (has2Videos())
        _videoPlayView2->seekToTime(seconds);
}

void PlayerPair::setVolume(double volume)
{
    if (_videoPlayView)
        _videoPlayView->setVolume(volume);
}

void PlayerPair::setMuted(bool muted)
{
    if (_videoPlayView)
        _videoPlayView->setMuted(muted);
}

bool PlayerPair::isFront(const QObject *object) const
{
    // A null object never matches, even while the slot is empty.
    return object && object == _videoPlayView.data();
}

bool PlayerPair::isRear(const QObject *object) const
{
    return object && object == _videoPlayView2.data();
}

void PlayerPair::relayoutIn(VideoPlayerView *view, QWidget *area)
{
    if (!view || !area)
        return;
    // The view fills its area, and its own layout uses the area's local rectangle, whose origin is
    // (0, 0).
    view->setGeometry(area->rect());
    view->relayout(QRectF(area->rect()));
}

void PlayerPair::relayoutFront()
{
    relayoutIn(_videoPlayView, _playerView);
}

void PlayerPair::relayoutRear()
{
    relayoutIn(_videoPlayView2, _playerView2);
}

void PlayerPair::switchVideoWindow(bool flag)
{
    if (!_playerView || !_playerView2)
        return;
    const QRect front = _playerView->geometry();
    const QRect rear = _playerView2->geometry();
    // Example: front 640 wide, rear 320, flag true: 320 < 640, so the frames swap. A second call
    // with true sees the rear at 640 and does nothing.
    const bool exchange = flag ? rear.width() < front.width() : rear.width() > front.width();
    if (!exchange)
        return;
    _playerView->setGeometry(rear);
    _playerView2->setGeometry(front);
    // Both areas changed size, so both views are laid out again.
    relayoutFront();
    relayoutRear();
}
