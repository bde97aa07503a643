#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace refservice {

// What the service remembers about one browser or client between requests.
struct SessionData
{
    std::string id;             // 32 lower-case hex digits, the cookie value
    std::int64_t accountId = 0; // 0 while signed out
    std::string captcha;        // text of the last captcha picture served, until it ends
    int captchaAttempts = 0;    // sign-in attempts made with that picture
};

// The sessions behind the session cookie. A request without a cookie gets none: a session is
// made only when there is something to keep (a captcha picture, a sign-in). Signed-out and
// signed-in sessions live in two pools of `capacity` each, so that anonymous clients, however
// many, only push each other out, never a signed-in user; within a pool the longest idle
// session gives way to a new one, and one account holds at most `sessionsPerAccount`, so that
// its own sign-ins repeated without the cookie cannot push out other users either. A session
// ends after `idleLimit` without a request. Thread-safe.
class SessionStore
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr const char *cookieName = "sid";
    static constexpr int captchaAttempts = 3;
    static constexpr std::size_t sessionsPerAccount = 16;

    explicit SessionStore(std::chrono::seconds idleLimit = std::chrono::minutes(20),
                          std::size_t capacity = 10000, Clock clock = {});

    // A new signed-out session, for a client that has state to keep before it signs in.
    SessionData create();
    // The session with `id`, refreshed; nullopt when it is unknown or has ended.
    std::optional<SessionData> touch(const std::string &id);
    bool signIn(const std::string &id, std::int64_t accountId);
    // A new session signed in to `accountId`, replacing the session `oldId`, so that an id
    // known before the sign-in (set by someone else, say) is worth nothing after it.
    SessionData reissue(const std::string &oldId, std::int64_t accountId);
    void signOut(const std::string &id);
    // A new picture: it replaces the one before, and its attempts count from zero.
    void setCaptcha(const std::string &id, const std::string &text);
    // One sign-in attempt with the typed text. True when it matches the session's picture.
    // Every attempt counts against the picture, and after `captchaAttempts` of them it is
    // spent; so a wrong password can be corrected without a new picture, while the digits
    // cannot be found by trying. A successful sign-in ends the picture (endCaptcha).
    bool attemptCaptcha(const std::string &id, const std::string &typed);
    void endCaptcha(const std::string &id);
    std::size_t size();
    std::size_t signedInCount();

    // The value of our cookie in a Cookie request header; empty when absent or malformed.
    static std::string idFromCookieHeader(const std::string &header);
    static std::string setCookieValue(const std::string &id);

private:
    struct Entry
    {
        SessionData data;
        std::chrono::steady_clock::time_point lastSeen;
    };

    using Pool = std::unordered_map<std::string, Entry>;

    std::chrono::steady_clock::time_point now() const;
    bool expired(const Entry &entry) const;
    Pool &poolFor(std::int64_t accountId) { return accountId == 0 ? m_signedOut : m_signedIn; }
    // The entry of `id` in either pool, whether or not it has ended; nullptr when unknown.
    Entry *find(const std::string &id);
    void makeRoom(Pool &pool, std::int64_t accountId);
    void insert(Entry entry);
    // Gives the session `id` to `accountId` (0: signs it out), moving it to that pool.
    bool assign(const std::string &id, std::int64_t accountId);
    SessionData createLocked(std::int64_t accountId);

    std::chrono::seconds m_idleLimit;
    std::size_t m_capacity;
    Clock m_clock;
    std::mutex m_mutex;
    Pool m_signedOut;
    Pool m_signedIn;
};

} // namespace refservice
