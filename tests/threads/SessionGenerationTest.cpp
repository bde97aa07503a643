#include "hosts/SessionGeneration.h"
#include "app/AppSession.h"
#include "ui/Workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace cloud::test {
namespace {

using namespace std::chrono_literals;

bool waitFor(const std::function<bool()> &done)
{
    for (int i = 0; i < 5000 && !done(); ++i)
        std::this_thread::sleep_for(1ms);
    return done();
}

// A loop as the main window's background loops are written: it counts itself in, and runs
// until its generation is no longer the running one.
void startLoop(const std::shared_ptr<SessionGeneration> &generations, int generation,
               SessionGeneration::Loop kind, std::atomic<int> &passes)
{
    Workers::start([generations, generation, kind, &passes] {
        SessionGeneration::LoopScope scope(*generations, kind);
        while (generations->running(generation)) {
            ++passes;
            std::this_thread::sleep_for(1ms);
        }
    });
}

// Sign-ins and sign-outs follow each other faster than the loops wake; whatever the
// interleaving, each ending generation takes its loops with it, so at most the newest
// generation's loops are left.
TEST(SessionGeneration, RapidSignInsLeaveOnlyTheNewestLoops)
{
    Workers::resetForTests();
    AppSession::instance().setSessionStopped(false);
    auto generations = SessionGeneration::create();
    std::atomic<int> passes{0};
    for (int round = 0; round < 50; ++round) {
        const int generation = generations->advance();
        for (auto kind : {SessionGeneration::RefreshLoop, SessionGeneration::TipRotation})
            startLoop(generations, generation, kind, passes);
    }
    ASSERT_TRUE(waitFor([&] {
        return generations->runningLoops(SessionGeneration::RefreshLoop) <= 1 &&
               generations->runningLoops(SessionGeneration::TipRotation) <= 1;
    }));
    EXPECT_TRUE(waitFor([&] { return passes > 0; }));

    // A sign-out stops the session: the newest loops end too.
    AppSession::instance().setSessionStopped(true);
    EXPECT_TRUE(waitFor([&] { return Workers::running() == 0; }));
    EXPECT_EQ(generations->runningLoops(SessionGeneration::RefreshLoop), 0);
    AppSession::instance().setSessionStopped(false);
    Workers::resetForTests();
}

// The window closes while loops of several generations are still starting.
TEST(SessionGeneration, ClosingEndsEveryLoopStartedFromAnyThread)
{
    Workers::resetForTests();
    auto generations = SessionGeneration::create();
    std::atomic<int> passes{0};
    std::vector<std::thread> starters;
    for (int t = 0; t < 4; ++t)
        starters.emplace_back([&] {
            for (int i = 0; i < 10; ++i)
                startLoop(generations, generations->advance(), SessionGeneration::Watcher, passes);
        });
    for (std::thread &t : starters)
        t.join();
    generations->close();
    EXPECT_TRUE(waitFor([&] { return Workers::running() == 0; }));
    EXPECT_EQ(generations->runningLoops(SessionGeneration::Watcher), 0);
    Workers::resetForTests();
}

} // namespace
} // namespace cloud::test
