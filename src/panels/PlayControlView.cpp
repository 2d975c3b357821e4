/*
 * Builds the play bar's controls, keeps their frames as y-up rects and turns each user action into
 * a notification. The constructor stores the frame's size, computes the fixed left-hand frames and
 * places the time controls at x 385. It then creates the buttons and sliders, which applyFrames
 * places through pmFlipRect; relayoutContents later moves only the time group, to width − 304.
 * Button clicks go out through postButton as PlayBarButtonClickedNotification. Slider moves arrive
 * as SliderChangedNotification and are forwarded as DoSliderChangedNotification once the slider is
 * matched to one of this bar's two. paintEvent tiles the background and draws the two time texts.
 */
#include "panels/PlayControlView.h"

#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmDraw.h"
#include "Utility/pmSettings.h"
#include "Utility/pmText.h"
#include "controls/BitmapButton.h"
#include "controls/MultiButtons.h"
#include "controls/Slider.h"
#include "panels/pmPanelDraw.h"

#include <QPainter>

#include <span>

namespace {

// Every left-hand button is 40 wide and the bar's full 44 high, so prev, next, play and speed sit
// side by side at x 0, 40, 80 and 120.
constexpr int kButtonWidth = 40;
constexpr int kBarHeight = 44;
constexpr int kTimeTextWidth = 44;
constexpr int kTimeSliderWidth = 260;
// 385 is 689 − 304: the slider's x in a bar 689 wide, which is the 980-point minimum window less
// the 291-point file list column. relayoutContents replaces it with width − 304 once the real
// width is known.
constexpr int kCreationTimeSliderX = 385;
constexpr int kTimeSliderFromRight = 304;

// One image set of a MultiButtons: its tool-tip identifier and image stem.
struct ButtonSet {
    const char *toolTip;
    const char *stem;
};

// Face order matters. onPlayButtonPressed reads face 0 as play, and showPlayState sets face 1
// while playing; likewise face 1 of kFullScreenSets is the full-screen face.
constexpr ButtonSet kPlaySets[] { { "IDS_PLAY", "button_play" }, { "IDS_PAUSE", "button_pause" } };
// Both volume faces share one tool-tip identifier; only the image tells sound on from muted.
constexpr ButtonSet kVolumeSets[] { { "IDS_SOUND_MUTE", "icon_volume_on" }, { "IDS_SOUND_MUTE", "icon_volume_off" } };
// Speeds 1, 1.5, 2, 0.25, 0.5.
constexpr ButtonSet kSpeedSets[] { { "IDS_PLAY_SPEED", "button_playback1" },
                                   { "IDS_PLAY_SPEED", "button_playback1.5" },
                                   { "IDS_PLAY_SPEED", "button_playback2" },
                                   { "IDS_PLAY_SPEED", "button_playback" },
                                   { "IDS_PLAY_SPEED", "button_playback1-2" } };
constexpr ButtonSet kFullScreenSets[] { { "IDS_FULL_SCREEN", "button_full" }, { "IDS_NORMAL_SCREEN", "button_full1" } };

// Gives the button its sets anew, for the current skin and language, keeping
// the set it shows and that set's tool tip.
void setImageSets(MultiButtons *button, std::span<const ButtonSet> sets)
{
    // Clearing first keeps the sets from piling up when loadSkinBitmap calls this again for a new
    // skin.
    button->clearBitmaps();
    for (const ButtonSet &set : sets)
        button->addStateImages(pmLoadString(QString::fromLatin1(set.toolTip)), QString::fromLatin1(set.stem));
    button->changeToolTips();
}

void setToolTips(MultiButtons *button, std::span<const ButtonSet> sets)
{
    // Slots past the button's own sets stay empty strings, and the bound on both sizes keeps the
    // loop inside `texts`. All five are passed: for the play button, two texts and three empty
    // ones.
    QString texts[MultiButtons::kMaxSets];
    for (size_t i = 0; i < sets.size() && i < std::size(texts); ++i)
        texts[i] = pmLoadString(QString::fromLatin1(sets[i].toolTip));
    button->changeToolTips(texts[0], texts[1], texts[2], texts[3], texts[4]);
}

} // namespace

