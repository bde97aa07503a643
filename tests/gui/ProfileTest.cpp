/*
 * Tests three things: ProfileReply's parsing of profile and user-name replies, UserProfile's
 * merging of contact fields, and AccountRefreshLoop driven through scripted hooks. RefreshLoopTest
 * builds each loop from lambdas over its own fields. A test steers the session check, the names
 * returned, the profile and a sign-out by setting those fields, then reads back counters of
 * checks, reloads and failures. The AppSession and UserProfile singletons are reset in both SetUp
 * and TearDown, because their state outlives a single test.
 */
#include "support/TestPacing.h"

#include "app/AppSession.h"
#include "finance/AccountRefreshLoop.h"
#include "finance/ProfileReply.h"
#include "finance/UserProfile.h"

#include <gtest/gtest.h>

#include <deque>

namespace cloud::test {
namespace {

// The verification and mobile values are pasted in as raw JSON, so a case's quotes decide whether
// the value is a number, a string, a boolean or null.
std::string profileReply(const std::string &verification, const std::string &mobile = "\"138\"")
{
    return R"({"code":0,"data":{"VerificationResult":)" + verification +
           R"(,"truename":"张三","usermoney":12.5,"mobi":)" + mobile +
           R"(,"QQ":"10001","email":"a@example.com"}})";
}

TEST(ProfileReply, OnlyAVerificationResultOfOneVerifies)
{
    // Only the number 1 or the string "1" gives the real name; "01", true, "true", 2, 0 and null
    // all give 未实名.
    const std::pair<const char *, const char *> cases[] = {
        {"1", "张三"},   {"\"1\"", "张三"}, {"\"true\"", "未实名"}, {"true", "未实名"},
        {"2", "未实名"}, {"0", "未实名"},   {"null", "未实名"},     {"\"01\"", "未实名"}};
    for (const auto &[verification, realName] : cases) {
        const auto profile = ProfileReply::profile(profileReply(verification));
        ASSERT_TRUE(profile.has_value()) << verification;
        EXPECT_EQ(profile->realName, realName) << verification;
    }
    const auto profile = ProfileReply::profile(profileReply("1"));
    // The balance 12.5 is formatted with the currency suffix, giving "12.5元".
    EXPECT_EQ(profile->balance, "12.5元");
    EXPECT_EQ(profile->mobile, "138");
}

TEST(ProfileReply, RepliesThatAreNotJsonCarryNothing)
{
    // Empty text, HTML and truncated JSON give no profile and an empty user name.
    for (const char *reply : {"", "<html>login</html>", "{\"data\":"}) {
        EXPECT_FALSE(ProfileReply::profile(reply).has_value()) << reply;
        EXPECT_EQ(ProfileReply::userName(reply), "") << reply;
    }
    EXPECT_EQ(ProfileReply::userName(R"({"data":{}})"), "");
    EXPECT_EQ(ProfileReply::userName(R"({"data":{"username":null}})"), "");
    // A CR LF between JSON tokens is accepted as whitespace.
    EXPECT_EQ(ProfileReply::userName("{\"data\":\r\n{\"username\":\"demo\"}}"), "demo");
}

TEST(UserProfile, EmptyContactFieldsKeepThePreviousOnes)
{
    UserProfile &profile = UserProfile::instance();
    profile.clear();
    profile.applyProfile("1元", "13800000000", "10001", "a@example.com");
    // Empty mobile and QQ keep the previous values, while a non-empty email and balance replace
    // theirs.
    profile.applyProfile("2元", "", "", "b@example.com");
    EXPECT_EQ(profile.balanceText(), "2元");
    EXPECT_EQ(profile.mobile(), "13800000000");
    EXPECT_EQ(profile.qq(), "10001");
    EXPECT_EQ(profile.email(), "b@example.com");
    // Cleared again because the singleton is shared with the other tests.
    profile.clear();
}

// The refresh loop against scripted answers.
class RefreshLoopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installs pacing so the pause in pauseAndReload is recorded instead of waited out.
        Pacing::install(pacing);
        AppSession::instance().setSessionStopped(false);
        UserProfile::instance().clear();
    }
    void TearDown() override
    {
        Pacing::install(nullptr);
        AppSession::instance().setSessionStopped(false);
        UserProfile::instance().clear();
    }

