/*
 * Exercises the SMS-code, registration and password-recovery routes through a Browser driving a
 * RunningService, and compares the short code strings that each route answers. Codes are read back
 * from the sms_codes table in place of a real message. The service clock is advanced to cross the
 * resend pause and the code's validity. Several tests depend on case order, because earlier
 * requests store codes or create the account that later cases meet.
 */
#include "Browser.h"
#include "ServiceFixture.h"

#include "Database.h"
#include "SmsCodes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace refservice;
using namespace refservice::test;
using namespace std::chrono_literals;

namespace {

constexpr const char *newMobile = "13612345678";

class RegistrationRoutesTest : public ::testing::Test
{
protected:
    // Requests a code for the number and returns the raw reply body.
    std::string askCode(const std::string &mobile)
    {
        return browser.post("/user/data/Register?act=yzm", "mobi=" + mobile).text;
    }
    std::string registerWith(const std::string &mobile, const std::string &password,
                             const std::string &code)
    {
        return browser
            .post("/user/data/Register?act=reg",
                  "mobi=" + mobile + "&password=" + password + "&captcha=" + code)
            .text;
    }
    // What the SMS would have carried: the latest code stored for the number.
    std::string sentCode(const std::string &mobile)
    {
        // Yields an empty string when the number has no stored code.
        const auto row = service.app().database().queryOne(
            "SELECT code FROM sms_codes WHERE mobile = ? ORDER BY id DESC LIMIT 1", {mobile});
        return row ? row->text("code") : std::string();
    }

    // Declared before browser so it is constructed first, since Browser is built from it.
    RunningService service;
    Browser browser{service};
};

} // namespace

