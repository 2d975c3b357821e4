#pragma once
// The main window's arrangement as a pure function of the layout size, the
// screen mode, the camera flags and the panels' current frames.
//
// Frames are computed y-up (origin at the content area's lower-left corner)
// and converted to the widgets' y-down coordinates once, by widgetFrame().

#include <QRect>
#include <QSize>

#include <optional>

// m_nScreenMode values.
enum ScreenMode : int {
    kScreenNormal = 0,
    kScreenVideoFull = 1,
    kScreenMapFull = 2,
};

namespace MainLayoutSizes {
constexpr int kBottomStrip = 212; // map height, play bar's bottom edge
constexpr int kSecondVideoWidth = 291;
constexpr int kSecondVideoHeight = 184;
constexpr int kTitleBar = 22;         // layout height = content height + 22
constexpr int kTitleBarGiveBack = 20; // the formulas use H - 20
constexpr int kDefaultWidth = 977;    // layout size when none is known
constexpr int kDefaultHeight = 664;
} // namespace MainLayoutSizes

// Where a container that must not be seen is put (y-up, below the bottom).
inline constexpr QRect kParkingRect { 0, -10, 2, 2 };

struct MainLayoutInput {
    // The layout size W x H: the content's width and its height + 22 in the
    // normal mode, the screen's size in the full-screen modes.
    int width = 0;
    int height = 0;
    // Height of the content area the result is placed in (the height the
    // y-up frames are flipped in).
    int contentHeight = 0;
    int screenMode = kScreenNormal;
    bool dualCamera = false;  // isDualCameraMode
    bool switchVideo = false; // m_bSwitchVideo: rear video in the large area

    // The panels' current frames, y-up, in a content area `placedHeight`
    // high (the height they were last placed in). A missing panel reads as
    // an empty rectangle.
    int placedHeight = 0;
    QRect toolbar, playBar, calendar, fileList, gsensor, map;
};

struct MainLayoutFrames {
    int contentHeight = 0;
    // y-up frames in the content area.
    QRect toolbar, playBar, calendar, fileList, gsensor, map;
    QRect playerView, playerView2; // front and rear video containers
    // Normal mode only: whether the rear container is shown.
    std::optional<bool> showPlayerView2;

    // `yUp` in the widgets' y-down coordinates of the content area.
    QRect widgetFrame(const QRect &yUp) const;
};

// The frames of every area for the input's screen mode. Sizes that would
// come out negative (a layout size below the panels' own) are 0.
MainLayoutFrames relayout(const MainLayoutInput &in);

// The calendar's and the file list's frames (the widgets' own, y-down) when
// the calendar folds up to its strip (`fold`) and the list takes the freed
// height, or unfolds again over the list. The calendar's top edge and the
// list's bottom edge stay where they are.
struct CalendarFoldFrames {
    QRect calendar, fileList;
};
CalendarFoldFrames foldCalendar(QRect calendar, QRect fileList, bool fold);

// The layout size to use: `stored`, or 977 x 664 when either side is 0.
QSize effectiveLayoutSize(QSize stored);

// The layout size for a content area of `content`: its width and its
// height + 22 in the normal mode, the content size itself in full screen.
QSize layoutSizeForContent(QSize content, int screenMode);