PlayControlView::PlayControlView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
    , backgroundImageName(QStringLiteral("playbar_background.png"))
{
    // nBackgroundHeight must be stored before placeTimeControls and setupButtons, which place
    // rects against it.
    setGeometry(frame);
    nBackgroundWidth = frame.width();
    nBackgroundHeight = frame.height();
    backgroundImage = pmLoadSkinImage(backgroundImageName);
    setFixedFrames();
    placeTimeControls(kCreationTimeSliderX);
    // Both times start at zero, so the first paint shows 00:00 twice.
    m_nPlayTime = 0;
    m_nRemainTime = 0;
    setupButtons();
}

PlayControlView::~PlayControlView()
{
    // The observer added in setupButtons holds a lambda that captures `this`; removing it here
    // keeps slider notifications from reaching a destroyed bar.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void PlayControlView::setFixedFrames()
{
    rectPrev = QRect(0, 0, kButtonWidth, kBarHeight);
    rectNext = QRect(40, 0, kButtonWidth, kBarHeight);
    rectPlay = QRect(80, 0, kButtonWidth, kBarHeight);
    rectSpeed = QRect(120, 0, kButtonWidth, kBarHeight);
    // Speed ends at 160 and volume starts at 180; the volume slider ends at 290 and full screen
    // starts at 300. The two gaps are left empty.
    rectVolume = QRect(180, 0, kButtonWidth, kBarHeight);
    rectVolumeSlider = QRect(220, 0, 70, kBarHeight);
    rectFullScreen = QRect(300, 0, kButtonWidth, kBarHeight);
}

void PlayControlView::placeTimeControls(int timeSliderX)
{
    // Elapsed text (44), 1 point, time slider (260), 1 point, second text
    // (44), which ends 1 point beyond the bar's right edge.
    rectTimeSlider = QRect(timeSliderX, 0, kTimeSliderWidth, kBarHeight);
    // The time texts get y H − 44 while every button has y 0. With the bar 44 high both are 0, so
    // everything rests on the lower edge.
    const int textY = nBackgroundHeight - kBarHeight;
    // At the creation x 385: elapsed text 340..383, slider 385..644, duration text 646..689.
    rectRemainTime = QRect(timeSliderX + kTimeSliderWidth + 1, textY, kTimeTextWidth, kBarHeight);
    rectPlayTime = QRect(timeSliderX - 1 - kTimeTextWidth, textY, kTimeTextWidth, kBarHeight);
}

void PlayControlView::setupButtons()
{
    m_prevBtn = BitmapButton::windowButtonWithSize(rectPrev.width(), rectPrev.height(), this);
    m_nextBtn = BitmapButton::windowButtonWithSize(rectNext.width(), rectNext.height(), this);
    m_playBtn = MultiButtons::windowButtonWithSize(rectPlay.width(), rectPlay.height(), this);
    m_volumeBtn = MultiButtons::windowButtonWithSize(rectVolume.width(), rectVolume.height(), this);
    m_speedBtn = MultiButtons::windowButtonWithSize(rectSpeed.width(), rectSpeed.height(), this);
    m_fullScreenBtn = MultiButtons::windowButtonWithSize(rectFullScreen.width(), rectFullScreen.height(), this);
    // Images are loaded before the tips and connections. The MultiButtons take their tips from the
    // sets; the two plain buttons get theirs just below.
    loadButtonImages();
    m_prevBtn->setToolTip(pmLoadString(QStringLiteral("IDS_PRE_VIDEO")));
    m_nextBtn->setToolTip(pmLoadString(QStringLiteral("IDS_NEXT_VIDEO")));
    connect(m_prevBtn, &BitmapButton::clicked, this, &PlayControlView::onPrevButtonPressed);
    connect(m_nextBtn, &BitmapButton::clicked, this, &PlayControlView::onNextButtonPressed);
    connect(m_playBtn, &MultiButtons::clicked, this, &PlayControlView::onPlayButtonPressed);
    connect(m_volumeBtn, &MultiButtons::clicked, this, &PlayControlView::onVolumeButtonPressed);
    connect(m_speedBtn, &MultiButtons::clicked, this, &PlayControlView::onSpeedButtonPressed);
    connect(m_fullScreenBtn, &MultiButtons::clicked, this, &PlayControlView::onFullscreenButtonPressed);

    m_volumeSlider = new Slider(this);
    m_volumeSlider->setGeometry(pmFlipRect(rectVolumeSlider, nBackgroundHeight));
    m_volumeSlider->loadBitmaps(QStringLiteral("volume_full.png"), QStringLiteral("volume_bg.png"),
                                QStringLiteral("volume_button.png"));
    // Volume runs 0..10 and starts at the stored setting, which nVolume keeps.
    m_volumeSlider->setRange(0, 10);
    nVolume = pmGetVolumeSetting();
    m_volumeSlider->setCurrentValue(nVolume);

    m_timeSlider = new Slider(this);
    m_timeSlider->setGeometry(pmFlipRect(rectTimeSlider, nBackgroundHeight));
    m_timeSlider->loadBitmaps(QStringLiteral("track_bar_full.png"), QStringLiteral("track_bar_bg.png"),
                              QStringLiteral("volume_button.png"));
    // A placeholder range until setTimeRange gives the recording's length in seconds.
    m_timeSlider->setRange(0, 1000);
    m_timeSlider->setCurrentValue(0);

    // Both sliders get this bar's identity text. sliderValueChanged, by contrast, matches against
    // each slider's own identity text.
    const QString identity = pmIdentityText(this);
    m_volumeSlider->setRealParent(identity);
    m_timeSlider->setRealParent(identity);
    // Places every control from the constructor's rects, including the sliders once more.
    applyFrames();

    // The handler stays registered until the destructor's removeObserver, and it sees every slider
    // change posted, other panels' included.
    NotificationCenter::defaultCenter().addObserver(this, Notify::SliderChangedNotification,
                                                    [this](const Notification &notification) {
        sliderValueChanged(notification);
    });
}

void PlayControlView::loadButtonImages()
{
    m_prevBtn->setStateImages(QStringLiteral("button_previous"));
    m_nextBtn->setStateImages(QStringLiteral("button_next"));
    setImageSets(m_playBtn, kPlaySets);
    setImageSets(m_volumeBtn, kVolumeSets);
    setImageSets(m_speedBtn, kSpeedSets);
    setImageSets(m_fullScreenBtn, kFullScreenSets);
}

void PlayControlView::applyFrames()
{
    // h is the height stored at construction or at the last paint, not height(). pmFlipRect needs
    // it to turn each y-up rect into Qt's y-down frame.
    const int h = nBackgroundHeight;
    m_prevBtn->setGeometry(pmFlipRect(rectPrev, h));
    m_nextBtn->setGeometry(pmFlipRect(rectNext, h));
    m_playBtn->setGeometry(pmFlipRect(rectPlay, h));
    m_speedBtn->setGeometry(pmFlipRect(rectSpeed, h));
    m_volumeBtn->setGeometry(pmFlipRect(rectVolume, h));
    m_fullScreenBtn->setGeometry(pmFlipRect(rectFullScreen, h));
    m_volumeSlider->setGeometry(pmFlipRect(rectVolumeSlider, h));
    m_timeSlider->setGeometry(pmFlipRect(rectTimeSlider, h));
}

void PlayControlView::relayoutContents(int width, int)
{
    // Only the time group follows the width. Width 900 puts the slider at 596, the elapsed text at
    // 551 and the duration at 857; setFixedFrames then restores the left group as before.
    placeTimeControls(width - kTimeSliderFromRight);
    setFixedFrames();
    applyFrames();
    update();
}

void PlayControlView::SetPlayTime(int playSeconds, int remainSeconds, bool redraw)
{
    // Both comparisons come before the stores, since afterwards they would always be equal.
    const bool playChanged = playSeconds != m_nPlayTime;
    const bool remainChanged = remainSeconds != m_nRemainTime;
    m_nPlayTime = playSeconds;
    m_nRemainTime = remainSeconds;
    if (!redraw)
        return;
    if (playChanged)
        update(pmFlipRect(rectPlayTime, height()));
    if (remainChanged)
        update(pmFlipRect(rectRemainTime, height()));
}

void PlayControlView::enableMediaButtons(bool enable)
{
    m_playBtn->setEnabled(enable);
    m_prevBtn->setEnabled(enable);
    m_nextBtn->setEnabled(enable);
    m_speedBtn->setEnabled(enable);
    m_timeSlider->setEnabled(enable);
    // Volume and mute are never touched here. Disabling leaves the full-screen button in whatever
    // state it had.
    if (enable)
        m_fullScreenBtn->setEnabled(true);
}

void PlayControlView::showPlayState(bool playing)
{
    // Face 1 is the pause face of kPlaySets.
    m_playBtn->setButtonIndex(playing ? 1 : 0);
}

void PlayControlView::resetPlayButton()
{
    m_playBtn->resetButtonState();
}

void PlayControlView::showFullScreen(bool fullScreen)
{
    m_fullScreenBtn->setButtonIndex(fullScreen ? 1 : 0);
    // The face changes first so the tool tip matches it; face 1 carries IDS_NORMAL_SCREEN.
    m_fullScreenBtn->changeToolTips();
}

int PlayControlView::speedFace() const
{
    // Faces follow kSpeedSets: 0 → 1, 1 → 1.5, 2 → 2, 3 → 0.25, 4 → 0.5.
    return m_speedBtn->getCurButtonIndex();
}

void PlayControlView::enableTimeSlider(bool enable)
{
    m_timeSlider->setEnabled(enable);
}

void PlayControlView::setTimeRange(int seconds)
{
    m_timeSlider->setRange(0, seconds);
}

void PlayControlView::setTimePosition(int seconds)
{
    m_timeSlider->setCurrentValue(seconds);
    // Setting the value alone does not repaint, so the thumb is redrawn here.
    m_timeSlider->update();
}

void PlayControlView::setEventMark(int seconds)
{
    m_timeSlider->setEventMarkPos(seconds);
    m_timeSlider->update();
}

int PlayControlView::timePosition() const
{
    return m_timeSlider->getCurrentValue();
}

int PlayControlView::timeSliderPos() const
{
    return m_timeSlider->getCurrentPos();
}

void PlayControlView::pressPlayButton()
{
    m_playBtn->click();
}

void PlayControlView::pressFullScreenButton()
{
    m_fullScreenBtn->click();
}

void PlayControlView::stepTimeSlider(int delta)
{
    m_timeSlider->changeValueByKey(delta);
}

void PlayControlView::stepVolumeSlider(int delta)
{
    m_volumeSlider->changeValueByKey(delta);
}

QString PlayControlView::formatTime(int seconds)
{
    // Example: 3725 seconds gives (62 % 60) = 2 minutes and 5 seconds, so "02:05".
    if (seconds <= 0)
        return QStringLiteral("00:00");
    return QString::asprintf("%02d:%02d", (seconds / 60) % 60, seconds % 60);
}

void PlayControlView::changeLanguage()
{
    // Unlike setImageSets, only the tips change here; faces and images stay as they are.
    m_prevBtn->setToolTip(pmLoadString(QStringLiteral("IDS_PRE_VIDEO")));
    m_nextBtn->setToolTip(pmLoadString(QStringLiteral("IDS_NEXT_VIDEO")));
    setToolTips(m_playBtn, kPlaySets);
    setToolTips(m_volumeBtn, kVolumeSets);
    setToolTips(m_speedBtn, kSpeedSets);
    setToolTips(m_fullScreenBtn, kFullScreenSets);
}

void PlayControlView::loadSkinBitmap()
{
    backgroundImage = pmLoadSkinImage(backgroundImageName);
    loadButtonImages();
    m_volumeSlider->loadBitmaps(QStringLiteral("volume_full.png"), QStringLiteral("volume_bg.png"),
                                QStringLiteral("volume_button.png"));
    m_timeSlider->loadBitmaps(QStringLiteral("track_bar_full.png"), QStringLiteral("track_bar_bg.png"),
                              QStringLiteral("volume_button.png"));
    // Each button is refreshed through its SkinButton base, the type shared by BitmapButton and
    // MultiButtons here.
    for (SkinButton *button : { static_cast<SkinButton *>(m_prevBtn), static_cast<SkinButton *>(m_nextBtn),
                                static_cast<SkinButton *>(m_playBtn), static_cast<SkinButton *>(m_volumeBtn),
                                static_cast<SkinButton *>(m_speedBtn), static_cast<SkinButton *>(m_fullScreenBtn) })
        button->updateImage();
    m_volumeSlider->update();
    m_timeSlider->update();
    update();
}

void PlayControlView::postButton(int identifier)
{
    // The identifier travels as the notification's object.
    NotificationCenter::defaultCenter().post(Notify::PlayBarButtonClickedNotification, identifier);
}

void PlayControlView::onPrevButtonPressed()
{
    postButton(Notify::PlayBarPrev);
}

void PlayControlView::onNextButtonPressed()
{
    postButton(Notify::PlayBarNext);
}

void PlayControlView::onPlayButtonPressed()
{
    // The set shown before the click tells play from pause.
    const int shown = m_playBtn->getCurButtonIndex();
    // Flipping after the read makes the next click post the opposite action. Face 0 shown posts
    // PlayBarPlay and leaves face 1 showing.
    m_playBtn->changeButtonIndex();
    postButton(shown == 0 ? Notify::PlayBarPlay : Notify::PlayBarPause);
}

void PlayControlView::onVolumeButtonPressed()
{
    // The face flips first; the notification carries only PlayBarMute, not the new face.
    m_volumeBtn->changeButtonIndex();
    postButton(Notify::PlayBarMute);
}

void PlayControlView::onSpeedButtonPressed()
{
    // Advances to the next speed face; the new face is read back through speedFace().
    m_speedBtn->changeButtonIndex();
    postButton(Notify::PlayBarSpeed);
}

void PlayControlView::onFullscreenButtonPressed()
{
    m_fullScreenBtn->changeButtonIndex();
    postButton(Notify::PlayBarFullScreen);
}

void PlayControlView::sliderValueChanged(const Notification &notification)
{
    const QString slider = notification.userInfo.value(Notify::kSliderWindow).toString();
    QString type;
    // The notification's kSliderWindow is compared with each slider's identity text to tell volume
    // from time.
    if (slider == pmIdentityText(m_volumeSlider))
        type = Notify::kSliderTypeVolume;
    else if (slider == pmIdentityText(m_timeSlider))
        type = Notify::kSliderTypeTime;
    else
        return; // a slider of another panel
    // The slider's value is passed on unchanged as the object; only the type key is added.
    NotificationCenter::defaultCenter().post(Notify::DoSliderChangedNotification, notification.object.toInt(),
                                             { { Notify::kSliderType, type } });
}

void PlayControlView::paintEvent(QPaintEvent *)
{
    // The bar's size as it is now, before drawing.
    nBackgroundWidth = width();
    nBackgroundHeight = height();
    QPainter painter(this);
    pmTileBarBackground(painter, backgroundImage, nBackgroundWidth, nBackgroundHeight);

    const QFont font = pmFont(14);
    const int h = nBackgroundHeight;
    QRect play = rectPlayTime;
    // Copies are fitted, so the stored rects keep their place for the next paint and for
    // SetPlayTime's partial updates.
    pmFitTextLine(play, font, 1);
    pmDrawTextLine(painter, formatTime(m_nPlayTime), play, h, font, Qt::white, Qt::AlignHCenter);
    QRect remain = rectRemainTime;
    pmFitTextLine(remain, font, 1);
    pmDrawTextLine(painter, formatTime(m_nRemainTime), remain, h, font, Qt::white, Qt::AlignHCenter);
}
