#pragma once
// The waiting window's controller: owns the transparent window
// (WaitingWindowView) and the spinning indicator drawn in it (turboFan).

#include "WaitingWindow/SpinningIndicator.h"

#include <QBackingStore>
#include <QTimer>
#include <QWindow>
#include <memory>

// The window: a fully transparent fill with the indicator centred on it. It
// paints itself through its own backing store, so that a frame can be put
// on the screen without running the event loop (renderNow).
class WaitingWindowView : public QWindow {
    Q_OBJECT
public:
    explicit WaitingWindowView(SpinningIndicator *indicator);

    // Paints the current frame and puts it on the screen at once.
    void renderNow();

protected:
    void exposeEvent(QExposeEvent *event) override;
    bool event(QEvent *event) override;

private:
    SpinningIndicator *m_indicator;
    QBackingStore m_store;
    QTimer m_timer; // animation while the event loop runs
};

class WaitingWindowController {
public:
    WaitingWindowController();
    ~WaitingWindowController();

    // Centres the window on the main screen, keeps it above the other
    // windows, starts the white indicator and shows the window.
    void showWindow();

    // Stops the indicator and closes the window.
    void endWaitingWindow();

    WaitingWindowView *window() const { return m_window.get(); }
    SpinningIndicator *turboFan() { return &m_turboFan; }

    // Side of the square window.
    static constexpr int windowSide = 96;

private:
    SpinningIndicator m_turboFan;
    std::unique_ptr<WaitingWindowView> m_window;
};
