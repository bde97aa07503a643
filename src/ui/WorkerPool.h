#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace cloud {

// A set of worker threads, each running one task. Finished threads are joined as new ones
// start, so the few workers of every refresh never pile up their stacks over a long session;
// stop() joins the rest, and so does the pool's end.
class WorkerPool
{
public:
    WorkerPool() = default;
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;
    ~WorkerPool();

    // Starts `task` on a new thread of its own; refused once the pool stops.
    void start(std::function<void()> task);
    // True once the pool stops; long loops look at it.
    bool stopping() const { return m_stopping; }
    // Refuses new tasks, runs `wake` (which ends what the workers wait on, now that they see
    // `stopping()`), and joins every worker, also those that running ones start meanwhile.
    void stop(const std::function<void()> &wake = {});
    // Workers whose task has not returned.
    int running() const { return m_running; }
    // Threads held, running or finished but not yet joined.
    int retained();

private:
    struct Worker
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
    };

    void reapFinished();
    void joinAll();

    std::mutex m_mutex;
    std::list<Worker> m_threads;
    std::atomic<int> m_running{0};
    std::atomic<bool> m_stopping{false};
};

} // namespace cloud
