#pragma once

#include "app/AppSession.h"
#include "platform/Gbk.h"
#include "support/FakeServiceBase.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace cloud::test {

// A local stand-in for the service's host endpoints: answers each path with the text
// it was given (in GBK, as the service sends it), records every request, and
// can hold its replies back to show what happens while a request is under way.
class HostServiceFake : public FakeServiceBase
{
public:
    HostServiceFake()
    {
        start([this](const httplib::Request &req, httplib::Response &res) { respond(req, res); });
        AppSession &session = AppSession::instance();
        session.setApiHost(host());
        session.setBaseUrl(baseUrl());
    }
    ~HostServiceFake() { stop(); }

    // `text` is program text; it goes on the wire in GBK.
    void answer(const std::string &path, const std::string &text)
    {
        std::lock_guard lock(m_mutex);
        m_answers[path] = utf8ToGbk(text);
    }
    void redirect(const std::string &path, std::string location)
    {
        std::lock_guard lock(m_mutex);
        m_redirects[path] = std::move(location);
    }
    std::vector<httplib::Request> requests() const { return arrivals(); }

private:
    void respond(const httplib::Request &req, httplib::Response &res)
    {
        std::lock_guard lock(m_mutex);
        if (const auto to = m_redirects.find(req.path); to != m_redirects.end()) {
            res.set_redirect(to->second);
            return;
        }
        const auto found = m_answers.find(req.path);
        res.set_content(found == m_answers.end() ? std::string() : found->second, "text/plain");
    }

    std::mutex m_mutex;
    std::map<std::string, std::string> m_answers;
    std::map<std::string, std::string> m_redirects;
};

} // namespace cloud::test
