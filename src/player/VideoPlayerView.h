#pragma once
// Shows and plays one recording: the picture centred on black, scaled down to
// fit without distortion, a coarse current time for the time display, and two
// notices: "ready to play" (AVPlayerReadyToPlayNotification, the view as
// object) and "played to the end" (VideoEndNotification, only when asked for).
//
// The controller makes a new view for every recording it loads and releases
// it when it unloads. After posting a notice, or emitting loadFailed(), the
// view touches nothing of itself, so the receiver may release or delete it.

#include <QImage>
#include <QMetaObject>
#include <QRectF>
#include <QUrl>
#include <QWidget>

#include <optional>

class MediaEngine;

class VideoPlayerView : public QWidget {
    Q_OBJECT
public:
    // Play states returned by getState().
    enum PlayState { StateNoPlayer = 0, StatePlaying = 2, StatePaused = 3 };

    explicit VideoPlayerView(const QRect &frame = QRect(), QWidget *parent = nullptr);
    ~VideoPlayerView() override;

    // Opens the file and starts playing it at the normal rate; the stored
    // rate takes over once the picture is ready. Ignored while a player exists.
    void loadURL(const QUrl &url, bool endNotice);
    // Places the picture in `rect` (this view's coordinates).
    void relayout(const QRectF &rect);

    void onPlay();
    void onPause();
    // Stores the rate for onPlay() and, with a player, applies it at once
    // (a rate above 0 resumes playback).
    void setRate(float rate);
    void setVolume(double volume); // 0.0 .. 1.0
    void setMuted(bool muted);
    // Moves playback to `time` seconds; getCurrentTime() reads it at once.
    void seekToTime(double time);

    int getState() const;
    // What the engine plays with now: its effective rate (0 while paused),
    // volume and mute; 0, 0 and false without a player.
    double getRate() const;
    double getVolume() const;
    bool isMuted() const;
    // The playback time in whole seconds while playing (the exact time after
    // a pause, the exact target after a seek); 0 at the end and without a
    // player.
    double getCurrentTime() const { return mCurrentTime; }
    // The exact time of the picture shown now; 0 without a player.
    double getitemTime() const;
    // The recording's length in seconds; 0 until known (durationChanged).
    // It is known when the ready notice is posted.
    double getDuration() const;
    // The picture shown now at its full resolution; null when there is none.
    QImage currentFrameImage() const;
    // The recording's time of that picture in seconds; -1 when there is none.
    double currentFrameTime() const;
    // The frame the picture is drawn in (this view's coordinates), or an
    // empty rectangle while no picture is shown.
    QRectF pictureFrame() const;

    // Stops and frees the player; the view is empty again.
    void releasePlayer();
    // Removes the periodic time report and the end-of-item registration.
    void removeBoundaryTimeObserver();

Q_SIGNALS:
    void durationChanged(double seconds);
    // The file cannot be played (corrupt, truncated, no decoder). The error
    // is logged, the player released; no ready notice follows.
    void loadFailed(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initWithFrame(const QRect &frame);
    void onPresentationSizeChanged();
    void onItemDidPlayToEnd();
    void onFailed(const QString &errorString);

    // The child area that holds the picture: hidden until ready and after
    // release; its frame follows the view's size and relayout().
    struct NormalView {
        QRectF frame;
        bool hidden = true;
    };

    MediaEngine *player = nullptr;
    NormalView normalView;
    // The picture's frame inside normalView; none until the player is ready.
    std::optional<QRectF> PlayerLayer;
    float m_fPlaySpeed = 1.0f;
    double mCurrentTime = 0;
    bool mEndNotice = false;
    QMetaObject::Connection timeObserver;
    QMetaObject::Connection itemEndObserver;

    // The size the picture area last followed (resizeEvent).
    QSize m_knownSize;

    // The last picture converted for painting, and which one it was.
    QImage m_paintedImage;
    quint64 m_paintedSerial = 0;
};
