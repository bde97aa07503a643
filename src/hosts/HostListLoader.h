#pragma once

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
// Every request names the session generation it was made in; a load whose generation is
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
        // Hands a page loaded for a generation to the list (the caller carries it to the GUI
        // thread, and looks at the generation again there).
        std::function<void(HostPage, int generation)> apply;
        // False once a load of that generation is to send and show nothing (signed out, list
        // gone, program ending).
        std::function<bool(int generation)> live;
    };

    explicit HostListLoader(Hooks hooks);

    // From any thread; never waits: the load runs on a worker of its own.
    void request(int generation);
    // From a worker: the load runs on the calling worker, after what that worker did
    // before (the navigation's session check). Served by the running load when one runs.
    void loadHere(int generation);
    // Loads that have run to the end (for diagnostics and tests).
    int completedLoads() const;

private:
    struct Shared;
    static bool claim(Shared &shared, int generation);
    static void runLoads(const std::shared_ptr<Shared> &shared, int generation);
    static void loadOnce(Shared &shared, int generation);

    std::shared_ptr<Shared> m_shared;
};

} // namespace cloud
