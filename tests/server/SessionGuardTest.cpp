#include "Browser.h"
#include "ServiceFixture.h"

#include "SessionStore.h"

#include <gtest/gtest.h>

using namespace refservice;
using namespace refservice::test;

namespace {

std::string cookieId(const httplib::Result &res)
{
    return SessionStore::idFromCookieHeader(res->get_header_value("Set-Cookie"));
}

} // namespace

TEST(SessionGuard, ASessionIsMadeOnlyWhenThereIsStateToKeep)
{
    RunningService service;
    auto client = service.client();
    // Requests that keep nothing get no cookie, whatever cookie they bring.
    for (const std::string cookie : {"", "sid=0123456789abcdef0123456789abcdef", "sid=../../x"}) {
        const httplib::Headers headers =
            cookie.empty() ? httplib::Headers{} : httplib::Headers{{"Cookie", cookie}};
        for (const char *target : {"/khd?act=ver", "/", "/user/logout.asp", "/user/userinfo"}) {
            const auto res = client->Get(target, headers);
            ASSERT_TRUE(res) << target;
            EXPECT_FALSE(res->has_header("Set-Cookie")) << target << " " << cookie;
        }
    }
    EXPECT_EQ(service.app().sessions().size(), 0u);

    // The captcha picture must be remembered for the sign-in: it makes the session.
    const auto first = client->Get("/user/captcha?id=0.5");
    ASSERT_TRUE(first);
    const std::string id = cookieId(first);
    ASSERT_EQ(id.size(), 32u);
    EXPECT_NE(first->get_header_value("Set-Cookie").find("path=/"), std::string::npos);
    const httplib::Headers known = {{"Cookie", "other=1; sid=" + id}};
    for (const char *target : {"/user/captcha?id=0.6", "/khd?act=ver"})
        EXPECT_FALSE(client->Get(target, known)->has_header("Set-Cookie")) << target;
    EXPECT_EQ(service.app().sessions().size(), 1u);
}

// A flood of clients that never sign in, some of which load captcha pictures, pushes out
// neither a signed-in user nor, past the pool's bound, anything but its own sessions.
TEST(SessionGuard, AnonymousFloodLeavesSignedInSessionsAlone)
{
    SessionStore store(std::chrono::minutes(20), 50);
    const std::string signedIn = store.create().id;
    ASSERT_TRUE(store.signIn(signedIn, 7));
    for (int i = 0; i < 500; ++i)
        store.setCaptcha(store.create().id, "1234");
    EXPECT_EQ(store.size(), 51u);
    ASSERT_TRUE(store.touch(signedIn));
    EXPECT_EQ(store.touch(signedIn)->accountId, 7);

    // One account signing in again and again without its cookie only pushes out its own.
    std::string first;
    for (std::size_t i = 0; i < SessionStore::sessionsPerAccount + 5; ++i) {
        const std::string id = store.reissue({}, 9).id;
        if (first.empty())
            first = id;
    }
    EXPECT_TRUE(store.touch(signedIn));
    EXPECT_FALSE(store.touch(first));
    EXPECT_EQ(store.signedInCount(), 1 + SessionStore::sessionsPerAccount);

    RunningService service;
    Browser user(service);
    ASSERT_EQ(user.signIn("13800000000", "demo1234"), "1000");
    auto client = service.client();
    for (int i = 0; i < 300; ++i) {
        const auto res = i % 3 == 0   ? client->Get("/user/userinfo")
                         : i % 3 == 1 ? client->Get("/user/captcha?id=0.1")
                                      : client->Post("/user/loginpost", "username=x&captcha=1",
                                                     "application/x-www-form-urlencoded");
        ASSERT_TRUE(res) << i;
    }
    // Only the pictures made sessions, and none of them is signed in.
    EXPECT_EQ(service.app().sessions().size(), 1u + 100u);
    EXPECT_EQ(service.app().sessions().signedInCount(), 1u);
    EXPECT_EQ(user.accountId(), 1);
}

TEST(SessionGuard, UserPagesRedirectSignedOutRequestsToTheSignInPage)
{
    RunningService service;
    auto client = service.client();
    const auto first = client->Get("/user/captcha?id=0.5");
    const httplib::Headers signedOut = {{"Cookie", "sid=" + cookieId(first)}};
    struct Case
    {
        std::string method;
        std::string target;
        httplib::Headers headers;
    };
    const Case cases[] = {
        {"GET", "/user/data/vpslist?page=1&limit=5&ljs=1", {}},
        {"POST", "/user/data/vpslist?page=1&limit=5&ljs=1", {}},
        {"GET", "/user/userinfo", signedOut},
        {"POST", "/user/data/installos", signedOut},
        {"GET", "/user/no/such/page", {}},
    };
    for (const Case &c : cases) {
        const auto res = c.method == "GET" ? client->Get(c.target.c_str(), c.headers)
                                           : client->Post(c.target.c_str(), c.headers, "id=1",
                                                          "application/x-www-form-urlencoded");
        ASSERT_TRUE(res) << c.target;
        EXPECT_EQ(res->status, 302) << c.method << " " << c.target;
        EXPECT_EQ(res->get_header_value("Location"), "/user/login.html") << c.target;
        EXPECT_EQ(res->body.find('{'), std::string::npos) << c.target;
    }
}

TEST(SessionGuard, SignedInSessionPassesTheGuard)
{
    RunningService service;
    auto client = service.client();
    const std::string id = service.app().sessions().create().id;
    ASSERT_TRUE(service.app().sessions().signIn(id, 1));
    // No page lives there yet; the guard lets the request through to the plain 404.
    const auto res = client->Get("/user/no/such/page", {{"Cookie", "sid=" + id}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
}

TEST(SessionGuard, FollowingTheRedirectEndsOnTheSignInPage)
{
    RunningService service;
    auto client = service.client();
    client->set_follow_location(true);
    const auto res = client->Get("/user/userinfo");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_NE(res->body.find("<html>"), std::string::npos);
}
