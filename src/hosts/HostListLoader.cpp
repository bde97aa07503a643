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
    int againGeneration = 0; // the generation of the latest request made during a load
    std::atomic<int> completed{0};
};

HostListLoader::HostListLoader(Hooks hooks) : m_shared(std::make_shared<Shared>())
{
    m_shared->hooks = std::move(hooks);
}

// True when the caller is to run the loads; false when the running load will serve it.
bool HostListLoader::claim(Shared &shared, int generation)
{
    std::lock_guard lock(shared.mutex);
    if (shared.running) {
        shared.again = true;
        shared.againGeneration = generation;
        return false;
    }
    shared.running = true;
    shared.again = false;
    return true;
}

void HostListLoader::request(int generation)
{
    if (!claim(*m_shared, generation))
        return;
    std::shared_ptr<Shared> shared = m_shared;
    Workers::start([shared, generation] { runLoads(shared, generation); });
}

void HostListLoader::loadHere(int generation)
{
    if (claim(*m_shared, generation))
        runLoads(m_shared, generation);
}

int HostListLoader::completedLoads() const
{
    return m_shared->completed.load();
}

void HostListLoader::runLoads(const std::shared_ptr<Shared> &shared, int generation)
{
    while (true) {
        loadOnce(*shared, generation);
        std::lock_guard lock(shared->mutex);
        if (!shared->again) {
            shared->running = false;
            return;
        }
        shared->again = false;
        generation = shared->againGeneration;
    }
}

void HostListLoader::loadOnce(Shared &shared, int generation)
{
    const Hooks &hooks = shared.hooks;
    if (!hooks.live(generation))
        return;
    const std::int64_t page = HostPage::requestedPage(hooks.selectorText());
    HostPage loaded = HostPage::parse(hooks.fetch(HostPage::requestPath(page)));
    if (hooks.live(generation))
        hooks.apply(std::move(loaded), generation);
    ++shared.completed;
}

} // namespace cloud
