/*
 * Runs a local event loop that a 5 ms timer checks, quitting once the condition holds or the time
 * has run out, and then reports the condition's final state.
 */
#include "WaitUntil.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.hasExpired(timeoutMs))
            loop.quit();
    });
    poll.start(5);
    // The loop is skipped when the condition already holds, so an immediate success costs no event
    // processing.
    if (!done())
        loop.exec();
    // Returns the condition itself, not whether the timeout ran out, so a success in the last poll
    // still counts.
    return done();
}
