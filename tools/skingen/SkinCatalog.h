#pragma once
// Every skin image and application image with its size in points (= pixels).
// The generator renders exactly these; the tests check the built resources
// against them. Sizes follow the geometry the panels and controls use:
//
//  - play bar buttons 40 x 44; toolbar buttons 45 x 30, settings 45 x 45;
//  - time track 260 x 44, volume track 70 x 44, one thumb 22 x 44 for both
//    (the time thumb then travels 0..238, the width of the G-sensor trace);
//    tracks and thumb have transparent margins, they are drawn at y 0 of the
//    44-high bar; the event mark "icon_m1.png" hangs from the bar's top;
//  - calendar background 291 x 240: header strip (top 0..30), week-label band
//    (top 31..43), six rows of 41 x 31 cells from top 44, 33 apart;
//    "calendar_pic_d.png", "icon_calendar_black.png" and
//    "icon_calendar_white.png" are all one cell (41 x 31) and are drawn at
//    the cell's origin; the recording mark is a dot of diameter 5 centred
//    horizontally, its centre 5 points above the cell's bottom edge;
//  - drop-down list rows 51 x 18 (eight make the list's 144), scroll column
//    16 wide (67 - 51) shared with the file list (291 - 275): arrows 16 x 16,
//    thumb 16 x 24, scroll-bar tile 16 x 18; combo field 67 x 27 with a
//    drop button 18 x 19;
//  - file list rows 275 x 46, play mark 22 x 22 (at x 2), category icons
//    32 x 24 (at x 28, the name starts at 65), header 291 x 31, category
//    buttons 20 x 20;
//  - dashboard "gps_panel_bg.png" 346 x 212 (the map panel's first width,
//    980 - 344 - 291 + 1), speed digits 60 x 85; map placeholders 346 x 212
//    with their picture in the top 120 points (the no-data text goes below);
//  - G-sensor backgrounds 344 x 212; axis arrows 22 x 22 (diagonal X and Y)
//    and 16 x 24 (Z), whose centre pixel is the axis colour;
//  - "GSensorGraphic.png" 238 x 63, the trace graph's grid.

#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace SkinCatalog {

enum class States {
    One,   // the name alone
    Four,  // name, _d, _f, _g
    Three, // name, _d, _f
    NS,    // stem_n, stem_s
};

struct Entry {
    const char *stem; // name without extension (and without state suffix)
    const char *ext;  // ".png" or ".bmp"
    int width;
    int height;
    States states;
};

