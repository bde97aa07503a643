#include "LiveService.h"

#include "account/RegistrationRequests.h"
#include "account/SmsCodeFlow.h"
#include "api/Endpoints.h"

#include "Database.h"

#include <gtest/gtest.h>

namespace cloud::test {
namespace {

// The end-to-end tests stand on this: the client's own key sign-in reaches the in-process
// service and only the seeded credentials open a session.
TEST(LiveService, ClientSignsInWithSeededCredentialsOnly)
{
    LiveService service;
    struct Case
    {
        const char *account;
        const char *password;
        bool signedIn;
    } const cases[] = {
        {"13800000000", "demo1234", true},
        {"13900000000", "demo1234", true},
        {"13800000000", "wrong-password", false},
        {"13700000000", "demo1234", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(service.signIn(c.account, c.password), c.signedIn)
            << c.account << " " << c.password;
}

// Whatever the service answers an SMS-code request with, the client's flow must know it:
// an answer outside its table leaves the user with a reset button and no word at all.
TEST(LiveService, EverySmsCodeAnswerIsOneTheClientTellsApart)
{
    LiveService service;
    refservice::Database &db = service.app().database();
    struct Case
    {
        const char *what;
        const char *mobile;
        const char *setUp; // SQL run before the request
    } const cases[] = {
        {"a new number", "13612345678", ""},
        {"the same number within the minute", "13612345678", ""},
        {"a number with an account", "13800000000", ""},
        {"the box's hint", "手机号码", ""},
        {"the code cannot be stored", "13612345670",
         "CREATE TRIGGER refuse_codes BEFORE INSERT ON sms_codes "
         "BEGIN SELECT RAISE(ABORT, 'full'); END"},
    };
    for (const Case &c : cases) {
        if (*c.setUp) {
            ASSERT_TRUE(db.execute(c.setUp)) << c.what;
        }
        const std::string reply = smsCodeRequest(c.mobile);
        EXPECT_TRUE(reply == api::kCodeSuccess || SmsCodeFlow::refusalOf(reply).has_value())
            << c.what << ": " << reply;
    }
}

} // namespace
} // namespace cloud::test
