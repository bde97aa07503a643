/*
 * Runs host-list loads one at a time. claim admits a single runner under the mutex, while a
 * request that finds a load running only records its session and sets again. The runner keeps
 * calling loadOnce until no request came in during the last load. Shared is held by shared_ptr, so
 * a worker's loop keeps it alive past the loader.
 */
#include "hosts/HostListLoader.h"

#include "ui/Workers.h"

#include <atomic>
#include <mutex>

namespace cloud {

struct HostListLoader::Shared
{
    Hooks hooks;
    std::mutex mutex;
    bool running = false;
    bool again = false;
    SessionToken againSession; // the session of the latest request made during a load
    std::atomic<int> completed{0};
};

HostListLoader::HostListLoader(Hooks hooks) : m_shared(std::make_shared<Shared>())
{
    m_shared->hooks = std::move(hooks);
}

// True when the caller is to run the loads; false when the running load will serve it.
bool HostListLoader::claim(Shared &shared, const SessionToken &session)
{
    std::lock_guard lock(shared.mutex);
    if (shared.running) {
        shared.again = true;
        // Only the latest session is kept: three requests during one load still cause exactly one
        // more load, with the third request's token.
        shared.againSession = session;
        return false;
    }
    shared.running = true;
    shared.again = false;
    return true;
}

void HostListLoader::request(SessionToken session)
{
    if (!claim(*m_shared, session))
        return;
    std::shared_ptr<Shared> shared = m_shared;
    Workers::start([shared, session = std::move(session)] { runLoads(shared, session); });
}

void HostListLoader::loadHere(SessionToken session)
{
    if (claim(*m_shared, session))
        runLoads(m_shared, std::move(session));
}

int HostListLoader::completedLoads() const
{
    return m_shared->completed.load();
}

void HostListLoader::runLoads(const std::shared_ptr<Shared> &shared, SessionToken session)
{
    while (true) {
        loadOnce(*shared, session);
        // running is cleared under the lock claim takes, so a concurrent request either sets again
        // for this loop or starts a fresh runner.
        std::lock_guard lock(shared->mutex);
        if (!shared->again) {
            shared->running = false;
            return;
        }
        shared->again = false;
        session = shared->againSession;
    }
}

void HostListLoader::loadOnce(Shared &shared, const SessionToken &session)
{
    const Hooks &hooks = shared.hooks;
    if (!session.isCurrent())
        return;
    const std::int64_t page = HostPage::requestedPage(hooks.selectorText());
    HostPage loaded = HostPage::parse(hooks.fetch(HostPage::requestPath(page)));
    // The session is checked again after the fetch, since a sign-out may have come during it;
    // completed still counts such a load.
    if (session.isCurrent())
        hooks.apply(std::move(loaded), session);
    ++shared.completed;
}

} // namespace cloud
