#pragma once
// The two buttons that switch the main window's screen mode: the play bar's
// full-screen button (normal <-> video full screen) and the map's full-map
// button (normal <-> map full screen), plus the way back from either mode.
// The playback facts the map button's rules need come from the controller.

#include <functional>

class MainWindow;

class ScreenModeCommands {
public:
    // Delay of the map's re-centring after a switch, in ms.
    static constexpr int kCenterMapDelay = 200;

    struct Playback {
        std::function<int()> state;        // 0 no player, 2 playing, 3 paused
        std::function<bool()> muted;       // the application's mute
        std::function<void()> unmuteFront; // switches the front player's mute off
        std::function<void()> centerMap;   // onCenterMap
    };

    ScreenModeCommands(MainWindow *window, Playback playback);

    // Mode 0 -> 1 into full screen; any other mode -> 0 out of it.
    void onButtonPlayFullScreen();
    // Mode 0 -> 2 into full screen, any other mode -> 0; when paused the map
    // is re-centred 0.2 s later; entering while playing unmutes the front
    // player unless the application is muted.
    void onButtonMapFullScreen();
    // Back to the normal window from either full-screen mode, by the button
    // that leads out of it; nothing in mode 0.
    void leaveFullScreen();

private:
    void centerMapLater();

    MainWindow *m_window;
    Playback m_playback;
};
