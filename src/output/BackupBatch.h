#pragma once
// One backup batch on its worker thread.
//
// The worker runs the copier and then calls `finished` with the result, on
// the worker thread, as the last thing it does; the caller carries it to the
// GUI thread. Destroying the batch cancels it and joins the worker, so
// quitting never leaves a copy running.

#include "output/BackupCopier.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class BackupBatch {
public:
    using Finished = std::function<void(const BackupResult &)>;

    BackupBatch(std::unique_ptr<BackupCopier> copier, Finished finished);
    ~BackupBatch();
    BackupBatch(const BackupBatch &) = delete;
    BackupBatch &operator=(const BackupBatch &) = delete;

    void start();
    // Asks the worker to stop after its current chunk.
    void cancel();
    // Waits for the worker to end.
    void join();
    bool isRunning() const { return m_running.load(); }

    const BackupCopier &copier() const { return *m_copier; }

private:
    std::unique_ptr<BackupCopier> m_copier;
    Finished m_finished;
    std::atomic<bool> m_running { false };
    std::thread m_worker;
};
