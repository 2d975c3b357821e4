/*
 * Owns the copier and one worker thread. start() runs the copy once, cancel() sets the shared
 * canceled flag, and join() waits for the worker.
 */
#include "output/BackupBatch.h"

BackupBatch::BackupBatch(std::unique_ptr<BackupCopier> copier, Finished finished)
    : m_copier(std::move(copier))
    , m_finished(std::move(finished))
{
}

BackupBatch::~BackupBatch()
{
    cancel();
    join();
}

void BackupBatch::start()
{
    if (m_worker.joinable())
        return;
    m_running = true;
    m_worker = std::thread([this] {
        const BackupResult result = m_copier->startCopyFileThread();
        if (m_finished)
            m_finished(result);
        m_running = false;
    });
}

void BackupBatch::cancel()
{
    m_copier->progress()->canceled = true;
}

void BackupBatch::join()
{
    // Skips the join when called on the worker itself, for example from `finished`, because a
    // thread cannot join itself.
    if (m_worker.joinable() && m_worker.get_id() != std::this_thread::get_id())
        m_worker.join();
}
