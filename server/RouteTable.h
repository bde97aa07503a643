#pragma once

#include "SessionStore.h"

#include <httplib.h>

#include <functional>
#include <string>

namespace refservice {

class FaultInjector;

// Registers the service's handlers with the HTTP server and puts the same steps in front of
// each: the injected latency and faults, the session named by the cookie (none for a request
// that brings no known cookie: a handler that has state to keep makes one), and the sign-in
// guard.
class RouteTable
{
public:
    enum class Access {
        Open,     // anyone, signed in or not
        SignedIn, // a signed-out request gets the 302 to the sign-in page, never data
    };
    // `session` is the request's session; for SignedIn routes its accountId is set. A request
    // without a stored session gets one with an empty id and accountId 0.
    using Handler = std::function<void(const httplib::Request &req, httplib::Response &res,
                                       const SessionData &session)>;

    RouteTable(httplib::Server &server, SessionStore &sessions, FaultInjector &faults);

    // Patterns are httplib's: regular expressions matched against the whole path. The first
    // registered match wins.
    void get(const std::string &pattern, Access access, Handler handler);
    void post(const std::string &pattern, Access access, Handler handler);
    // Both methods, for endpoints the client calls either way.
    void getOrPost(const std::string &pattern, Access access, Handler handler);

    // The session named by the request's cookie; an empty one, stored nowhere, when there is
    // none, so that requests that never sign in cost the store nothing.
    SessionData sessionFor(const httplib::Request &req);

private:
    httplib::Server::Handler wrap(Access access, Handler handler);
    // The session, the sign-in guard and the handler of one request.
    void handle(Access access, const Handler &handler, const httplib::Request &req,
                httplib::Response &res);

    httplib::Server &m_server;
    SessionStore &m_sessions;
    FaultInjector &m_faults;
};

} // namespace refservice
