/*
 * Keeps the process's single waiting-window controller in a function-local static and shows or
 * destroys it. pmStartWait creates and shows the controller, and pmEndWait closes and destroys it.
 * pmRunWithWait brackets a worker thread with the two while the GUI thread repaints the spinner
 * directly.
 */
#include "WaitingWindow/WaitingWindow.h"

#include "Utility/pmLog.h"
#include "WaitingWindow/SpinningIndicator.h"
#include "WaitingWindow/WaitingWindowController.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// The one waiting window of the process (GUI thread only).
std::unique_ptr<WaitingWindowController> &current()
{
    static std::unique_ptr<WaitingWindowController> controller;
    return controller;
}

} // namespace

QPoint pmCenteredOrigin(QSize screen, QSize window)
{
    // For example, a 1920x1080 screen and a 96x96 window give (912, 492); fractions are truncated
    // toward zero.
    return QPoint(int((screen.width() - window.width()) * 0.5), int((screen.height() - window.height()) * 0.5));
}

void pmStartWait()
{
    pmWriteLog(QStringLiteral("pmStartWait()"));
    // A call while a window is shown does nothing, so nested starts share one window and the first
    // pmEndWait closes it.
    if (current())
        return;
    current() = std::make_unique<WaitingWindowController>();
    current()->showWindow();
}

void pmEndWait()
{
    if (current())
        current()->endWaitingWindow();
    current().reset();
    pmWriteLog(QStringLiteral("pmEndWait()"));
}

bool pmIsWaitShown()
{
    return current() != nullptr;
}

WaitingWindowController *pmCurrentWaitingWindow()
{
    return current().get();
}

void pmRunWithWait(const std::function<void()> &work)
{
    pmStartWait();
    // Non-null here, because pmStartWait has just created a controller or found one already shown.
    WaitingWindowController *controller = current().get();

    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // The exception is carried to the GUI thread and rethrown only after the window is
            // closed.
            failure = std::current_exception();
        }
        // done is set under the mutex so that the predicate checked by wait_for cannot miss the
        // notification.
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
        finished.notify_one();
    });

    // The GUI thread only paints the indicator until the work is done; no
    // event is dispatched, so nothing can re-enter the caller meanwhile.
    const auto frame = std::chrono::milliseconds(SpinningIndicator::frameMs);
    std::unique_lock<std::mutex> lock(mutex);
    while (!finished.wait_for(lock, frame, [&] { return done; })) {
        // Unlocked while painting so the worker can set done without waiting for the frame to
        // finish.
        lock.unlock();
        controller->turboFan()->advance();
        controller->window()->renderNow();
        lock.lock();
    }
    lock.unlock();
    worker.join();
    pmEndWait();
    if (failure)
        std::rethrow_exception(failure);
}
