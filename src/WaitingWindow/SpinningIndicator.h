#pragma once
// An indeterminate progress indicator: twelve spokes turning around the
// centre, in a settable colour. It only draws; the waiting window decides
// when a frame is painted (on its own timer while the event loop runs, or
// from pmRunWithWait's loop while the GUI thread is blocked).

#include <QColor>
#include <QRectF>
#include <atomic>

class QPainter;

class SpinningIndicator {
public:
    void setColor(const QColor &color) { m_color = color; }
    QColor color() const { return m_color; }

    void startAnimation() { m_animating = true; }
    void stopAnimation() { m_animating = false; }
    bool isAnimating() const { return m_animating; }

    // Moves to the next frame.
    void advance();

    // Draws the current frame centred in `bounds`.
    void paint(QPainter &painter, const QRectF &bounds);

    // Frames painted so far (readable from any thread).
    int paintCount() const { return m_paintCount.load(); }

    // Time between two frames.
    static constexpr int frameMs = 75;

private:
    QColor m_color = Qt::white;
    bool m_animating = false;
    int m_step = 0;
    std::atomic<int> m_paintCount { 0 };
};
