#pragma once
// The main window's keys, as actions of the window itself (alive while the
// menu bar is hidden): Space plays or pauses, Left and Right seek 5 s,
// Up and Down change the volume by one step, F and F11 press the
// full-screen button, Escape leaves either full-screen mode. Each works
// through the control it stands for, so a disabled control does nothing;
// under a dialog, a menu or an open drop-down list no key acts.

#include <QObject>

#include <functional>

class MainWindow;
class QAction;

class KeyboardActions : public QObject {
    Q_OBJECT
public:
    static constexpr int kSeekStep = 5; // seconds
    static constexpr int kVolumeStep = 1;

    // `leaveFullScreen` takes the window back from either full-screen mode.
    KeyboardActions(MainWindow *window, std::function<void()> leaveFullScreen);

    QAction *playPauseAction() const { return m_playPause; }

private:
    QAction *addKeyAction(const QList<QKeySequence> &keys, bool repeat, std::function<void()> action);
    bool isIdle() const;

    MainWindow *m_window;
    std::function<void()> m_leaveFullScreen;
    QAction *m_playPause = nullptr;
};
