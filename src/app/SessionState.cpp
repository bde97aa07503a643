#include "app/SessionState.h"

namespace cloud {

std::shared_ptr<SessionState> SessionState::create(std::function<bool()> programEnding)
{
    return std::shared_ptr<SessionState>(new SessionState(std::move(programEnding)));
}

SessionState::SessionState(std::function<bool()> programEnding)
    : m_programEnding(std::move(programEnding))
{}

SessionToken SessionState::begin()
{
    const int generation = ++m_generation;
    m_signedOut = false;
    return SessionToken(shared_from_this(), generation);
}

void SessionState::end()
{
    m_signedOut = true;
    ++m_generation;
}

SessionToken SessionState::token() const
{
    return SessionToken(shared_from_this(), m_generation.load());
}

// A loop that wakes from a pause after a sign-out and a new sign-in finds a newer generation
// and ends itself instead of running beside its successor.
bool SessionState::isCurrent(int generation) const
{
    return !m_closed && !m_signedOut && generation == m_generation &&
           !(m_programEnding && m_programEnding());
}

SessionState::LoopScope::LoopScope(SessionState &owner, Loop kind) : m_owner(owner), m_kind(kind)
{
    ++m_owner.m_loops[kind];
}

SessionState::LoopScope::~LoopScope()
{
    --m_owner.m_loops[m_kind];
}

} // namespace cloud
