#pragma once

#include "app/AppSession.h"
#include "app/SessionToken.h"

namespace cloud {

// Whether a background loop of a session (the refresh loop, the tip rotation) goes on: its
// session is still the current one and its work has not been stopped by a sign-out or a
// failed session check (`sessionStopped`, which every such loop ends on).
inline bool sessionLoopGoesOn(const SessionToken &session)
{
    return session.isCurrent() && !AppSession::instance().sessionStopped();
}

} // namespace cloud
