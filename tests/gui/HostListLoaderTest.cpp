#include "HostReplies.h"

#include "app/SessionState.h"
#include "hosts/HostListLoader.h"
#include "hosts/SharedText.h"
#include "support/TestWorkers.h"
#include "ui/Workers.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace cloud::test {
namespace {

// A fetch that holds every request until the test lets it go.
class Gate
{
public:
    std::string fetch(const std::string &path)
    {
        std::unique_lock lock(m_mutex);
        m_paths.push_back(path);
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
        return hostListReply(1, someHosts(1));
    }
    void waitForRequests(std::size_t n)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_paths.size() >= n; });
    }
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    std::vector<std::string> paths()
    {
        std::lock_guard lock(m_mutex);
        return m_paths;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_paths;
    bool m_open = false;
};

TEST(HostListLoader, RequestsDuringALoadAreServedByOneMoreLoad)
{
    TestWorkers workers;
    Gate gate;
    SharedText selector;
    selector.set("2");
    std::atomic<int> applied{0};
    const SessionToken session = SessionState::create()->token();
    HostListLoader loader(
        {[&] { return selector.get(); }, [&](const std::string &path) { return gate.fetch(path); },
         [&](HostPage page, SessionToken) { applied += int(page.records.size()); }});
    loader.request(session);
    gate.waitForRequests(1);
    selector.set("3"); // written before the next request, as the GUI thread does
    for (int i = 0; i < 5; ++i)
        loader.request(session);
    gate.open();
    workers.joinAll();

    EXPECT_EQ(gate.paths(), (std::vector<std::string>{"/user/data/vpslist?page=2&limit=5&ljs=1",
                                                      "/user/data/vpslist?page=3&limit=5&ljs=1"}));
    EXPECT_EQ(loader.completedLoads(), 2);
    EXPECT_EQ(applied, 2);

    // Idle again: the next request starts a load of its own.
    loader.request(session);
    workers.joinAll();
    EXPECT_EQ(loader.completedLoads(), 3);
}

TEST(HostListLoader, NothingIsDeliveredOnceTheListIsGone)
{
    TestWorkers workers;
    std::shared_ptr<SessionState> state = SessionState::create();
    std::atomic<int> applied{0};
    HostListLoader loader({[] { return std::string("1"); },
                           [&](const std::string &) {
                               state->close();
                               return hostListReply(1, someHosts(1));
                           },
                           [&](HostPage, SessionToken) { ++applied; }});
    loader.request(state->token());
    workers.joinAll();
    EXPECT_EQ(applied, 0);
}

// Requests carry the session they were made in. One whose session ended before its load
// started sends nothing; one that ended during the load hands over nothing; a request
// made after the sign-out sends nothing; one of the next session is served as usual.
TEST(HostListLoader, RequestsOfAnEndedSessionSendAndDeliverNothing)
{
    TestWorkers workers;
    Gate gate;
    std::shared_ptr<SessionState> state = SessionState::create();
    const SessionToken first = state->begin();
    std::atomic<int> delivered{0};
    HostListLoader loader({[] { return std::string("1"); },
                           [&](const std::string &path) { return gate.fetch(path); },
                           [&](HostPage, SessionToken session) {
                               EXPECT_TRUE(session.isCurrent());
                               ++delivered;
                           }});
    loader.request(first);
    gate.waitForRequests(1);
    loader.request(first); // queued behind the running load
    state->end();          // a sign-out: both belong to the ended session
    gate.open();
    workers.joinAll();
    EXPECT_EQ(gate.paths().size(), 1u);
    EXPECT_EQ(delivered, 0);

    loader.request(state->token()); // asked for by an operation that ended after the sign-out
    workers.joinAll();
    EXPECT_EQ(gate.paths().size(), 1u);
    loader.request(state->begin());
    workers.joinAll();
    EXPECT_EQ(gate.paths().size(), 2u);
    EXPECT_EQ(delivered, 1);
}

// loadHere() runs the load on the calling worker, after what that worker did first.
TEST(HostListLoader, LoadHereRunsOnTheCallersThreadAfterItsFirstStep)
{
    std::vector<std::string> steps;
    std::thread::id loadThread;
    HostListLoader loader({[] { return std::string("1"); },
                           [&](const std::string &) {
                               loadThread = std::this_thread::get_id();
                               steps.push_back("load");
                               return hostListReply(1, someHosts(1));
                           },
                           [](HostPage, SessionToken) {}});
    std::thread::id caller;
    std::thread([&] {
        caller = std::this_thread::get_id();
        steps.push_back("check");
        loader.loadHere(SessionState::create()->token());
    }).join();
    EXPECT_EQ(steps, (std::vector<std::string>{"check", "load"}));
    EXPECT_EQ(loadThread, caller);
    EXPECT_EQ(loader.completedLoads(), 1);
}

} // namespace
} // namespace cloud::test
