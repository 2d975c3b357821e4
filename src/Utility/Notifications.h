/*
 * Each notification name is an inline QString made by the macro: a fixed prefix, a colon, then the
 * short name. Because the constants are inline, every translation unit shares one object per name.
 * The macro is undefined at the end, so it never reaches files that include this header.
 */
#pragma once
// Names, user-info keys and values of the application notifications.

#include <QString>

// #shortName turns the argument into text, so each constant's value ends in its own identifier,
// e.g. "...:VideoEndNotification".
#define VELOMO_NOTIFICATION(shortName)                                                                                 \
    inline const QString shortName = QStringLiteral("com.korvel.velomomanager:" #shortName)

namespace Notify {
VELOMO_NOTIFICATION(ListBoxChangedNotification);
VELOMO_NOTIFICATION(ComboBoxChangedNotification);
VELOMO_NOTIFICATION(SliderChangedNotification);
VELOMO_NOTIFICATION(FileListBoxChangedNotification);
VELOMO_NOTIFICATION(FileListBoxDoubleClickNotification);
VELOMO_NOTIFICATION(PlayBarButtonClickedNotification);
VELOMO_NOTIFICATION(DoSliderChangedNotification);
VELOMO_NOTIFICATION(FileListViewDoubleClickNotification);
VELOMO_NOTIFICATION(FileListViewCheckBoxNotification);
VELOMO_NOTIFICATION(CalendarSelChangedNotification);
VELOMO_NOTIFICATION(MapViewReadyNotification);
VELOMO_NOTIFICATION(AVPlayerReadyToPlayNotification);
VELOMO_NOTIFICATION(VideoEndNotification);
VELOMO_NOTIFICATION(VideoFileIsRemoved);
VELOMO_NOTIFICATION(UploadVideoChangedNotification);

// User-info keys.
inline const QString kParentWindow = QStringLiteral("PARENT_WINDOW");
inline const QString kComboWindow = QStringLiteral("COMBO_WINDOW");
inline const QString kSliderWindow = QStringLiteral("SLIDER_WINDOW");
inline const QString kCalendarWindow = QStringLiteral("CALENDAR_WINDOW");
inline const QString kSliderType = QStringLiteral("SLIDER_TYPE");
inline const QString kUploadType = QStringLiteral("UPLOAD_TYPE");

// Values of "SLIDER_TYPE".
inline const QString kSliderTypeVolume = QStringLiteral("volume");
inline const QString kSliderTypeTime = QStringLiteral("time");

// Values of "UPLOAD_TYPE".
enum UploadType { UploadCancelled = 0, UploadSelected = 2 };

// Play control bar button identifiers (object of PlayBarButtonClickedNotification).
enum PlayBarButton {
    // The values have gaps; a receiver gets the bare number as the notification's object, so
    // changing one changes what is posted.
    PlayBarPlay = 1,
    PlayBarPause = 2,
    PlayBarNext = 3,
    PlayBarPrev = 4,
    PlayBarMute = 7,
    PlayBarSpeed = 9,
    PlayBarFullScreen = 10,
};
} // namespace Notify

#undef VELOMO_NOTIFICATION
