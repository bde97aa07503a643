#include "ui/SerialWorker.h"
#include "support/TestWorkers.h"
#include "ui/Workers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace cloud::test {
namespace {

using namespace std::chrono_literals;

// Settings writes are posted from the GUI thread and from flows on workers. Each poster's
// writes must land in the order it made them (a later value never overwritten by an
// earlier one), and no task may run beside another.
TEST(SerialWorker, TasksFromManyThreadsRunOneAtATimeInEachPostersOrder)
{
    TestWorkers workers;
    std::mutex mutex;
    std::map<int, std::vector<int>> seen;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};

    constexpr int kPosters = 4;
    constexpr int kTasks = 100;
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p)
        posters.emplace_back([&, p] {
            for (int i = 0; i < kTasks; ++i)
                SerialWorker::post([&, p, i] {
                    if (++inside != 1)
                        overlapped = true;
                    {
                        std::lock_guard lock(mutex);
                        seen[p].push_back(i);
                    }
                    --inside;
                });
        });
    for (std::thread &t : posters)
        t.join();
    for (int i = 0; i < 5000 && !SerialWorker::idle(); ++i)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(SerialWorker::idle());

    EXPECT_FALSE(overlapped);
    std::vector<int> inOrder(kTasks);
    for (int i = 0; i < kTasks; ++i)
        inOrder[i] = i;
    std::lock_guard lock(mutex);
    for (int p = 0; p < kPosters; ++p)
        EXPECT_EQ(seen[p], inOrder) << "poster " << p;
    workers.joinAll();
}

} // namespace
} // namespace cloud::test
