/*
 * Builds a window harness. The constructor gives the screen, settings, menu and key commands
 * lambdas that bump counters or read playState and muted. It also registers the object as the map
 * view's host and records play-bar notifications. The destructor undoes the observer and host
 * links.
 */
#include "CommandsWindow.h"

#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "map/MapView.h"

#include <QTest>

// window is declared before screen and settings, so it already exists when they are given its
// address.
CommandsWindow::CommandsWindow()
    : screen(&window,
             { [this] { return playState; }, [this] { return muted; }, [this] { ++unmuteCalls; },
               [this] { ++centerMapCalls; } })
    , settings(&window, [this] { ++sensorGraphRebuilds; })
{
    menu = new MainMenu({ [this] { ++openFolderCalls; }, [this] { window.close(); },
                          [this](int id) { settings.skinMenuItemClicked(id); },
                          [this](int position) { settings.languageMenuItemClicked(position); },
                          [this] { screen.onButtonPlayFullScreen(); }, [this] { settings.onMenuAbout(); } },
                        &window);
    window.setMenuBar(menu);
    keys = new KeyboardActions(&window, [this] { screen.leaveFullScreen(); });
    window.mapView()->setHost(this);

    NotificationCenter &center = NotificationCenter::defaultCenter();
    // Each button id is recorded; the full-screen button also runs the screen command, as the
    // controller would.
    center.addObserver(&m_observer, Notify::PlayBarButtonClickedNotification, [this](const Notification &n) {
        playBarButtons << n.object.toInt();
        if (n.object.toInt() == Notify::PlayBarFullScreen)
            screen.onButtonPlayFullScreen();
    });
    center.addObserver(&m_observer, Notify::DoSliderChangedNotification, [this](const Notification &n) {
        sliderMoves << qMakePair(n.userInfo.value(Notify::kSliderType).toString(), n.object.toInt());
    });
}

CommandsWindow::~CommandsWindow()
{
    NotificationCenter::defaultCenter().removeObserver(&m_observer);
    window.mapView()->setHost(nullptr);
}

CommandsWindow &CommandsWindow::showNew(std::unique_ptr<CommandsWindow> &slot)
{
    slot = std::make_unique<CommandsWindow>();
    // QVERIFY returns from the function it sits in, so it is wrapped in a void lambda. The new
    // window is built before the old one in slot is destroyed.
    [&] { QVERIFY(slot->showAndSettle()); }();
    return *slot;
}

void CommandsWindow::pressFullScreenButton(int mode)
{
    if (mode == kScreenVideoFull)
        screen.onButtonPlayFullScreen();
    else if (mode == kScreenMapFull)
        screen.onButtonMapFullScreen();
}

bool CommandsWindow::showAndSettle()
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    // Waits up to 10000 ms for a non-zero layout width with no relayout pending.
    return QTest::qWaitFor([this] { return window.layoutSize().width() > 0 && !window.isRelayoutPending(); }, 10000);
}