    AccountRefreshLoop loop()
    {
        AccountRefreshLoop::Hooks hooks;
        // keepGoing turns false once the loop is no longer current or the session was stopped.
        hooks.isCurrent = [this] { return current; };
        hooks.keepGoing = [this] { return current && !stopped; };
        hooks.stopSession = [this] { stopped = true; };
        hooks.checkSession = [this] {
            ++checks;
            return session;
        };
        // Names come from the deque in order, then "demo" once it is empty; signOutOnNextName
        // makes the loop stop being current before it gets its name.
        hooks.loadUserName = [this] {
            if (signOutOnNextName)
                current = false;
            std::string name = names.empty() ? "demo" : names.front();
            if (!names.empty())
                names.pop_front();
            return name;
        };
        hooks.loadProfile = [this] { return profile; };
        hooks.showUserName = [this](const std::string &name) { shownNames.push_back(name); };
        hooks.reloadHostList = [this] { ++reloads; };
        hooks.networkFailed = [this] { ++failures; };
        return AccountRefreshLoop(std::move(hooks));
    }

    std::shared_ptr<TestPacing> pacing = std::make_shared<TestPacing>();
    bool current = true;
    bool stopped = false;
    bool signOutOnNextName = false;
    // "1000" passes the session check; the failing-session test sets "1001".
    std::string session = "1000";
    std::deque<std::string> names;
    // Resetting this makes loadProfile return nullopt, as if the profile had not loaded.
    std::optional<std::string> profile = std::string("张三");
    std::vector<std::string> shownNames;
    int checks = 0;
    int reloads = 0;
    int failures = 0;
};

TEST_F(RefreshLoopTest, PassConfirmsSessionShowsNameAndStoresRealName)
{
    AccountRefreshLoop refresh = loop();
    EXPECT_TRUE(refresh.runPass());
    EXPECT_EQ(shownNames, std::vector<std::string>{"demo"});
    EXPECT_EQ(UserProfile::instance().userName(), "demo");
    EXPECT_EQ(UserProfile::instance().realNameText(), "张三");
    EXPECT_TRUE(refresh.pauseAndReload());
    EXPECT_EQ(reloads, 1);
    // A single pause of exactly 30 seconds comes before the host list reload.
    EXPECT_EQ(pacing->total(), std::chrono::seconds(30));

    // A profile that did not load leaves the real-name text as it was.
    profile.reset();
    EXPECT_TRUE(refresh.runPass());
    EXPECT_EQ(UserProfile::instance().realNameText(), "张三");
}

TEST_F(RefreshLoopTest, TwoPassesInARowWithoutNameEndTheProgram)
{
    // The first empty name is tolerated; a second one in a row makes runPass return false and
    // calls networkFailed once.
    names = {"", ""};
    AccountRefreshLoop refresh = loop();
    EXPECT_TRUE(refresh.runPass());
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(shownNames.empty());
    EXPECT_FALSE(refresh.runPass());
    EXPECT_EQ(failures, 1);
}

TEST_F(RefreshLoopTest, NameInBetweenResetsTheCount)
{
    // Trace: "" (miss 1), "demo" (back to 0), "" (1), "demo" (0), "" (1). The count never reaches
    // two, so no pass fails and the miss count ends at 1.
    names = {"", "demo", "", "demo", ""};
    AccountRefreshLoop refresh = loop();
    for (int pass = 0; pass < 5; ++pass)
        EXPECT_TRUE(refresh.runPass()) << pass;
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(refresh.missCount(), 1);
}

TEST_F(RefreshLoopTest, FailedSessionCheckEndsTheLoopWithoutReloadingTheList)
{
    // run() checks the session once, stops it and ends without a reload, though that pass still
    // shows the name.
    session = "1001";
    loop().run();
    EXPECT_TRUE(stopped);
    EXPECT_EQ(checks, 1);
    // The pass itself still ran to its end.
    EXPECT_EQ(shownNames, std::vector<std::string>{"demo"});
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(failures, 0);
}

TEST_F(RefreshLoopTest, LoopSignedOutDuringAPassDoesNotEndTheProgram)
{
    names = {"", ""};
    AccountRefreshLoop refresh = loop();
    EXPECT_TRUE(refresh.runPass());
    // The second miss happens after the loop stopped being current, so runPass returns false
    // without calling networkFailed.
    signOutOnNextName = true;
    EXPECT_FALSE(refresh.runPass());
    EXPECT_EQ(failures, 0);
}

TEST_F(RefreshLoopTest, StoppedSessionRunsNoPass)
{
    // With keepGoing false from the start, run() neither checks the session nor reloads.
    stopped = true;
    loop().run();
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(reloads, 0);
}

} // namespace
} // namespace cloud::test
