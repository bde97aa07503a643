/*
 * Forwards each Workers call to the installed pool, looked up under a mutex on every call, or to a
 * process-wide pool created on first use when none is installed; stopAll() also wakes pauses and
 * network exchanges.
 */
#include "ui/Workers.h"

#include "net/HttpEngine.h"
#include "platform/Pacing.h"
#include "ui/WorkerPool.h"

#include <mutex>

namespace cloud {

namespace {

struct Installed
{
    std::mutex mutex;
    std::shared_ptr<WorkerPool> pool;
};

Installed &installed()
{
    // Never destroyed: a worker may still look at it while the process ends.
    static auto *slot = new Installed;
    return *slot;
}

std::shared_ptr<WorkerPool> processPool()
{
    // Never deleted, like the slot, so the process pool is not destroyed while the process ends.
    static auto *pool = new std::shared_ptr<WorkerPool>(std::make_shared<WorkerPool>());
    return *pool;
}

std::shared_ptr<WorkerPool> pool()
{
    Installed &slot = installed();
    std::lock_guard lock(slot.mutex);
    if (!slot.pool)
        slot.pool = processPool();
    return slot.pool;
}

} // namespace

void Workers::install(std::shared_ptr<WorkerPool> pool)
{
    Installed &slot = installed();
    std::lock_guard lock(slot.mutex);
    // A null pool restores the process pool rather than leaving none.
    slot.pool = pool ? std::move(pool) : processPool();
}

void Workers::start(std::function<void()> task)
{
    pool()->start(std::move(task));
}

bool Workers::stopping()
{
    return pool()->stopping();
}

void Workers::stopAll()
{
    pool()->stop([] {
        Pacing::instance().interrupt();
        HttpEngine::abortAll();
    });
}

int Workers::running()
{
    return pool()->running();
}

int Workers::retained()
{
    return pool()->retained();
}

} // namespace cloud
