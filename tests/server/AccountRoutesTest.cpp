/*
 * Tests the reference service's account routes over HTTP through a Browser that keeps its session
 * cookie. Sign-in at /user/loginpost needs the captcha digits, while the session check at
 * /user/khdloginpd needs none. The other tests cover sign-out, captcha pictures, profile queries
 * and maintenance mode. Replies are short codes: 1000 for success, 1001 for a wrong name or
 * password, 1002 for wrong digits, 1003 once SignInLimiter has locked a name, and 500 in
 * maintenance. Each test starts from a RunningService holding the demo accounts, and its clock can
 * be advanced to pass the lock-out.
 */
#include "Browser.h"
#include "ServiceFixture.h"

#include "Database.h"
#include "PasswordHash.h"
#include "SignInLimiter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

using namespace refservice;
using namespace refservice::test;
using namespace std::chrono_literals;

namespace {

constexpr const char *demoName = "13800000000";
constexpr const char *demoPassword = "demo1234";

// The values are joined without escaping, so a password such as "p&ss=1&&x" appears in the body as
// typed; PasswordWithAmpersandArrivesWhole checks that the service still reads it whole.
std::string loginForm(const std::string &name, const std::string &password,
                      const std::string &captcha)
{
    return "username=" + name + "&password=" + password + "&captcha=" + captcha +
           "&khdkey=0123456789ABCDEF&zd=1&ver=Ver 3.8";
}

// This is the same form without the captcha field, for the session check route.
std::string keyForm(const std::string &name, const std::string &password)
{
    return "username=" + name + "&password=" + password +
           "&khdkey=0123456789ABCDEF&zd=1&ver=Ver 3.8";
}

class AccountRoutesTest : public ::testing::Test
{
protected:
    RunningService service;
};

} // namespace

TEST_F(AccountRoutesTest, SignInAnswersItsCodes)
{
    struct Case
    {
        const char *what;
        std::string name;
        std::string password;
        bool rightCaptcha;
        std::string code;
    };
    // The hint texts are treated like any unknown name and answer 1001; "0000x" can never equal
    // four digits, so it always stands for a wrong captcha.
    const Case cases[] = {
        {"right", demoName, demoPassword, true, "1000"},
        {"wrong password", demoName, "demo12345", true, "1001"},
        {"unknown account", "13812345678", demoPassword, true, "1001"},
        {"hint texts", "用户名/账号", "密码", true, "1001"},
        {"wrong captcha", demoName, demoPassword, false, "1002"},
    };
    for (const Case &c : cases) {
        Browser browser(service);
        const std::string digits = browser.captcha();
        ASSERT_EQ(digits.size(), 4u);
        const auto reply = browser.post(
            "/user/loginpost", loginForm(c.name, c.password, c.rightCaptcha ? digits : "0000x"));
        EXPECT_EQ(reply.status, 200) << c.what;
        EXPECT_EQ(reply.text, c.code) << c.what;
        // The session holds the demo account's id 1 only after a 1000; any failure leaves it at 0.
        EXPECT_EQ(browser.accountId(), c.code == "1000" ? 1 : 0) << c.what;
    }
}

// The client keeps its picture after a failed sign-in, so the service must take the same
// digits again for the retry; three attempts, a new picture or a sign-in end them.
TEST_F(AccountRoutesTest, PictureStaysValidForRetriesUntilThreeAttemptsOrANewOne)
{
    struct Attempt
    {
        const char *password;
        bool rightDigits;
        const char *code;
    };
    struct Case
    {
        const char *what;
        std::vector<Attempt> attempts;
        bool newPictureBeforeLast;
    };
    const Case cases[] = {
        {"wrong password, then the right one",
         {{"wrong1", true, "1001"}, {demoPassword, true, "1000"}},
         false},
        {"two wrong passwords, then the right one",
         {{"wrong1", true, "1001"}, {"wrong2", true, "1001"}, {demoPassword, true, "1000"}},
         false},
        {"wrong digits count as an attempt too",
         {{demoPassword, false, "1002"}, {demoPassword, true, "1000"}},
         false},
        {"three failures spend the picture",
         {{"wrong1", true, "1001"},
          {"wrong2", false, "1002"},
          {"wrong3", true, "1001"},
          {demoPassword, true, "1002"}},
         false},
        {"a new picture replaces the old digits",
         {{"wrong1", true, "1001"}, {demoPassword, true, "1002"}},
         true},
    };
    for (const Case &c : cases) {
        // Each case gets its own service, so failure counts and pictures never carry from one case
        // to the next.
        RunningService fresh;
        Browser browser(fresh);
        const std::string digits = browser.captcha();
        for (std::size_t i = 0; i < c.attempts.size(); ++i) {
            if (c.newPictureBeforeLast && i + 1 == c.attempts.size()) {
                std::string next;
                // Four random digits can repeat, so the loop asks for pictures until the digits
                // differ and the old ones are surely replaced.
                while (next.empty() || next == digits)
                    next = browser.captcha();
            }
            const Attempt &a = c.attempts[i];
            EXPECT_EQ(browser
                          .post("/user/loginpost",
                                loginForm(demoName, a.password, a.rightDigits ? digits : "0000x"))
                          .text,
                      a.code)
                << c.what << ", attempt " << i + 1;
        }
    }

    // A sign-in ends the picture; the sign-out that precedes every sign-in keeps a new one.
    Browser browser(service);
    // The same digits are used twice: once for a sign-in that succeeds, and once after the
    // sign-out, when they must be refused.
    const std::string digits = browser.captcha();
    EXPECT_EQ(browser.post("/user/loginpost", loginForm(demoName, demoPassword, digits)).text,
              "1000");
    browser.get("/user/logout.asp");
    EXPECT_EQ(browser.post("/user/loginpost", loginForm(demoName, demoPassword, digits)).text,
              "1002");
    EXPECT_EQ(browser.signIn(demoName, demoPassword), "1000");
    // Without any picture there is nothing to match, not even an empty text.
    Browser fresh(service);
    // The visit creates a session with no picture, so even an empty captcha field answers 1002.
    fresh.get("/");
    EXPECT_EQ(fresh.post("/user/loginpost", loginForm(demoName, demoPassword, "")).text, "1002");
}

