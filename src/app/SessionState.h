#pragma once

#include "app/SessionToken.h"

#include <atomic>
#include <functional>
#include <memory>

namespace cloud {

// The signed-in session of the moment. Every sign-in begins a new session and every sign-out
// ends it; work started for a session carries its SessionToken and stops sending and showing
// anything once the token is no longer current. Shared between the main window, the session's
// controller and their workers, so it outlives all of them.
class SessionState : public std::enable_shared_from_this<SessionState>
{
public:
    // `programEnding` turns true when the program has begun to end; no session is current then.
    static std::shared_ptr<SessionState> create(std::function<bool()> programEnding = {});

    // A sign-in: a new session begins; the tokens of earlier ones stop being current.
    SessionToken begin();
    // A sign-out: no session is current until the next sign-in.
    void end();
    // The owner is gone: nothing is current any more, for good.
    void close() { m_closed = true; }
    bool closed() const { return m_closed.load(); }
    // The session of the moment; a token taken while signed out is never current.
    SessionToken token() const;

    // Loops that run now, by kind; each loop counts itself in and out.
    enum Loop { Watcher = 0, RefreshLoop = 1, TipRotation = 2, LoopKinds = 3 };
    int runningLoops(Loop kind) const { return m_loops[kind].load(); }

    // Counts a loop in for as long as it lives.
    class LoopScope
    {
    public:
        LoopScope(SessionState &owner, Loop kind);
        ~LoopScope();
        LoopScope(const LoopScope &) = delete;
        LoopScope &operator=(const LoopScope &) = delete;

    private:
        SessionState &m_owner;
        Loop m_kind;
    };

private:
    friend class SessionToken;
    explicit SessionState(std::function<bool()> programEnding);
    bool isCurrent(int generation) const;

    std::function<bool()> m_programEnding;
    std::atomic<int> m_generation{0};
    // Only a sign-out ends the session of the moment: before the first sign-in the window's
    // own loads (a preview, a window driven without a sign-in) still count as current.
    std::atomic<bool> m_signedOut{false};
    std::atomic<bool> m_closed{false};
    std::atomic<int> m_loops[LoopKinds]{};
};

} // namespace cloud
