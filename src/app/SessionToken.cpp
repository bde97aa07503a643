/*
 * A token is current only when it has a state and that state accepts its generation.
 */
#include "app/SessionToken.h"

#include "app/SessionState.h"

namespace cloud {

bool SessionToken::isCurrent() const
{
    return m_state && m_state->isCurrent(m_generation);
}

} // namespace cloud
