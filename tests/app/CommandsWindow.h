#pragma once
// A real main window with its main menu, keys, screen-mode and settings
// commands wired as the controller wires them, but with the playback facts
// and the controller's answers to the play bar held in plain fields.

#include "app/KeyboardActions.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/ScreenModeCommands.h"
#include "app/SettingsCommands.h"
#include "map/MapHost.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <memory>

class CommandsWindow : public MapHost {
public:
    CommandsWindow();
    ~CommandsWindow() override;

    void onButtonMapFullScreen() override { screen.onButtonMapFullScreen(); }
    void unitMenuItemClicked(int unit) override { settings.unitMenuItemClicked(unit); }

    // Shows the window and waits for it to be active and laid out.
    bool showAndSettle();
    // Presses the full-screen button of `mode` (the play bar's for the video,
    // the map panel's for the map); nothing for the normal mode.
    void pressFullScreenButton(int mode);
    // A new window in `slot` (the one before is closed), shown and settled;
    // a failed check when it does not settle.
    static CommandsWindow &showNew(std::unique_ptr<CommandsWindow> &slot);

    MainWindow window;
    // Playback as the controller would report it.
    int playState = 0;
    bool muted = false;
    int unmuteCalls = 0;
    int centerMapCalls = 0;
    int sensorGraphRebuilds = 0;
    int openFolderCalls = 0;

    ScreenModeCommands screen;
    SettingsCommands settings;
    MainMenu *menu = nullptr;
    KeyboardActions *keys = nullptr;

    // What the play bar posted: button identifiers, and (slider type, value).
    QList<int> playBarButtons;
    QList<QPair<QString, int>> sliderMoves;

private:
    QObject m_observer;
};
