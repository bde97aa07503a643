#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cloud::test {

// What every stand-in for the service shares: a loopback HTTP server on a port of its own,
// the requests in the order they arrived, and a switch that holds every reply back until the
// test lets them go (to show what happens while a request is under way). A fake adds its
// answers by serving through start().
class FakeServiceBase
{
public:
    FakeServiceBase(const FakeServiceBase &) = delete;
    FakeServiceBase &operator=(const FakeServiceBase &) = delete;

    int port() const { return m_port; }
    std::string host() const { return "127.0.0.1:" + std::to_string(m_port); }
    std::string baseUrl() const { return "http://" + host(); }

    // Requests still arrive and are counted while held; their replies wait for release().
    void hold()
    {
        std::lock_guard lock(m_mutex);
        m_held = true;
    }
    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_held = false;
        }
        m_released.notify_all();
    }

    // Every request so far as it arrived, held ones included.
    std::vector<httplib::Request> arrivals() const
    {
        std::lock_guard lock(m_mutex);
        return m_arrivals;
    }
    std::size_t requestCount() const
    {
        std::lock_guard lock(m_mutex);
        return m_arrivals.size();
    }
    // Requests to `path` (without its query).
    std::size_t requestCount(const std::string &path) const
    {
        std::lock_guard lock(m_mutex);
        std::size_t count = 0;
        for (const httplib::Request &req : m_arrivals)
            count += req.path == path ? 1 : 0;
        return count;
    }

protected:
    using Respond = std::function<void(const httplib::Request &, httplib::Response &)>;

    FakeServiceBase() = default;
    ~FakeServiceBase() { stop(); }

    // Routes registered here before start() answer first, uncounted and never held.
    httplib::Server &server() { return m_server; }

    // Answers GET and POST on every path with `respond`, once the request is recorded and no
    // longer held, and returns when the server listens.
    void start(Respond respond)
    {
        m_respond = std::move(respond);
        const auto serve = [this](const httplib::Request &req, httplib::Response &res) {
            arrive(req);
            m_respond(req, res);
        };
        m_server.Get(".*", serve);
        m_server.Post(".*", serve);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }

    // Lets held replies go and stops serving. A fake calls it first in its destructor, so
    // that no reply is being made from a part of it already destroyed.
    void stop()
    {
        release();
        if (!m_thread.joinable())
            return;
        m_server.stop();
        m_thread.join();
    }

private:
    void arrive(const httplib::Request &req)
    {
        std::unique_lock lock(m_mutex);
        m_arrivals.push_back(req);
        m_released.wait(lock, [this] { return !m_held; });
    }

    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    Respond m_respond;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_held = false;
    std::vector<httplib::Request> m_arrivals;
};

} // namespace cloud::test
