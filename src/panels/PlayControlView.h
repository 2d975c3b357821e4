#pragma once
// The play control bar below the video: previous, next, play/pause, speed,
// mute, volume slider and full screen on the left; on the right the time
// slider between the elapsed time and the recording's duration. Every user
// action becomes a notification for the controller:
// PlayBarButtonClickedNotification with a button identifier, or
// DoSliderChangedNotification with the slider type.
//
// Geometry is computed with y upwards from the bar's lower edge and turned
// into Qt coordinates by pmFlipRect only.

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

class BitmapButton;
class MultiButtons;
class Slider;
struct Notification;

class PlayControlView : public QWidget {
    Q_OBJECT
public:
    // `frame` is the bar's place in its parent (y-down, as Qt's).
    explicit PlayControlView(const QRect &frame, QWidget *parent = nullptr);
    ~PlayControlView() override;

    // Lays the bar out for a new width; the height is not used.
    void relayoutContents(int width, int height);
    // Stores the elapsed seconds and the duration; with `redraw` only the
    // text that changed is redrawn, otherwise the new values show at the
    // next full redraw.
    void SetPlayTime(int playSeconds, int remainSeconds, bool redraw);
    void changeLanguage();
    void loadSkinBitmap();

    // "MM:SS" of a time text: minutes modulo 60 (hours are not shown), and
    // 00:00 for zero or a negative time.
    static QString formatTime(int seconds);

    // Enables or disables previous, next, play, speed and the time slider;
    // enabling also enables the full-screen button.
    void enableMediaButtons(bool enable);
    // The play button's face: pause while playing, play otherwise.
    void showPlayState(bool playing);
    // The play face with its tool tip.
    void resetPlayButton();
    // The full-screen button's face and tool tip for a screen mode.
    void showFullScreen(bool fullScreen);
    // The speed button's face (the controller maps it to a rate).
    int speedFace() const;

    // The time slider: whether it reacts, its range 0 .. `seconds`, its
    // value (redrawn), the event mark (-1: none, redrawn), its value and the
    // thumb's position.
    void enableTimeSlider(bool enable);
    void setTimeRange(int seconds);
    void setTimePosition(int seconds);
    void setEventMark(int seconds);
    int timePosition() const;
    int timeSliderPos() const;

    // The keyboard's ways into the bar: a press of the play or the
    // full-screen button, a step of the time or the volume slider.
    void pressPlayButton();
    void pressFullScreenButton();
    void stepTimeSlider(int delta);
    void stepVolumeSlider(int delta);

    BitmapButton *poPrevBtn() const { return m_prevBtn; }
    BitmapButton *poNextBtn() const { return m_nextBtn; }
    MultiButtons *poPlayBtn() const { return m_playBtn; }
    MultiButtons *poSpeedBtn() const { return m_speedBtn; }
    MultiButtons *poVolumeBtn() const { return m_volumeBtn; }
    MultiButtons *poFullScreenBtn() const { return m_fullScreenBtn; }
    Slider *poVolumeSlider() const { return m_volumeSlider; }
    Slider *poTimeSlider() const { return m_timeSlider; }

    int volume() const { return nVolume; }
    int playTime() const { return m_nPlayTime; }
    int remainTime() const { return m_nRemainTime; }
    // Where the two time texts are drawn, y-up.
    QRect playTimeRect() const { return rectPlayTime; }
    QRect remainTimeRect() const { return rectRemainTime; }
    QRect timeSliderRect() const { return rectTimeSlider; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setupButtons();
    void loadButtonImages();
    void setFixedFrames();
    void placeTimeControls(int timeSliderX);
    void applyFrames();
    void postButton(int identifier);
    void onPrevButtonPressed();
    void onNextButtonPressed();
    void onPlayButtonPressed();
    void onVolumeButtonPressed();
    void onSpeedButtonPressed();
    void onFullscreenButtonPressed();
    void sliderValueChanged(const Notification &notification);

    int nBackgroundWidth = 0;
    int nBackgroundHeight = 0;
    QString backgroundImageName;
    QImage backgroundImage;
    BitmapButton *m_prevBtn = nullptr;
    BitmapButton *m_nextBtn = nullptr;
    MultiButtons *m_playBtn = nullptr;
    MultiButtons *m_speedBtn = nullptr;
    MultiButtons *m_volumeBtn = nullptr;
    MultiButtons *m_fullScreenBtn = nullptr;
    Slider *m_volumeSlider = nullptr;
    Slider *m_timeSlider = nullptr;
    QRect rectPrev, rectNext, rectPlay, rectSpeed, rectVolume, rectFullScreen, rectVolumeSlider, rectTimeSlider;
    int nVolume = 0;
    QRect rectPlayTime, rectRemainTime;
    int m_nPlayTime = 0;
    int m_nRemainTime = 0;
};
