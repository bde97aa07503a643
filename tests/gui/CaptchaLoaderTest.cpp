/*
 * Tests CaptchaLoader, which fetches a captcha image from the fake account service on a worker. It
 * shows the image in the LoginWindow's captcha picture and emits captchaShown with a success flag.
 * The fake serves its n-th image with width captchaWidth(n), so the shown width tells which reply
 * was displayed. The tests check for a fresh id on each load, that only the newest of overlapping
 * loads is shown, and that a failed load blanks the picture.
 */
#include "FakeAccountService.h"
#include "support/GuiTestEnvironment.h"

#include "account/CaptchaLoader.h"
#include "ui/LoginWindow.h"
#include "ui/PictureBox.h"
#include "ui/Workers.h"

#include <QSignalSpy>

namespace cloud::test {
namespace {

using namespace std::chrono_literals;

class CaptchaLoaderTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        AppSession::instance().clear();
        service.pointSessionHere();
        window = std::make_unique<LoginWindow>();
        loader = std::make_unique<CaptchaLoader>(window.get());
    }

    void TearDown() override
    {
        workers.joinAll();
        AppSession::instance().clear();
    }

    bool loadsDone()
    {
        return QTest::qWaitFor([] { return Workers::running() == 0; }, 10000);
    }
    // The width of the shown image identifies which of the service's replies is on screen.
    int shownWidth() const { return window->captchaPicture()->image().width(); }

    TestWorkers workers;
    FakeAccountService service;
    std::unique_ptr<LoginWindow> window;
    std::unique_ptr<CaptchaLoader> loader;
};

TEST_F(CaptchaLoaderTest, EveryLoadAsksForAnImageUnderAFreshId)
{
    QSignalSpy shown(loader.get(), &CaptchaLoader::captchaShown);
    loader->loadCaptcha();
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_EQ(shownWidth(), FakeAccountService::captchaWidth(0));
    loader->loadCaptcha();
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_EQ(shownWidth(), FakeAccountService::captchaWidth(1));

    const auto requests = service.requestsTo("/user/captcha");
    ASSERT_EQ(requests.size(), 2u);
    // The two loads used different query ids, each starting with "0.".
    EXPECT_NE(requests[0].query, requests[1].query);
    for (const auto &request : requests)
        EXPECT_TRUE(request.query.starts_with("0.")) << request.query;
}

TEST_F(CaptchaLoaderTest, OnlyTheNewestOfOverlappingLoadsIsShown)
{
    // The first image arrives after the second.
    service.setCaptchaDelays({400ms, 0ms});
    QSignalSpy shown(loader.get(), &CaptchaLoader::captchaShown);
    loader->loadCaptcha();
    // Waits until the first request reaches the service before starting the second, so the two
    // loads overlap instead of running one after the other.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return service.requestsTo("/user/captcha").size() == 1; }, 5000));
    loader->loadCaptcha();
    ASSERT_TRUE(loadsDone());
    // Leaves time for a late show of the slower first reply before checking.
    QTest::qWait(20);
    EXPECT_EQ(shownWidth(), FakeAccountService::captchaWidth(1));
    // The slower, older reply is dropped, so only one image is shown.
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(CaptchaLoaderTest, NoReplyLeavesThePictureBlank)
{
    QSignalSpy shown(loader.get(), &CaptchaLoader::captchaShown);
    loader->loadCaptcha();
    ASSERT_TRUE(shown.wait(5000));
    ASSERT_FALSE(window->captchaPicture()->image().isNull());

    AppSession::instance().setBaseUrl("http://127.0.0.1:1"); // nothing listens there
    loader->loadCaptcha();
    ASSERT_TRUE(shown.wait(5000));
    // The signal's first argument is false for the failed load, and the image shown before it is
    // cleared.
    EXPECT_FALSE(shown.last().at(0).toBool());
    EXPECT_TRUE(window->captchaPicture()->image().isNull());
}

} // namespace
} // namespace cloud::test
