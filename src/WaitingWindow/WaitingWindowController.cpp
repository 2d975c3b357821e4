/*
 * Implements the waiting window as a QWindow that paints the spinner through its own backing
 * store, and the controller that sizes, centres, shows and closes it. The view's timer advances
 * and repaints the indicator each frame while the animation is on and the event loop runs. When
 * the event loop is blocked, pmRunWithWait calls renderNow directly. The controller owns both the
 * indicator and the view and hands the view a pointer to the indicator.
 */
#include "WaitingWindow/WaitingWindowController.h"

#include "WaitingWindow/WaitingWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSurfaceFormat>

#include <cstdio>

WaitingWindowView::WaitingWindowView(SpinningIndicator *indicator)
    : m_indicator(indicator)
    , m_store(this)
{
    // A frameless tool window that stays on top and does not accept focus, so showing it leaves
    // focus with the main window.
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setTitle(QStringLiteral("WaitingWindow"));
    QSurfaceFormat format = requestedFormat();
    format.setAlphaBufferSize(8); // a transparent window where a compositor runs
    setFormat(format);
    m_timer.setInterval(SpinningIndicator::frameMs);
    // Ticks while the indicator is stopped are ignored, so the running timer paints nothing after
    // endWaitingWindow.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!m_indicator->isAnimating())
            return;
        m_indicator->advance();
        renderNow();
    });
    m_timer.start();
}

void WaitingWindowView::renderNow()
{
    // Without a native window (before it is shown) or with an empty size there is nothing to paint
    // into.
    if (!handle() || size().isEmpty())
        return;
    const QRect area(QPoint(0, 0), size());
    m_store.resize(size());
    m_store.beginPaint(area);
    {
        QPainter p(m_store.paintDevice());
        // Source mode overwrites the previous frame with full transparency instead of blending
        // over it.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(area, Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The indicator takes half the window's width, centred; in the 96x96 window that is a
        // 48x48 square at (24, 24).
        const int side = width() / 2;
        m_indicator->paint(p, QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side));
    }
    m_store.endPaint();
    m_store.flush(area);
}

void WaitingWindowView::exposeEvent(QExposeEvent *)
{
    if (isExposed())
        renderNow();
}

bool WaitingWindowView::event(QEvent *event)
{
    if (event->type() == QEvent::Close)
        std::fprintf(stderr, "WaitingWindow will be closed!\n");
    return QWindow::event(event);
}

WaitingWindowController::WaitingWindowController()
    : m_window(std::make_unique<WaitingWindowView>(&m_turboFan))
{
    m_window->resize(windowSide, windowSide);
}

WaitingWindowController::~WaitingWindowController() = default;

void WaitingWindowController::showWindow()
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // The screen's full frame, not the area left by panels and docks.
        const QRect frame = screen->geometry();
        m_window->setPosition(frame.topLeft() + pmCenteredOrigin(frame.size(), m_window->size()));
    }
    m_turboFan.setColor(Qt::white);
    m_turboFan.startAnimation();
    m_window->show();
    m_window->raise();
    m_window->renderNow();
}

void WaitingWindowController::endWaitingWindow()
{
    m_turboFan.stopAnimation();
    m_window->close();
}
