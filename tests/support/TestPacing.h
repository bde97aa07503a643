#pragma once

#include "platform/Pacing.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace cloud::test {

// The pacing of the tests. Every pause and random draw is recorded; draws give the low end.
// A pause first runs the hook, if one is set, on the pausing thread (a test looks at a window
// at that moment, or changes the world); while gated, a pause of a second or more then waits
// until the test releases it, so that the test sees each step's controls; last, it waits
// for real `msPerSecond` milliseconds per second asked for (0, the default: not at all), so
// that background loops run their passes quickly without spinning, their timing in
// proportion.
class TestPacing : public Pacing
{
public:
    static constexpr std::chrono::milliseconds gatedFrom{1000};

    explicit TestPacing(int msPerSecond = 0) : m_msPerSecond(msPerSecond) {}

    void pause(std::chrono::milliseconds ms) override
    {
        std::function<void(std::chrono::milliseconds)> hook;
        {
            std::lock_guard lock(m_mutex);
            m_pauses.push_back(ms);
            m_total += ms;
            hook = m_hook;
        }
        if (hook)
            hook(ms);
        waitWhileGated(ms);
        if (m_msPerSecond > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(ms.count() * m_msPerSecond));
    }
    int randomBetween(int low, int high) override
    {
        std::lock_guard lock(m_mutex);
        m_draws.push_back({low, high});
        return low;
    }
    void interrupt() override
    {
        std::lock_guard lock(m_mutex);
        m_interrupted = true;
        m_wake.notify_all();
    }

    void setHook(std::function<void(std::chrono::milliseconds)> hook)
    {
        std::lock_guard lock(m_mutex);
        m_hook = std::move(hook);
    }
    void setGated(bool gated)
    {
        std::lock_guard lock(m_mutex);
        m_gated = gated;
    }
    // Lets one held pause (the current or the next) go on.
    void release()
    {
        std::lock_guard lock(m_mutex);
        ++m_releases;
        m_wake.notify_all();
    }
    int waiting() const
    {
        std::lock_guard lock(m_mutex);
        return m_waiting;
    }
    std::vector<std::chrono::milliseconds> pauses() const
    {
        std::lock_guard lock(m_mutex);
        return m_pauses;
    }
    // The pauses of a flow's own steps, without the short polls of its animation waits.
    std::vector<std::chrono::milliseconds> stepPauses() const
    {
        std::vector<std::chrono::milliseconds> steps;
        for (auto ms : pauses()) {
            if (ms > std::chrono::milliseconds(20))
                steps.push_back(ms);
        }
        return steps;
    }
    std::vector<std::pair<int, int>> draws() const
    {
        std::lock_guard lock(m_mutex);
        return m_draws;
    }
    // The time asked for so far, all pauses together.
    std::chrono::milliseconds total() const
    {
        std::lock_guard lock(m_mutex);
        return m_total;
    }

private:
    void waitWhileGated(std::chrono::milliseconds ms)
    {
        std::unique_lock lock(m_mutex);
        if (!m_gated || ms < gatedFrom)
            return;
        ++m_waiting;
        m_wake.wait(lock, [this] { return m_releases > 0 || m_interrupted; });
        if (m_releases > 0)
            --m_releases;
        --m_waiting;
    }

    const int m_msPerSecond;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::function<void(std::chrono::milliseconds)> m_hook;
    std::vector<std::chrono::milliseconds> m_pauses;
    std::vector<std::pair<int, int>> m_draws;
    std::chrono::milliseconds m_total{0};
    bool m_gated = false;
    bool m_interrupted = false;
    int m_releases = 0;
    int m_waiting = 0;
};

// The test pacing with real pauses shortened: a second lasts `msPerSecond` milliseconds, 4
// unless given, as the main window's background loops are run in the tests.
class ShortPacing : public TestPacing
{
public:
    explicit ShortPacing(int msPerSecond = 4) : TestPacing(msPerSecond) {}
};

} // namespace cloud::test
