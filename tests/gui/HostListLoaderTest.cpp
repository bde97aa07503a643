#include "HostReplies.h"

#include "hosts/HostListLoader.h"
#include "hosts/SharedText.h"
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
    Gate gate;
    SharedText selector;
    selector.set("2");
    std::atomic<int> applied{0};
    HostListLoader loader({[&] { return selector.get(); },
                           [&](const std::string &path) { return gate.fetch(path); },
                           [&](HostPage page, int) { applied += int(page.records.size()); },
                           [](int) { return true; }});
    loader.request(1);
    gate.waitForRequests(1);
    selector.set("3"); // written before the next request, as the GUI thread does
    for (int i = 0; i < 5; ++i)
        loader.request(1);
    gate.open();
    Workers::resetForTests();

    EXPECT_EQ(gate.paths(), (std::vector<std::string>{"/user/data/vpslist?page=2&limit=5&ljs=1",
                                                      "/user/data/vpslist?page=3&limit=5&ljs=1"}));
    EXPECT_EQ(loader.completedLoads(), 2);
    EXPECT_EQ(applied, 2);

    // Idle again: the next request starts a load of its own.
    loader.request(1);
    Workers::resetForTests();
    EXPECT_EQ(loader.completedLoads(), 3);
}

TEST(HostListLoader, NothingIsDeliveredOnceTheListIsGone)
{
    std::atomic<bool> alive{true};
    std::atomic<int> applied{0};
    HostListLoader loader({[] { return std::string("1"); },
                           [&](const std::string &) {
                               alive = false;
                               return hostListReply(1, someHosts(1));
                           },
                           [&](HostPage, int) { ++applied; }, [&](int) { return alive.load(); }});
    loader.request(1);
    Workers::resetForTests();
    EXPECT_EQ(applied, 0);
}

// Requests carry the session generation they were made in. One whose generation ended
// before its load started sends nothing; one that ended during the load hands over
// nothing; a later request of the new generation is served as usual.
TEST(HostListLoader, RequestsOfAnEndedGenerationSendAndDeliverNothing)
{
    Gate gate;
    std::atomic<int> current{1};
    std::vector<int> delivered;
    std::mutex mutex;
    HostListLoader loader({[] { return std::string("1"); },
                           [&](const std::string &path) { return gate.fetch(path); },
                           [&](HostPage, int generation) {
                               std::lock_guard lock(mutex);
                               delivered.push_back(generation);
                           },
                           [&](int generation) { return generation == current.load(); }});
    loader.request(1);
    gate.waitForRequests(1);
    loader.request(1); // queued behind the running load
    current = 2;       // a sign-out: both belong to the ended generation
    gate.open();
    Workers::resetForTests();
    EXPECT_EQ(gate.paths().size(), 1u);
    EXPECT_TRUE(delivered.empty());

    loader.request(1); // asked for by an operation that ended after the sign-out
    Workers::resetForTests();
    EXPECT_EQ(gate.paths().size(), 1u);
    loader.request(2);
    Workers::resetForTests();
    EXPECT_EQ(gate.paths().size(), 2u);
    EXPECT_EQ(delivered, std::vector<int>{2});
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
                           [](HostPage, int) {}, [](int) { return true; }});
    std::thread::id caller;
    std::thread([&] {
        caller = std::this_thread::get_id();
        steps.push_back("check");
        loader.loadHere(1);
    }).join();
    EXPECT_EQ(steps, (std::vector<std::string>{"check", "load"}));
    EXPECT_EQ(loadThread, caller);
    EXPECT_EQ(loader.completedLoads(), 1);
}

} // namespace
} // namespace cloud::test