// Skin images, present in every skin as "skin_0N_" + file name.
inline const std::vector<Entry> &skinEntries()
{
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> e = {
            // Play control bar
            { "playbar_background", ".png", 32, 44, States::One },
            { "button_previous", ".png", 40, 44, States::Four },
            { "button_next", ".png", 40, 44, States::Four },
            { "button_play", ".png", 40, 44, States::Four },
            { "button_pause", ".png", 40, 44, States::Four },
            { "button_playback1", ".png", 40, 44, States::Four },
            { "button_playback1.5", ".png", 40, 44, States::Four },
            { "button_playback2", ".png", 40, 44, States::Four },
            { "button_playback", ".png", 40, 44, States::Four },
            { "button_playback1-2", ".png", 40, 44, States::Four },
            { "icon_volume_on", ".png", 40, 44, States::Four },
            { "icon_volume_off", ".png", 40, 44, States::Four },
            { "button_full", ".png", 40, 44, States::Four },
            { "button_full1", ".png", 40, 44, States::Four },
            { "track_bar_bg", ".png", 260, 44, States::One },
            { "track_bar_full", ".png", 260, 44, States::One },
            { "volume_bg", ".png", 70, 44, States::One },
            { "volume_full", ".png", 70, 44, States::One },
            { "volume_button", ".png", 22, 44, States::One },
            { "icon_m1", ".png", 12, 12, States::One },
            // Toolbar
            { "toolbar_background", ".png", 32, 45, States::One },
            { "button_open", ".png", 45, 30, States::Four },
            { "button_print", ".png", 45, 30, States::Four },
            { "button_backup", ".png", 45, 30, States::Four },
            { "button_capture", ".png", 45, 30, States::Four },
            { "button_settings", ".png", 45, 45, States::Four },
            { "button_window_switch", ".png", 45, 30, States::Four },
            // Calendar
            { "calendar_background", ".png", 291, 240, States::One },
            { "calendar_pic_d", ".png", 41, 31, States::One },
            { "icon_calendar_black", ".png", 41, 31, States::One },
            { "icon_calendar_white", ".png", 41, 31, States::One },
            { "button_calendar_back", ".png", 30, 30, States::Four },
            { "button_calendar_next", ".png", 30, 30, States::Four },
            { "button_calendar", ".png", 85, 30, States::Four },
            // Combo box and drop-down list
            { "enter_calendar", ".png", 67, 27, States::One },
            { "button_enter", ".png", 18, 19, States::Four },
            { "calendar_list_bg_1", ".png", 51, 18, States::One },
            { "calendar_list_bg_2", ".png", 51, 18, States::One },
            { "calendar_list_d", ".png", 51, 18, States::One },
            { "scrollbar_background", ".png", 16, 18, States::One },
            { "button_bar_up", ".png", 16, 16, States::Four },
            { "button_bar_down", ".png", 16, 16, States::Four },
            { "slider", ".png", 16, 24, States::Four },
            // File list
            { "bg_calendar_title", ".png", 291, 31, States::One },
            { "list_bg_1", ".png", 275, 46, States::One },
            { "list_bg_2", ".png", 275, 46, States::One },
            { "list_d", ".png", 275, 46, States::One },
            { "icon_play", ".png", 22, 22, States::One },
            { "icon_event", ".png", 32, 24, States::One },
            { "icon_parking", ".png", 32, 24, States::One },
            { "ic_list_event", ".png", 20, 20, States::NS },
            { "ic_list_normal", ".png", 20, 20, States::NS },
            { "ic_list_parking", ".png", 20, 20, States::NS },
            { "ic_list_manual", ".png", 20, 20, States::NS },
            // Map panel and dashboard
            { "bg_map", ".png", 120, 20, States::One },
            { "bg_map_info", ".bmp", 60, 20, States::One },
            { "gps_panel_bg", ".png", 346, 212, States::One },
            { "map_disable", ".png", 346, 212, States::One },
            { "map_no_gps", ".png", 346, 212, States::One },
            { "button_full_map", ".png", 30, 20, States::Four },
            { "button_full1_map", ".png", 30, 20, States::Four },
            { "button_google_map", ".png", 30, 20, States::Three },
            { "km_map", ".png", 40, 20, States::Three },
            { "km_gps", ".png", 70, 25, States::Three },
            { "gps_link", ".png", 40, 40, States::Three },
            // G-sensor panel
            { "G-Sensor Screen_bg", ".png", 344, 212, States::One },
            { "G-Sensor Screen_default", ".png", 344, 212, States::One },
            { "G-Sensor Screen_default_d", ".png", 344, 212, States::One },
            { "G-Sensor Screen_disable", ".png", 344, 212, States::One },
            { "arrow_x1", ".png", 22, 22, States::One },
            { "arrow_x2", ".png", 22, 22, States::One },
            { "arrow_y1", ".png", 22, 22, States::One },
            { "arrow_y2", ".png", 22, 22, States::One },
            { "arrow_z1", ".png", 16, 24, States::One },
            { "arrow_z2", ".png", 16, 24, States::One },
            // Snapshot and print dialogs
            { "button_print_camera1", ".png", 76, 35, States::Three },
            { "button_print_camera2", ".png", 76, 35, States::Three },
            { "button_print_camera12", ".png", 76, 35, States::Three },
        };
        static const char *digits[] = { "ovl_speedno_0", "ovl_speedno_1", "ovl_speedno_2", "ovl_speedno_3",
                                        "ovl_speedno_4", "ovl_speedno_5", "ovl_speedno_6", "ovl_speedno_7",
                                        "ovl_speedno_8", "ovl_speedno_9" };
        for (const char *d : digits)
            e.push_back({ d, ".png", 60, 85, States::One });
        return e;
    }();
    return entries;
}

// The application's own images (":/images/"), the same in every skin.
inline const std::vector<Entry> &appEntries()
{
    static const std::vector<Entry> entries = {
        { "icon_logo", ".png", 128, 128, States::One },
        { "G-Sensor Screen_disable", ".png", 344, 212, States::One },
        { "GSensorGraphic", ".png", 238, 63, States::One },
    };
    return entries;
}

// File names of one entry, in the order normal, pressed, rollover, disabled
// (or _n, _s).
inline QStringList fileNames(const Entry &e)
{
    const QString stem = QString::fromUtf8(e.stem);
    const QString ext = QString::fromUtf8(e.ext);
    switch (e.states) {
    case States::One:
        return { stem + ext };
    case States::Four:
        return { stem + ext, stem + "_d" + ext, stem + "_f" + ext, stem + "_g" + ext };
    case States::Three:
        return { stem + ext, stem + "_d" + ext, stem + "_f" + ext };
    case States::NS:
        return { stem + "_n" + ext, stem + "_s" + ext };
    }
    return {};
}

constexpr int skinCount = 4;

// "skin_01_" .. "skin_04_" for skin ids 0..3.
inline QString skinPrefix(int skinId)
{
    return QStringLiteral("skin_%1_").arg(skinId + 1, 2, 10, QLatin1Char('0'));
}

} // namespace SkinCatalog
