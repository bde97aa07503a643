#include "ui/WorkerPool.h"

namespace cloud {

WorkerPool::~WorkerPool()
{
    stop();
}

// A thread whose task has returned is only unwinding, so joining it here is immediate.
void WorkerPool::reapFinished()
{
    m_threads.remove_if([](Worker &w) {
        if (!*w.done)
            return false;
        w.thread.join();
        return true;
    });
}

void WorkerPool::start(std::function<void()> task)
{
    // Looked at under the lock: stop() sets the flag before it joins, and joins under the same
    // lock, so a task is either refused or its thread is joined by that stop().
    std::lock_guard lock(m_mutex);
    if (m_stopping)
        return;
    reapFinished();
    ++m_running;
    Worker &worker = m_threads.emplace_back();
    worker.thread = std::thread([this, task = std::move(task), done = worker.done] {
        task();
        *done = true;
        --m_running;
    });
}

int WorkerPool::retained()
{
    std::lock_guard lock(m_mutex);
    reapFinished();
    return static_cast<int>(m_threads.size());
}

void WorkerPool::stop(const std::function<void()> &wake)
{
    m_stopping = true;
    if (wake)
        wake();
    joinAll();
}

void WorkerPool::joinAll()
{
    while (true) {
        std::list<Worker> threads;
        {
            std::lock_guard lock(m_mutex);
            threads.swap(m_threads);
        }
        if (threads.empty())
            return;
        for (Worker &w : threads)
            if (w.thread.joinable())
                w.thread.join();
    }
}

} // namespace cloud
