#include "ui/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace cloud::test {
namespace {

bool waitUntilIdle(const WorkerPool &pool)
{
    for (int i = 0; i < 2000 && pool.running() != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return pool.running() == 0;
}

// A signed-in client starts a few workers on every refresh for hours; each finished thread
// kept unjoined holds its stack, which showed as resident memory growing pass after pass.
TEST(WorkerPool, FinishedThreadsAreJoinedAsNewOnesStart)
{
    WorkerPool pool;
    std::atomic<int> ran{0};
    for (int i = 0; i < 200; ++i) {
        pool.start([&ran] { ++ran; });
        ASSERT_TRUE(waitUntilIdle(pool));
    }
    EXPECT_EQ(ran, 200);
    EXPECT_EQ(pool.retained(), 0);
}

TEST(WorkerPool, RunningThreadsAreKeptUntilTheyFinish)
{
    WorkerPool pool;
    std::atomic<bool> release{false};
    for (int i = 0; i < 3; ++i)
        pool.start([&release] {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    EXPECT_EQ(pool.retained(), 3);
    release = true;
    ASSERT_TRUE(waitUntilIdle(pool));
}

// At exit: loops see the stop, what they start meanwhile is refused, and stop() returns
// once every one of them is joined.
TEST(WorkerPool, StopEndsLoopsAndRefusesNewTasks)
{
    WorkerPool pool;
    std::atomic<int> laterTasks{0};
    std::atomic<bool> woken{false};
    for (int i = 0; i < 3; ++i)
        pool.start([&] {
            while (!pool.stopping())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            pool.start([&laterTasks] { ++laterTasks; });
        });
    pool.stop([&woken] { woken = true; });
    EXPECT_TRUE(woken);
    EXPECT_EQ(pool.running(), 0);
    EXPECT_EQ(pool.retained(), 0);
    pool.start([&laterTasks] { ++laterTasks; });
    EXPECT_EQ(laterTasks, 0);
}

} // namespace
} // namespace cloud::test