// Keeping the picture does not lift the lock-out: five wrong passwords still lock the name.
TEST_F(AccountRoutesTest, RetriesWithOnePictureStillCountTowardsTheLockOut)
{
    Browser browser(service);
    std::string digits;
    // The loop runs maxFailures + 1 times: with a limit of 5, attempts 0 to 4 answer 1001 and
    // attempt 5 answers 1003.
    for (int attempt = 0; attempt <= SignInLimiter::maxFailures; ++attempt) {
        if (attempt % 2 == 0)
            digits = browser.captcha(); // two attempts with each picture
        EXPECT_EQ(browser.post("/user/loginpost", loginForm(demoName, "guess", digits)).text,
                  attempt < SignInLimiter::maxFailures ? "1001" : "1003")
            << attempt;
    }
    EXPECT_EQ(browser.signIn(demoName, demoPassword), "1003");
}

TEST_F(AccountRoutesTest, CaptchaIsAFreshPngPerRequest)
{
    Browser browser(service);
    // The raw client bypasses the browser session; bytes 1 to 3 of a PNG file are "PNG".
    const auto first = service.client()->Get("/user/captcha?id=0.1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(first->body.substr(1, 3), "PNG");
    EXPECT_EQ(first->get_header_value("Cache-Control"), "no-store");
    const std::string a = browser.captcha();
    std::string b;
    // The loop tries at most five times, so the test fails only if the digits repeat that often.
    for (int i = 0; i < 5 && (b.empty() || b == a); ++i)
        b = browser.captcha(); // four random digits repeat one time in 10000
    EXPECT_NE(a, b);
    // The session keeps only the latest picture's digits.
    EXPECT_EQ(browser.session()->captcha, b);
}

TEST_F(AccountRoutesTest, PasswordWithAmpersandArrivesWhole)
{
    const PasswordHash::Digest digest = PasswordHash::make("p&ss=1&&x");
    // The account is inserted with a salted hash made from the raw password; insert returns a
    // nonzero id on success.
    ASSERT_NE(service.app().database().insert(
                  "INSERT INTO accounts(mobile, password_salt, password_hash, created) "
                  "VALUES('13700000000', ?, ?, '2024-01-01 00:00:00')",
                  {digest.salt, digest.hash}),
              0);
    Browser browser(service);
    EXPECT_EQ(browser.signIn("13700000000", "p&ss=1&&x"), "1000");
    EXPECT_EQ(browser.post("/user/khdloginpd", keyForm("13700000000", "p&ss=1&&x")).text, "1000");
    EXPECT_EQ(browser.post("/user/khdloginpd", keyForm("13700000000", "p")).text, "1001");
}

TEST_F(AccountRoutesTest, SignInMovesTheAccountToANewSessionAndSignOutEndsIt)
{
    Browser browser(service);
    browser.get("/");
    const std::string before = browser.sid();
    const auto guarded = browser.get("/user/userinfo");
    EXPECT_EQ(guarded.status, 302);

    EXPECT_EQ(browser.signIn(demoName, demoPassword), "1000");
    EXPECT_NE(browser.sid(), before);
    // Signing in moves the account to a new session id, and the old id is dropped entirely.
    EXPECT_FALSE(service.app().sessions().touch(before)); // the old id is worth nothing
    EXPECT_EQ(browser.get("/user/userinfo").status, 200);

    // The periodic session check keeps the session it confirms.
    const std::string signedIn = browser.sid();
    EXPECT_EQ(browser.post("/user/khdloginpd", keyForm(demoName, demoPassword)).text, "1000");
    EXPECT_EQ(browser.sid(), signedIn);

    browser.get("/user/logout.asp");
    // The sign-out keeps the session id but removes its account, so guarded pages redirect again.
    EXPECT_EQ(browser.sid(), signedIn);
    EXPECT_EQ(browser.accountId(), 0);
    EXPECT_EQ(browser.get("/user/userinfo").status, 302);
}

TEST_F(AccountRoutesTest, FailedSessionCheckSignsTheSessionOut)
{
    Browser browser(service);
    ASSERT_EQ(browser.signIn(demoName, demoPassword), "1000");
    // The password was changed elsewhere: the check fails and the session is over.
    EXPECT_EQ(browser.post("/user/khdloginpd", keyForm(demoName, "old-password")).text, "1001");
    // After the failed check, the guarded profile route redirects just as it would with no
    // sign-in.
    EXPECT_EQ(browser.get("/user/data/usernmae").status, 302);
    // A session check as another account moves the session to that account.
    EXPECT_EQ(browser.post("/user/khdloginpd", keyForm("13900000000", demoPassword)).text, "1000");
    // The other demo account has id 2.
    EXPECT_EQ(browser.accountId(), 2);
}

TEST_F(AccountRoutesTest, RepeatedFailuresLockTheNameForTenMinutes)
{
    Browser browser(service);
    for (int i = 0; i < SignInLimiter::maxFailures; ++i)
        EXPECT_EQ(
            browser.post("/user/khdloginpd", keyForm(demoName, "guess" + std::to_string(i))).text,
            "1001");
    // Locked: even the right password, even with a right captcha.
    EXPECT_EQ(browser.post("/user/khdloginpd", keyForm(demoName, demoPassword)).text, "1003");
    EXPECT_EQ(browser.signIn(demoName, demoPassword), "1003");
    // Another name is not affected; unknown names are counted just the same.
    EXPECT_EQ(browser.post("/user/khdloginpd", keyForm("13900000000", demoPassword)).text, "1000");

    // 9 minutes is still inside the ten-minute lock; 61 more seconds pass it, and the right
    // password then succeeds.
    service.app().clock().advance(9min);
    EXPECT_EQ(browser.post("/user/khdloginpd", keyForm(demoName, demoPassword)).text, "1003");
    service.app().clock().advance(61s);
    EXPECT_EQ(browser.post("/user/khdloginpd", keyForm(demoName, demoPassword)).text, "1000");
    // A success forgets the earlier failures: two rounds of one failure fewer than the limit
    // never lock.
    for (int round = 0; round < 2; ++round) {
        // maxFailures - 1 failures followed by a success, twice over, would reach the limit only
        // if the success did not reset the count.
        for (int i = 0; i < SignInLimiter::maxFailures - 1; ++i)
            browser.post("/user/khdloginpd", keyForm(demoName, "guess"));
        EXPECT_EQ(browser.post("/user/khdloginpd", keyForm(demoName, demoPassword)).text, "1000");
    }
}

// Maintenance can be set by a startup option or by a database setting, and both make every sign-in
// route answer 500 without signing in.
TEST(AccountMaintenance, BothSignInsAnswer500)
{
    const auto check = [](RunningService &service) {
        Browser browser(service);
        const std::string digits = browser.captcha();
        EXPECT_EQ(browser.post("/user/loginpost", loginForm(demoName, demoPassword, digits)).text,
                  "500");
        EXPECT_EQ(browser.post("/user/khdloginpd", keyForm(demoName, demoPassword)).text, "500");
        EXPECT_EQ(browser.accountId(), 0);
    };
    ServiceOptions options;
    options.maintenance = true;
    RunningService byOption(options);
    check(byOption);

    RunningService bySetting;
    ASSERT_TRUE(bySetting.app().database().setSetting("maintenance", "1"));
    check(bySetting);
    // Turning the setting off takes effect without restarting the service.
    ASSERT_TRUE(bySetting.app().database().setSetting("maintenance", "0"));
    Browser browser(bySetting);
    EXPECT_EQ(browser.signIn(demoName, demoPassword), "1000");
}

TEST_F(AccountRoutesTest, ProfileQueriesGiveTheKeysTheClientReads)
{
    Browser browser(service);
    ASSERT_EQ(browser.signIn(demoName, demoPassword), "1000");
    // The path "usernmae" is the route as the service serves it.
    const auto name = nlohmann::json::parse(browser.get("/user/data/usernmae").text);
    EXPECT_EQ(name["data"]["username"], demoName);

    const auto info = nlohmann::json::parse(browser.get("/user/userinfo").text);
    EXPECT_EQ(info["data"]["VerificationResult"], 1);
    EXPECT_EQ(info["data"]["truename"], "张三");
    EXPECT_EQ(info["data"]["usermoney"], "500");
    EXPECT_EQ(info["data"]["mobi"], demoName);
    EXPECT_EQ(info["data"]["QQ"], "10001");
    EXPECT_EQ(info["data"]["email"], "demo@example.com");

    Browser other(service);
    ASSERT_EQ(other.signIn("13900000000", demoPassword), "1000");
    // The second demo account is unverified, with an empty truename and its own balance.
    const auto unverified = nlohmann::json::parse(other.get("/user/userinfo").text);
    EXPECT_EQ(unverified["data"]["VerificationResult"], 0);
    EXPECT_EQ(unverified["data"]["truename"], "");
    EXPECT_EQ(unverified["data"]["usermoney"], "12.50");
}
