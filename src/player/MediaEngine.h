#pragma once
// One recording opened for playback: the file, its decoder, its sound output
// and its latest decoded picture, over Qt Multimedia (GStreamer backend).
//
// Everything runs on the GUI thread. The engine never reacts inside a call
// into Qt Multimedia: every notice of the player and the video sink is
// handled from the event loop, so a caller may open, play or cancel from
// inside any of the engine's own signals. After cancel() the engine emits
// nothing more.
//
// Times are seconds as reals; a rate of 0 means paused.

#include <QImage>
#include <QObject>
#include <QSize>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>

#include <QMediaPlayer>

class QAudioOutput;
class QVideoSink;

class MediaEngine : public QObject {
    Q_OBJECT
public:
    static constexpr int kOpenTimeoutMs = 10000;

    explicit MediaEngine(QObject *parent = nullptr);
    ~MediaEngine() override;

    // Starts opening the file; the engine is paused at time zero until
    // play() or setRate(). An engine opens one file in its life. A file
    // whose picture has not come within kOpenTimeoutMs counts as failed:
    // Qt Multimedia now and then loses the error of an unplayable file.
    void open(const QUrl &url);
    QUrl url() const { return m_url; }

    // The length of the recording; 0 until known (durationChanged).
    double duration() const { return m_duration; }
    // The recording is open and its picture size is known.
    bool isReady() const;
    // The picture's size in pixels; 0 x 0 until known.
    QSize presentationSize() const { return m_presentationSize; }

    // play() is setRate(1.0). A rate above 0 plays at that rate (and resumes),
    // 0 or below pauses and keeps the last rate given for the next play().
    void play();
    void pause();
    void setRate(double rate);
    // The effective rate: 0 while paused, at the end, before opening and
    // after a failure.
    double rate() const;

    void setVolume(double volume); // 0.0 .. 1.0
    void setMuted(bool muted);
    double volume() const;
    bool isMuted() const;

    // Moves the picture to `seconds`, also while paused (a new picture is
    // delivered there); nothing waits for the seek to finish.
    void seek(double seconds);
    // The time shown now, exact (not rounded).
    double currentTime() const;

    // periodicTime() is emitted every `milliseconds` while playing; 0 stops it.
    void setPeriodicTimeInterval(int milliseconds);

    // Stops loading and playback for good; no signal is emitted afterwards.
    void cancel();
    bool isCancelled() const { return m_cancelled; }

    // The latest decoded picture, at full resolution; null when there is none.
    // Converting a frame costs time: it happens only here, on request.
    bool hasFrame() const { return m_frame.isValid(); }
    QImage currentImage() const;
    // The recording's time of the latest decoded picture, in seconds (the
    // playback time when the picture carries none); -1 without a picture.
    double frameTime() const;
    // Counts the pictures delivered so far, so a painter can tell a new one.
    quint64 frameSerial() const { return m_frameSerial; }

Q_SIGNALS:
    void durationChanged(double seconds);
    void presentationSizeChanged(const QSize &size);
    void periodicTime(double seconds);
    // A new picture is available (frameSerial() moved on).
    void frameChanged();
    // The recording played to its end; the engine then rests, paused, at
    // time zero with the first picture shown.
    void itemDidPlayToEnd();
    // The file cannot be played; emitted once, the engine stays paused.
    void failed(const QString &errorString);

private:
    void onMediaStatus(QMediaPlayer::MediaStatus status);
    void onPlaybackState(QMediaPlayer::PlaybackState state);
    void onDuration(qint64 milliseconds);
    void onError(QMediaPlayer::Error error, const QString &errorString);
    void onFrame(const QVideoFrame &frame);
    void updatePresentationSize();
    void updatePeriodicTimer();

    QMediaPlayer *m_player;
    QAudioOutput *m_audio;
    QVideoSink *m_sink;
    QTimer m_periodicTimer;
    QTimer m_openWatchdog;
    QUrl m_url;
    QVideoFrame m_frame;
    quint64 m_frameSerial = 0;
    QSize m_presentationSize;
    double m_duration = 0;
    int m_periodicInterval = 0;
    bool m_failed = false;
    bool m_cancelled = false;
};
