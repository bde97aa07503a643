#include "platform/Pacing.h"
#include "support/TestPacing.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

namespace cloud::test {
namespace {

// A pause that lasts until the test lets it end, and then draws a number, as a flow's
// random pause does.
class HeldPacing : public Pacing
{
public:
    void pause(std::chrono::milliseconds) override
    {
        std::unique_lock lock(m_mutex);
        m_entered = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
        m_drawn = m_engine();
    }
    int randomBetween(int low, int) override { return low; }
    void interrupt() override {}

    void waitUntilEntered()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_entered; });
    }
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_released = false;
    std::mt19937 m_engine;
    unsigned m_drawn = 0;
};

} // namespace

// A flow that ends late is still in a pause when the next part of the program (or the next
// test) installs another pacing; its pause must end on the pacing it began with.
TEST(Pacing, AReplacedPacingOutlivesThePauseInProgress)
{
    auto held = std::make_shared<HeldPacing>();
    HeldPacing *inUse = held.get();
    Pacing::install(std::move(held));
    std::thread worker([] { Pacing::instance().pause(std::chrono::seconds(1)); });
    inUse->waitUntilEntered();

    Pacing::install(std::make_shared<TestPacing>());
    inUse->release(); // the worker's pacing is still there to be released
    worker.join();
    Pacing::install(nullptr);
}

} // namespace cloud::test
