#pragma once

#include "app/SessionToken.h"
#include "hosts/HostPage.h"

#include <functional>
#include <memory>
#include <string>

namespace cloud {

// Loads the visible page of the host list on a worker, one load at a time. Loads are asked
// for from several places (the navigation, the refresh loop, the page selector, the host
// operations); a request made while a load runs is remembered and served by one more load
// after it, so the list is never rewritten by two loads at once and never left on an
// older answer than the last request.
//
// Every request carries the token of the session it was made in; a load whose session is
// over (a sign-out came between) sends nothing and hands over nothing.
class HostListLoader
{
public:
    struct Hooks
    {
        // The page selector's text, as the GUI thread last recorded it.
        std::function<std::string()> selectorText;
        // The reply for a request path ("" when there was none).
        std::function<std::string(const std::string &)> fetch;
        // Hands a page loaded for a session to the list (the caller carries it to the GUI
        // thread, and asks the token again there).
        std::function<void(HostPage, SessionToken)> apply;
    };

    explicit HostListLoader(Hooks hooks);

    // From any thread; never waits: the load runs on a worker of its own.
    void request(SessionToken session);
    // From a worker: the load runs on the calling worker, after what that worker did
    // before (the navigation's session check). Served by the running load when one runs.
    void loadHere(SessionToken session);
    // Loads that have run to the end (for diagnostics and tests).
    int completedLoads() const;

private:
    struct Shared;
    static bool claim(Shared &shared, const SessionToken &session);
    static void runLoads(const std::shared_ptr<Shared> &shared, SessionToken session);
    static void loadOnce(Shared &shared, const SessionToken &session);

    std::shared_ptr<Shared> m_shared;
};

} // namespace cloud
