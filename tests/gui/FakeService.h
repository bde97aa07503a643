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

// A stand-in for the service on a loopback port: canned replies by path (and, for
// "/khd", by act), sent in GBK like the service; every request is recorded. Points
// AppSession at itself.
class FakeService : public FakeServiceBase
{
public:
    using Handler = std::function<std::string(const httplib::Request &)>;

    FakeService()
    {
        start([this](const httplib::Request &req, httplib::Response &res) {
            res.set_content(utf8ToGbk(answer(req)), "text/html");
        });
        AppSession &session = AppSession::instance();
        session.setApiHost(host());
        session.setBaseUrl(baseUrl());
        session.setClientInfoUrl(session.baseUrl() + "/khd?act=");
    }
    ~FakeService() { stop(); }

    // `route` is a path, or "/khd?act=" + an act.
    void on(const std::string &route, std::string reply)
    {
        on(route, [reply = std::move(reply)](const httplib::Request &) { return reply; });
    }
    void on(const std::string &route, Handler handler)
    {
        std::lock_guard lock(m_mutex);
        m_routes[route] = std::move(handler);
    }
    int count(const std::string &route) const
    {
        int n = 0;
        for (const std::string &seen : log())
            n += seen == route;
        return n;
    }
    // Routes in the order they were asked for; a host-list request as "/user/data/vpslist?page=N".
    std::vector<std::string> log() const
    {
        std::vector<std::string> routes;
        for (const httplib::Request &req : arrivals())
            routes.push_back(routeOf(req));
        return routes;
    }

private:
    static std::string routeOf(const httplib::Request &req)
    {
        if (req.path == "/khd")
            return "/khd?act=" + req.get_param_value("act");
        if (req.path == "/user/data/vpslist")
            return req.path + "?page=" + req.get_param_value("page");
        return req.path;
    }
    std::string answer(const httplib::Request &req)
    {
        Handler handler;
        {
            std::lock_guard lock(m_mutex);
            auto found = m_routes.find(routeOf(req));
            if (found == m_routes.end() && req.path == "/user/data/vpslist")
                found = m_routes.find(req.path);
            if (found != m_routes.end())
                handler = found->second;
        }
        return handler ? handler(req) : std::string();
    }

    mutable std::mutex m_mutex;
    std::map<std::string, Handler> m_routes;
};

} // namespace cloud::test
