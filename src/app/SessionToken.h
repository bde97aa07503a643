#pragma once

#include <memory>

namespace cloud {

class SessionState;

// Names the signed-in session a piece of work was started for. Work keeps its token and asks
// it, before it sends and before it shows, whether its session is still the current one.
class SessionToken
{
public:
    // A token of no session: never current.
    SessionToken() = default;

    // The session is still the current one: no sign-out or new sign-in came between, the
    // owner still exists and the program is not ending.
    bool isCurrent() const;

private:
    friend class SessionState;
    SessionToken(std::shared_ptr<const SessionState> state, int generation)
        : m_state(std::move(state)), m_generation(generation)
    {}

    std::shared_ptr<const SessionState> m_state;
    int m_generation = 0;
};

} // namespace cloud
