#pragma once
// Creation sizes of the main window's panels, in points. The panels, the map
// panel, the main window, the skin generator (whose background images have
// these sizes) and the tests all take them from here.

namespace PanelSizes {
constexpr int kMinWindowWidth = 980;
constexpr int kMinWindowHeight = 660;

constexpr int kToolbarHeight = 45;
constexpr int kPlayBarHeight = 44;
constexpr int kBottomStrip = 212;   // map height, play bar bottom edge
constexpr int kFileListWidth = 291; // the right-hand column

constexpr int kCalendarWidth = 291; // "calendar_background.png"
constexpr int kCalendarHeight = 240;
// Collapsed, the calendar is 209 shorter and shows the background's header
// strip above this y (31 high, with the mode button) and nothing else.
constexpr int kCalendarCollapsedFrom = 209;

// 344: the time slider (x = bar width - 304, thumb 22 wide) and the
// G-sensor trace (x = 51 in the panel) then put the marker under the
// thumb's centre: (W - 291) - 304 + 11 = (W - 291 - 344) + 51.
constexpr int kGSensorWidth = 344; // the G-sensor panel's background
constexpr int kGSensorHeight = 212;

constexpr int kSecondVideoWidth = 291;
constexpr int kSecondVideoHeight = 184;

// The map panel fills the bottom strip left of the G-sensor panel, which it
// overlaps by one point: its size in the minimum window.
constexpr int kMapWidth = kMinWindowWidth - kGSensorWidth - kFileListWidth + 1;
constexpr int kMapHeight = kBottomStrip;
} // namespace PanelSizes
