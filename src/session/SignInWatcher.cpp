/*
 * Starts one worker that, once a second until the state closes or workers stop, runs the given
 * initialisation whenever AppSession's sign-in flag is up.
 */
#include "session/SignInWatcher.h"

#include "app/AppSession.h"
#include "app/SessionState.h"
#include "platform/Pacing.h"
#include "ui/Workers.h"

namespace cloud {

void SignInWatcher::start(std::shared_ptr<SessionState> state, std::function<void()> initialise)
{
    Workers::start([state = std::move(state), initialise = std::move(initialise)] {
        SessionState::LoopScope scope(*state, SessionState::Watcher);
        while (!state->closed() && !Workers::stopping()) {
            // A flag still up on the next pass runs initialise again.
            if (AppSession::instance().signedInFlag())
                initialise();
            Pacing::instance().pause(std::chrono::seconds(1));
        }
    });
}

} // namespace cloud
