#pragma once
// The controller's two video players: the front view in the large area
// (_playerView) and, with a two-lens camera, the rear view in the small one
// (_playerView2). A new view is made for every recording loaded; a released
// view is emptied at once and deleted later, so that a view may be released
// from inside one of its own notices.
//
// Transport (play, pause, seek, rate) goes to the front view and, when two
// videos are shown, to the rear one too; volume and mute only ever reach the
// front view: the rear view is muted and never reports its end.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QWidget;
#include "player/VideoPlayerView.h"

class PlayerPair : public QObject {
    Q_OBJECT
public:
    PlayerPair(QWidget *frontArea, QWidget *rearArea, QObject *parent = nullptr);
    ~PlayerPair() override;

    VideoPlayerView *videoPlayView() const { return _videoPlayView; }
    VideoPlayerView *videoPlayView2() const { return _videoPlayView2; }
    QWidget *playerView() const { return _playerView; }
    QWidget *playerView2() const { return _playerView2; }

    // Releases the front (rear) view there may be, then makes a new one
    // filling its area, with `rate`, and starts loading `url`. The front view
    // reports its end; the rear view is muted and does not.
    VideoPlayerView *createFront(const QUrl &url, float rate);
    VideoPlayerView *createRear(const QUrl &url, float rate);
    // Pauses, empties and drops the view (deleted later); nothing without one.
    void releaseFront();
    void releaseRear();

    // Whether transport also reaches the rear view (two-camera mode on).
    void setDualMode(bool dual) { m_bDualMode = dual; }
    // Two-camera mode and a rear view exists.
    bool has2Videos() const { return m_bDualMode && _videoPlayView2; }

    // The front view's play state: 0 no player, 2 playing, 3 paused.
    int getState() const;
    // The front view's playback time (whole seconds while playing) and the
    // exact time of the picture shown; 0 without a front view.
    double getCurrentTime() const;
    double getitemTime() const;
    double getDuration() const;
    QImage getCurrentImage() const;
    // The rear picture, when it shows the front picture's moment (within
    // kPairFrameTolerance); null otherwise.
    QImage getCurrentImage2() const;
    static constexpr double kPairFrameTolerance = 0.15;

    // Transport, to both views when has2Videos().
    void onPlay(float rate);
    void onPause();
    void setRate(float rate);
    void seekToTime(double seconds);
    // The front view only.
    void setVolume(double volume);
    void setMuted(bool muted);

    // Whether `object` (a ready notice's object) is the current front or rear view.
    bool isFront(const QObject *object) const;
    bool isRear(const QObject *object) const;
    // Lays the view out in its area's bounds.
    void relayoutFront();
    void relayoutRear();

    // Puts the rear (true) or the front (false) area into the larger frame:
    // the two areas' frames are exchanged only when the area asked for is
    // the smaller one.
    void switchVideoWindow(bool flag);

Q_SIGNALS:
    // The front (rear) view could not open its file.
    void frontFailed(const QString &path);
    void rearFailed(const QString &path);

private:
    VideoPlayerView *create(QWidget *area, const QUrl &url, float rate, bool front);
    static void release(QPointer<VideoPlayerView> &view);
    static void relayoutIn(VideoPlayerView *view, QWidget *area);

    QPointer<QWidget> _playerView;
    QPointer<QWidget> _playerView2;
    QPointer<VideoPlayerView> _videoPlayView;
    QPointer<VideoPlayerView> _videoPlayView2;
    bool m_bDualMode = false;
};
