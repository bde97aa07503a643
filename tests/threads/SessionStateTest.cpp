#include "app/SessionState.h"
#include "app/AppSession.h"
#include "session/SessionLoop.h"
#include "support/TestWorkers.h"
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

// A loop as the session's background loops are written: it counts itself in, and runs
// until its session is over or stopped.
void startLoop(const std::shared_ptr<SessionState> &state, const SessionToken &session,
               SessionState::Loop kind, std::atomic<int> &passes)
{
    Workers::start([state, session, kind, &passes] {
        SessionState::LoopScope scope(*state, kind);
        while (sessionLoopGoesOn(session)) {
            ++passes;
            std::this_thread::sleep_for(1ms);
        }
    });
}

// Which tokens still name the current session after each step of a session's life.
TEST(SessionState, OnlyTheTokenOfTheSessionOfTheMomentIsCurrent)
{
    bool ending = false;
    auto state = SessionState::create([&ending] { return ending; });
    // Before any sign-in the window's own loads go (a preview, a window without a sign-in).
    const SessionToken beforeSignIn = state->token();
    EXPECT_TRUE(beforeSignIn.isCurrent());
    const SessionToken first = state->begin();
    const SessionToken duringFirst = state->token();
    EXPECT_FALSE(beforeSignIn.isCurrent());
    EXPECT_TRUE(first.isCurrent());
    EXPECT_TRUE(duringFirst.isCurrent());
    EXPECT_FALSE(SessionToken().isCurrent());

    state->end();
    const SessionToken signedOut = state->token();
    EXPECT_FALSE(first.isCurrent());
    EXPECT_FALSE(signedOut.isCurrent()) << "a load asked for after a sign-out";

    const SessionToken second = state->begin();
    EXPECT_TRUE(second.isCurrent());
    EXPECT_FALSE(signedOut.isCurrent());

    ending = true;
    EXPECT_FALSE(second.isCurrent());
    ending = false;
    state->close();
    EXPECT_FALSE(second.isCurrent());
    EXPECT_FALSE(state->token().isCurrent());
}

// Sign-ins follow each other faster than the loops wake; whatever the interleaving, each
// ending session takes its loops with it, so at most the newest session's loops are left.
TEST(SessionState, RapidSignInsLeaveOnlyTheNewestLoops)
{
    TestWorkers workers;
    AppSession::instance().setSessionStopped(false);
    auto state = SessionState::create(Workers::stopping);
    std::atomic<int> passes{0};
    for (int round = 0; round < 50; ++round) {
        const SessionToken session = state->begin();
        for (auto kind : {SessionState::RefreshLoop, SessionState::TipRotation})
            startLoop(state, session, kind, passes);
    }
    ASSERT_TRUE(waitFor([&] {
        return state->runningLoops(SessionState::RefreshLoop) <= 1 &&
               state->runningLoops(SessionState::TipRotation) <= 1;
    }));
    EXPECT_TRUE(waitFor([&] { return passes > 0; }));

    // A sign-out stops the session: the newest loops end too.
    AppSession::instance().setSessionStopped(true);
    EXPECT_TRUE(waitFor([&] { return Workers::running() == 0; }));
    EXPECT_EQ(state->runningLoops(SessionState::RefreshLoop), 0);
    AppSession::instance().setSessionStopped(false);
    workers.joinAll();
}

// The owner goes while loops of several sessions are still starting.
TEST(SessionState, ClosingEndsEveryLoopStartedFromAnyThread)
{
    TestWorkers workers;
    auto state = SessionState::create(Workers::stopping);
    std::atomic<int> passes{0};
    std::vector<std::thread> starters;
    for (int t = 0; t < 4; ++t)
        starters.emplace_back([&] {
            for (int i = 0; i < 10; ++i)
                startLoop(state, state->begin(), SessionState::Watcher, passes);
        });
    for (std::thread &t : starters)
        t.join();
    state->close();
    EXPECT_TRUE(waitFor([&] { return Workers::running() == 0; }));
    EXPECT_EQ(state->runningLoops(SessionState::Watcher), 0);
    workers.joinAll();
}

} // namespace
} // namespace cloud::test
