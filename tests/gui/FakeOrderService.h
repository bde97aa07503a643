#pragma once

#include "app/AppSession.h"
#include "platform/Gbk.h"
#include "support/FakeServiceBase.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace cloud::test {

// A local stand-in for the service's catalogue and order endpoints. Each route answers one
// fixed text (UTF-8 here, GBK on the wire, as the service speaks); a route without an
// answer replies with an empty body. Requests are recorded with their bodies as UTF-8.
class FakeOrderService : public FakeServiceBase
{
public:
    struct Request
    {
        std::string method;
        std::string path;
        std::string body;
    };

    FakeOrderService()
    {
        // The page a redirect leads to, answered before the recorded routes.
        server().Get("/landing", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(R"({"count":1,"data":[{"day":"5","month":"50","Annual":"500"}]})",
                            "application/json");
        });
        start([this](const httplib::Request &req, httplib::Response &res) { answer(req, res); });
        AppSession::instance().setBaseUrl(baseUrl());
    }
    ~FakeOrderService() { stop(); }

    // `method` "GET" or "POST"; `path` as the client sends it.
    void on(const std::string &method, const std::string &path, const std::string &utf8Reply)
    {
        std::lock_guard lock(m_mutex);
        m_routes[method + " " + path] = utf8Reply;
    }
    // The route answers with a redirect to a page that would give usable prices.
    void redirect(const std::string &method, const std::string &path)
    {
        std::lock_guard lock(m_mutex);
        m_redirects[method + " " + path] = true;
    }

    std::vector<Request> requests() const
    {
        std::vector<Request> out;
        for (const httplib::Request &req : arrivals())
            out.push_back({req.method, req.path, gbkToUtf8(req.body)});
        return out;
    }
    std::vector<Request> requestsTo(const std::string &path) const
    {
        std::vector<Request> out;
        for (const Request &r : requests())
            if (r.path == path)
                out.push_back(r);
        return out;
    }

private:
    void answer(const httplib::Request &req, httplib::Response &res)
    {
        std::lock_guard lock(m_mutex);
        const std::string key = req.method + " " + req.path;
        if (m_redirects.count(key)) {
            res.set_redirect("/landing");
            return;
        }
        const auto found = m_routes.find(key);
        res.set_content(found == m_routes.end() ? std::string() : utf8ToGbk(found->second),
                        "text/html");
    }

    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_routes;
    std::map<std::string, bool> m_redirects;
};

} // namespace cloud::test
