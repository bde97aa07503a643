#pragma once

#include "ui/WorkerPool.h"
#include "ui/Workers.h"

#include <memory>
#include <utility>

namespace cloud::test {

// The workers of one test, in a pool of the test's own. Its end asks them to stop
// (`Workers::stopping()` turns true for them) and joins them, without ending the network or
// the pauses for the rest of the test program.
class TestWorkers
{
public:
    TestWorkers() { Workers::install(m_pool); }
    ~TestWorkers()
    {
        m_pool->stop();
        Workers::install(nullptr);
    }
    TestWorkers(const TestWorkers &) = delete;
    TestWorkers &operator=(const TestWorkers &) = delete;

    // Asks the workers started so far to stop and joins them; later ones start in a fresh pool.
    void joinAll()
    {
        // Stopped while still installed: what they start meanwhile is refused.
        m_pool->stop();
        m_pool = std::make_shared<WorkerPool>();
        Workers::install(m_pool);
    }

private:
    std::shared_ptr<WorkerPool> m_pool = std::make_shared<WorkerPool>();
};

} // namespace cloud::test
