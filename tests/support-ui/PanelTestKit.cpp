/*
 * Helpers for the panel tests: the process time zone, a notification recorder and test skins of
 * solid-colour images. A skin is filled from kImages, whose stems stand for one image or four
 * state images, each coloured by panelImageColor from its full file name, so the two variants give
 * every image different pixels. pmUseTestTimeZone has to run before anything reads the local time.
 */
#include "PanelTestKit.h"

#include <QImage>

#include <ctime>

void pmUseTestTimeZone()
{
    // In a POSIX TZ value the sign is inverted, so "IST-5:30" means UTC+05:30; tzset makes the C
    // library read the new value.
    qputenv("TZ", "IST-5:30");
    ::tzset();
}

NotificationLog::NotificationLog(const QStringList &names)
{
    for (const QString &name : names)
        NotificationCenter::defaultCenter().addObserver(this, name, [this](const Notification &n) { posts.append(n); });
}

int NotificationLog::count(const QString &name) const
{
    // Counts by filtering the whole log through named(), so each call walks every recorded post.
    return int(named(name).size());
}

QList<Notification> NotificationLog::named(const QString &name) const
{
    QList<Notification> result;
    for (const Notification &n : posts)
        if (n.name == name)
            result.append(n);
    return result;
}

QColor panelImageColor(const QString &name, int variant)
{
    const QColor base = TestSkin::stateColor(name);
    // Variant 0 uses the state colour and any other variant its RGB inverse, e.g. (41, 43, 41)
    // becomes (214, 212, 214).
    return variant == 0 ? base : QColor(255 - base.red(), 255 - base.green(), 255 - base.blue());
}

namespace {

// One entry of the size table: a file stem and the width and height each of its images gets.
struct Image {
    const char *name;
    int width;
    int height;
    bool states; // name, _d, _f, _g
};

// The shipped sizes (see the skin generator's catalogue).
const Image kImages[] = {
    // Calendar and its combo boxes.
    { "calendar_background", 291, 240, false },
    { "calendar_pic_d", 41, 31, false },
    { "icon_calendar_black", 41, 31, false },
    { "icon_calendar_white", 41, 31, false },
    { "button_calendar_back", 30, 30, true },
    { "button_calendar_next", 30, 30, true },
    { "button_calendar", 85, 30, true },
    { "enter_calendar", 67, 27, false },
    { "button_enter", 18, 19, true },
    { "calendar_list_bg_1", 51, 18, false },
    { "calendar_list_bg_2", 51, 18, false },
    { "calendar_list_d", 51, 18, false },
    { "scrollbar_background", 16, 18, false },
    { "button_bar_up", 16, 16, true },
    { "button_bar_down", 16, 16, true },
    { "slider", 16, 24, true },
    // File list panel.
    { "bg_calendar_title", 291, 31, false },
    { "list_bg_1", 275, 46, false },
    { "list_bg_2", 275, 46, false },
    { "list_d", 275, 46, false },
    { "icon_play", 22, 22, false },
    { "icon_event", 32, 24, false },
    { "icon_parking", 32, 24, false },
    { "ic_list_event_n", 20, 20, false },
    { "ic_list_event_s", 20, 20, false },
    { "ic_list_normal_n", 20, 20, false },
    { "ic_list_normal_s", 20, 20, false },
    { "ic_list_parking_n", 20, 20, false },
    { "ic_list_parking_s", 20, 20, false },
    { "ic_list_manual_n", 20, 20, false },
    { "ic_list_manual_s", 20, 20, false },
    // Play control bar.
    { "playbar_background", 32, 44, false },
    { "button_previous", 40, 44, true },
    { "button_next", 40, 44, true },
    { "button_play", 40, 44, true },
    { "button_pause", 40, 44, true },
    { "button_playback1", 40, 44, true },
    { "button_playback1.5", 40, 44, true },
    { "button_playback2", 40, 44, true },
    { "button_playback", 40, 44, true },
    { "button_playback1-2", 40, 44, true },
    { "icon_volume_on", 40, 44, true },
    { "icon_volume_off", 40, 44, true },
    { "button_full", 40, 44, true },
    { "button_full1", 40, 44, true },
    { "track_bar_bg", 260, 44, false },
    { "track_bar_full", 260, 44, false },
    { "volume_bg", 70, 44, false },
    { "volume_full", 70, 44, false },
    { "volume_button", 22, 44, false },
    { "icon_m1", 12, 12, false },
    // Toolbar: a 100-wide background tile.
    { "toolbar_background", 100, 45, false },
    { "button_open", 45, 30, true },
    { "button_print", 45, 30, true },
    { "button_backup", 45, 30, true },
    { "button_capture", 45, 30, true },
    { "button_settings", 45, 45, true },
    { "button_window_switch", 45, 30, true },
};

} // namespace

void addPanelImages(TestSkin &skin, int variant)
{
    for (const Image &image : kImages) {
        const QString stem = QString::fromLatin1(image.name);
        // A stem with states yields four files, e.g. "button_play" gives button_play.png,
        // button_play_d.png, button_play_f.png and button_play_g.png, all 40 × 44.
        const QStringList suffixes = image.states ? QStringList { "", "_d", "_f", "_g" } : QStringList { "" };
        for (const QString &suffix : suffixes) {
            const QString name = stem + suffix + QStringLiteral(".png");
            // The colour comes from the full file name, so each state image of a stem differs from
            // the others.
            skin.add(name, QSize(image.width, image.height), panelImageColor(name, variant));
        }
    }
}

bool installPanelSkin(TestSkin &skin, int variant)
{
    addPanelImages(skin, variant);
    // The images join whatever the skin already holds; install() then makes it the current skin or
    // returns false.
    return skin.install();
}

QColor pixelAt(QWidget *widget, QPoint point)
{
    // Renders the widget anew rather than reading the screen; `point` is in the widget's own
    // coordinates.
    return widget->grab().toImage().pixelColor(point);
}