TEST_F(RegistrationRoutesTest, SmsCodeRequestAnswersItsCodes)
{
    struct Case
    {
        std::string mobile;
        std::string code;
    };
    // Cases run in order: the first request for newMobile stores a code, so the second falls
    // inside its pause; 13800000000 already has an account; malformed numbers all get the same
    // answer whatever the fault.
    const Case cases[] = {
        {newMobile, "1000"},
        {newMobile, "1002"},      // again within the minute
        {"13612345679", "1000"},  // the pause is per number
        {"13800000000", "1003"},  // has an account
        {"手机号码", "1001"},     // the box's hint
        {"23612345678", "1001"},  // does not start with 1
        {"1361234567", "1001"},   // 10 digits
        {"136123456789", "1001"}, // 12 digits
        {"", "1001"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(askCode(c.mobile), c.code) << c.mobile;
    // Only the one accepted request for newMobile stored a code, and it has six characters.
    EXPECT_EQ(sentCode(newMobile).size(), 6u);
    // A code that cannot be stored is not sent; the answer asks for a later try.
    ASSERT_TRUE(
        service.app().database().execute("CREATE TRIGGER refuse_codes BEFORE INSERT ON sms_codes "
                                         "BEGIN SELECT RAISE(ABORT, 'full'); END"));
    // The trigger aborts every insert, and the reply is the same one that the resend pause gives.
    EXPECT_EQ(askCode("13612345670"), "1002");
    // Nothing about the number is needed beforehand: no session, no sign-in.
    EXPECT_EQ(browser.accountId(), 0);
}

TEST_F(RegistrationRoutesTest, NewCodeOnlyAfterSixtySeconds)
{
    ASSERT_EQ(askCode(newMobile), "1000");
    const std::string first = sentCode(newMobile);
    // 59 seconds is still inside the pause; 2 more seconds make 61, and a new code is issued.
    service.app().clock().advance(59s);
    EXPECT_EQ(askCode(newMobile), "1002");
    service.app().clock().advance(2s);
    EXPECT_EQ(askCode(newMobile), "1000");
    // The new code retires the old one.
    const std::string second = sentCode(newMobile);
    // A new random code may equal the old one, and then the retirement check cannot tell them
    // apart, so it is skipped.
    if (second != first) {
        EXPECT_EQ(registerWith(newMobile, "abc12345", first), "1002");
    }
    EXPECT_EQ(registerWith(newMobile, "abc12345", second), "1000");
}

TEST_F(RegistrationRoutesTest, RegistrationAnswersItsCodes)
{
    ASSERT_EQ(askCode(newMobile), "1000");
    const std::string code = sentCode(newMobile);
    // Always differs from the stored code.
    const std::string wrong = code == "000000" ? "111111" : "000000";
    struct Case
    {
        std::string mobile;
        std::string password;
        std::string code;
        std::string answer;
    };
    // Order matters: two wrong-code tries come before the right one, which still succeeds, and the
    // last case repeats it once the account exists. Passwords of 5 or 21 characters, or with an
    // underscore or non-ASCII letters, get 1005; "123456" and "x987654y" pass that check but get
    // 1008.
    const Case cases[] = {
        {"1361234567", "abc12345", code, "1004"},
        {newMobile, "abc12", code, "1005"},                 // 5 characters
        {newMobile, "abcdefghij0123456789x", code, "1005"}, // 21 characters
        {newMobile, "abc_12345", code, "1005"},
        {newMobile, "密码abc123", code, "1005"},
        {newMobile, "123456", code, "1008"},
        {newMobile, "x987654y", code, "1008"},
        {"13800000000", "abc12345", code, "1003"},
        {"13512345678", "abc12345", code, "1001"}, // no code was sent to this number
        {newMobile, "abc12345", wrong, "1002"},
        {newMobile, "abc12345", "", "1002"},
        {newMobile, "abc12345", code, "1000"},
        {newMobile, "abc12345", code, "1003"}, // registered now
    };
    for (const Case &c : cases)
        EXPECT_EQ(registerWith(c.mobile, c.password, c.code), c.answer)
            << c.mobile << " " << c.password << " " << c.code;
}

TEST_F(RegistrationRoutesTest, CodeExpiresAfterFiveMinutes)
{
    ASSERT_EQ(askCode(newMobile), "1000");
    const std::string code = sentCode(newMobile);
    // One second past the validity the same code is refused; by then the 60-second pause has
    // passed as well, so a fresh code is issued at once.
    service.app().clock().advance(SmsCodes::validity + 1s);
    EXPECT_EQ(registerWith(newMobile, "abc12345", code), "1006");
    ASSERT_EQ(askCode(newMobile), "1000");
    EXPECT_EQ(registerWith(newMobile, "abc12345", sentCode(newMobile)), "1000");
}

TEST_F(RegistrationRoutesTest, WrongTriesSpendTheCode)
{
    ASSERT_EQ(askCode(newMobile), "1000");
    const std::string code = sentCode(newMobile);
    const std::string wrong = code == "000000" ? "111111" : "000000";
    // After maxTries wrong codes, even the right code is refused.
    for (int i = 0; i < SmsCodes::maxTries; ++i)
        EXPECT_EQ(registerWith(newMobile, "abc12345", wrong), "1002");
    EXPECT_EQ(registerWith(newMobile, "abc12345", code), "1002");
}

TEST_F(RegistrationRoutesTest, RegisteredAccountSignsInAtOnce)
{
    ASSERT_EQ(askCode(newMobile), "1000");
    ASSERT_EQ(registerWith(newMobile, "Reg2024ok", sentCode(newMobile)), "1000");
    EXPECT_EQ(browser.accountId(), 0); // registering does not sign in
    EXPECT_EQ(browser.signIn(newMobile, "Reg2024ok"), "1000");
    const auto info = nlohmann::json::parse(browser.get("/user/userinfo").text);
    // A new account starts with VerificationResult 0, a balance shown as "0" and an empty host
    // list.
    EXPECT_EQ(info["data"]["VerificationResult"], 0);
    EXPECT_EQ(info["data"]["usermoney"], "0");
    EXPECT_EQ(nlohmann::json::parse(browser.post("/user/data/vpslist?page=1&limit=5&ljs=1").text),
              nlohmann::json::parse(R"({"count":0,"data":[]})"));
}

TEST_F(RegistrationRoutesTest, PasswordRecoveryNeedsTheAccountsMobile)
{
    struct Case
    {
        std::string form;
        std::string code;
    };
    // Only a known account's username paired with its own mobile gets 1000; a mismatched mobile,
    // an unknown account, the boxes' hint texts and an empty form all get 1015.
    const Case cases[] = {
        {"username=13800000000&mobi=13800000000", "1000"},
        {"username=13800000000&mobi=13900000000", "1015"},
        {"username=13612345678&mobi=13612345678", "1015"},
        {"username=用户名/账号&mobi=手机号码", "1015"},
        {"", "1015"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(browser.post("/page/GetPasswd/GetPasswd", c.form).text, c.code) << c.form;
    // Nothing was reset: the password still works.
    EXPECT_EQ(browser.signIn("13800000000", "demo1234"), "1000");

    // The recovery page is served and carries its heading text.
    const auto page = browser.get("/user/findpwd/index.html");
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.text.find("找回密码"), std::string::npos);
}
