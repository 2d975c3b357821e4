/*
 * Binds the main window's playback keys to actions added to the window itself. Each action
 * forwards to a play bar control or to the full-screen exit callback. addKeyAction wraps every
 * callback in isIdle(), so no key acts while a modal dialog, a popup or a capturing list box has
 * the input. The Space action is kept for playPauseAction().
 */
#include "app/KeyboardActions.h"

#include "app/MainWindow.h"
#include "controls/ListBox.h"
#include "panels/PlayControlView.h"

#include <QAction>
#include <QApplication>

KeyboardActions::KeyboardActions(MainWindow *window, std::function<void()> leaveFullScreen)
    : QObject(window)
    , m_window(window)
    , m_leaveFullScreen(std::move(leaveFullScreen))
{
    PlayControlView *bar = window->playbarView();
    // Only the seek and volume keys repeat while held; play, full screen and Escape fire once per
    // press.
    m_playPause = addKeyAction({ QKeySequence(Qt::Key_Space) }, false, [bar] { bar->pressPlayButton(); });
    addKeyAction({ QKeySequence(Qt::Key_Left) }, true, [bar] { bar->stepTimeSlider(-kSeekStep); });
    addKeyAction({ QKeySequence(Qt::Key_Right) }, true, [bar] { bar->stepTimeSlider(kSeekStep); });
    addKeyAction({ QKeySequence(Qt::Key_Up) }, true, [bar] { bar->stepVolumeSlider(kVolumeStep); });
    addKeyAction({ QKeySequence(Qt::Key_Down) }, true, [bar] { bar->stepVolumeSlider(-kVolumeStep); });
    addKeyAction({ QKeySequence(Qt::Key_F), QKeySequence(Qt::Key_F11) }, false,
                 [bar] { bar->pressFullScreenButton(); });
    addKeyAction({ QKeySequence(Qt::Key_Escape) }, false, [this] {
        // Escape acts only outside the normal mode and only when a callback was given.
        if (m_window->screenMode() != kScreenNormal && m_leaveFullScreen)
            m_leaveFullScreen();
    });
}

QAction *KeyboardActions::addKeyAction(const QList<QKeySequence> &keys, bool repeat, std::function<void()> action)
{
    auto *item = new QAction(this);
    item->setShortcuts(keys);
    // With WindowShortcut, the keys work while the window is active, whichever child has the
    // focus.
    item->setShortcutContext(Qt::WindowShortcut);
    item->setAutoRepeat(repeat);
    connect(item, &QAction::triggered, this, [this, action = std::move(action)] {
        if (isIdle())
            action();
    });
    m_window->addAction(item);
    return item;
}

bool KeyboardActions::isIdle() const
{
    // A modal dialog, an open menu or drop-down list has the keys.
    return !QApplication::activeModalWidget() && !QApplication::activePopupWidget() && !ListBox::isAnyCapturingMouse();
}
