#pragma once
// The user's settings commands on the main window: interface language,
// skin, speed unit and the about box. A command stores the new value and
// has every panel (and the main menu) reload its texts or images at once;
// nothing is restarted.

#include <functional>

class MainWindow;

class SettingsCommands {
public:
    // `rebuildSensorGraph` rebuilds the G-sensor graph and its marker when a
    // recording's G-sensor data is loaded (the controller's), after the
    // panels reloaded.
    SettingsCommands(MainWindow *window, std::function<void()> rebuildSensorGraph);

    // `tag`: menu position 0..2 of the language submenu.
    void languageMenuItemClicked(int tag);
    // `tag`: skin id 0..3.
    void skinMenuItemClicked(int tag);
    // `tag`: speed unit, 0 km/h, 1 mph.
    void unitMenuItemClicked(int tag);
    // The about box, from the toolbar's settings pop-up and from the main
    // menu; both run it modally until it closes.
    void aboutMenuItemClicked();
    void onMenuAbout();

private:
    void runAboutBox();

    MainWindow *m_window;
    std::function<void()> m_rebuildSensorGraph;
};
