/*
 * Answers whether the internet is reachable. A reachability source, either the one given to
 * pmSetReachabilitySource or Qt's network information backend, can say no at once. Otherwise one
 * GET to pmMapCheckUrl runs on a worker thread while the caller waits at most kInternetCheckLimit,
 * and that answer is reused for three seconds. All shared state lives in one function-static
 * CheckState guarded by its mutex; each new check joins the previous worker first, and a post
 * routine joins the last one when the application shuts down.
 */
#include "map/pmInternet.h"

#include "Utility/pmLog.h"
#include "map/MapUrls.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kReuseWindow { 3 };

// Held by both caller and worker through a shared_ptr, so the worker can still write its result
// after the caller has stopped waiting.
struct CheckResult {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool ok = false;
};

struct CheckState {
    std::mutex mutex;
    ReachabilitySource source;
    std::thread worker; // the last check's thread, joined before the next one
    std::optional<bool> lastAnswer;
    Clock::time_point lastAnswerAt;
};

CheckState &state()
{
    static CheckState s;
    return s;
}

void joinWorker()
{
    std::thread worker;
    {
        std::lock_guard lock(state().mutex);
        worker = std::move(state().worker);
    }
    if (worker.joinable())
        worker.join();
}

std::optional<QNetworkInformation::Reachability> systemReachability()
{
    // The backend is loaded once; if that fails or no instance exists, there is no system answer
    // and the caller goes on to the website check.
    static const bool loaded = QNetworkInformation::loadDefaultBackend();
    if (!loaded || !QNetworkInformation::instance())
        return std::nullopt;
    return QNetworkInformation::instance()->reachability();
}

bool answerIsGood(QNetworkReply *reply)
{
    if (reply->error() != QNetworkReply::NoError)
        return false;
    // Non-HTTP addresses (a local check page) have no status: no error is enough.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Example: status 204 or 302 counts as good, 404 or 500 does not.
    return !status.isValid() || (status.toInt() >= 200 && status.toInt() < 400);
}

// Runs on the worker thread: one GET, given up at `deadline`.
void runCheck(const QUrl &url, Clock::time_point deadline, const std::shared_ptr<CheckResult> &result)
{
    bool ok = false;
    {
        QEventLoop loop;
        QNetworkAccessManager manager;
        QNetworkRequest request(url);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The transfer timeout gets the time left, clamped to at least 1 ms so it stays positive
        // even when the deadline has passed.
        request.setTransferTimeout(int(std::max<qint64>(1, left.count())));
        QNetworkReply *reply = manager.get(request);
        QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
            // The first body bytes are enough; the rest is never read.
            ok = answerIsGood(reply) && reply->bytesAvailable() > 0;
            if (ok || reply->error() != QNetworkReply::NoError)
                loop.quit();
        });
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
            ok = ok || answerIsGood(reply);
            loop.quit();
        });
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        // The timer ends the loop at the deadline even if the reply neither sends data nor
        // finishes.
        limit.start(left);
        if (left.count() > 0)
            loop.exec();
        // Aborting before the delete stops any transfer that is still running when the loop ends.
        reply->abort();
        delete reply;
    }
    std::lock_guard lock(result->mutex);
    result->ok = ok;
    result->finished = true;
    result->done.notify_all();
}

bool checkWebsite(const QUrl &url)
{
    const auto deadline = Clock::now() + kInternetCheckLimit;
    // Only one worker runs at a time: the previous one is joined before a new one starts.
    joinWorker();
    // Registered once, on the first check, so the last worker is joined when the application is
    // torn down.
    static const bool joinAtExit = [] {
        qAddPostRoutine(joinWorker);
        return true;
    }();
    Q_UNUSED(joinAtExit);
    auto result = std::make_shared<CheckResult>();
    std::thread worker(runCheck, url, deadline, result);
    {
        std::lock_guard lock(state().mutex);
        state().worker = std::move(worker);
    }
    std::unique_lock lock(result->mutex);
    // Returns at the deadline even if the worker is still running; the answer is then false and
    // that worker is joined by the next check or at exit.
    result->done.wait_until(lock, deadline, [&] { return result->finished; });
    return result->finished && result->ok;
}

} // namespace

bool pmIsInternetConnected()
{
    ReachabilitySource source;
    {
        std::lock_guard lock(state().mutex);
        source = state().source;
    }
    const auto reach = source ? source() : systemReachability();
    // Disconnected, Local and Site answer false at once; Online, Unknown or no answer at all go on
    // to the website check.
    if (reach) {
        switch (*reach) {
        case QNetworkInformation::Reachability::Disconnected:
        case QNetworkInformation::Reachability::Local:
        case QNetworkInformation::Reachability::Site:
            return false;
        case QNetworkInformation::Reachability::Online:
        case QNetworkInformation::Reachability::Unknown:
            break;
        }
    }
    {
        std::lock_guard lock(state().mutex);
        // Within three seconds of the last website answer, that answer is returned again without a
        // new GET.
        if (state().lastAnswer && Clock::now() - state().lastAnswerAt < kReuseWindow)
            return *state().lastAnswer;
    }
    pmWriteLog(QStringLiteral("pmIsInternetConnected() - check website - start !"));
    const bool ok = checkWebsite(pmMapCheckUrl());
    pmWriteLog(QStringLiteral("pmIsInternetConnected() - check website - end !"));
    std::lock_guard lock(state().mutex);
    // Both true and false answers are cached with the time they were made.
    state().lastAnswer = ok;
    state().lastAnswerAt = Clock::now();
    return ok;
}

void pmSetReachabilitySource(ReachabilitySource source)
{
    std::lock_guard lock(state().mutex);
    state().source = std::move(source);
    // Changing the source drops the cached answer, so the next call that reaches the website check
    // makes a fresh GET.
    state().lastAnswer.reset();
}

void pmForgetInternetCheck()
{
    std::lock_guard lock(state().mutex);
    state().lastAnswer.reset();
}
