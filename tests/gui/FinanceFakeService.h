#pragma once

#include "app/AppSession.h"
#include "platform/Gbk.h"
#include "support/FakeServiceBase.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace cloud::test {

// A stand-in for the service's finance endpoints on a loopback port: answers each path
// with a set text (GBK on the wire, like the service), records what arrives, and can
// hold its answers back until the test lets them go.
class FinanceFakeService : public FakeServiceBase
{
public:
    struct Request
    {
        std::string method;
        std::string path;
        std::string target; // path and query as sent
        std::string body;   // bytes as they came (GBK)
    };

    FinanceFakeService()
    {
        start([this](const httplib::Request &req, httplib::Response &res) {
            res.set_content(utf8ToGbk(replyFor(req)), "text/plain");
        });
        AppSession &s = AppSession::instance();
        s.setApiHost(host());
        s.setBaseUrl(baseUrl());
    }
    ~FinanceFakeService() { stop(); }

    // The UTF-8 text that `path` (without its query) answers with; unset paths answer "".
    void answer(const std::string &path, std::string replyUtf8)
    {
        std::lock_guard lock(m_mutex);
        m_replies[path] = std::move(replyUtf8);
    }
    // Answers `path` with a text made from the request's path and query.
    void answerBy(const std::string &path, std::function<std::string(const std::string &)> reply)
    {
        std::lock_guard lock(m_mutex);
        m_makers[path] = std::move(reply);
    }
    std::vector<Request> requests() const
    {
        std::vector<Request> out;
        for (const httplib::Request &req : arrivals())
            out.push_back({req.method, req.path, req.target, req.body});
        return out;
    }

private:
    std::string replyFor(const httplib::Request &req)
    {
        std::function<std::string(const std::string &)> maker;
        {
            std::lock_guard lock(m_mutex);
            const auto made = m_makers.find(req.path);
            if (made == m_makers.end()) {
                const auto found = m_replies.find(req.path);
                return found == m_replies.end() ? std::string() : found->second;
            }
            maker = made->second;
        }
        return maker(req.target);
    }

    std::mutex m_mutex;
    std::map<std::string, std::string> m_replies;
    std::map<std::string, std::function<std::string(const std::string &)>> m_makers;
};

} // namespace cloud::test
