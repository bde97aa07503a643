/*
 * Tests the automatic sign-in that runs from remembered account settings. Each test writes a
 * settings file and restores it into a LoginWindow. It then starts AutoSignIn on a SignInDisplay
 * and checks the requests the fake account service saw, the captions the display emitted, the
 * pauses taken and the window's end state. ScriptedPacing records pauses without waiting and can
 * run one action inside the one-second pause before the sign-in goes out. That lets a test claim
 * the display as a manual sign-in would at exactly that moment.
 */
#include "FakeAccountService.h"
#include "support/GuiTestEnvironment.h"

#include "account/AutoSignIn.h"
#include "account/RememberedAccount.h"
#include "account/SignInDisplay.h"
#include "platform/NativePath.h"
#include "platform/Pacing.h"
#include "ui/BusyIndicator.h"
#include "ui/HintLineEdit.h"
#include "ui/LoginWindow.h"
#include "ui/Workers.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <fstream>

namespace cloud::test {
namespace {

using namespace std::chrono_literals;

// Waits no time; calls `duringFirstPause` in the automatic sign-in's one-second pause.
class ScriptedPacing : public TestPacing
{
public:
    std::function<void()> duringFirstPause;
    void pause(std::chrono::milliseconds ms) override
    {
        // std::exchange clears the hook before calling it, so it runs at most once; the later
        // one-second caption pause does not trigger it again.
        if (ms == 1000ms && duringFirstPause)
            std::exchange(duringFirstPause, nullptr)();
        // The base pause still runs, so the scripted pause is counted in total(), as in the
        // expected 1000 ms + 300 ms + 1000 ms.
        TestPacing::pause(ms);
    }
};

class AutoSignInTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        pacing = std::make_shared<ScriptedPacing>();
        // Installed before the window and flows are built, so every pause they take goes through
        // the scripted pacing.
        Pacing::install(pacing);
        AppSession::instance().clear();
        // Comes after clear() so the session's pointing at the fake service is not wiped again.
        service.pointSessionHere();
        window = std::make_unique<LoginWindow>();
        display = std::make_unique<SignInDisplay>(window.get());
        autoSignIn = std::make_unique<AutoSignIn>(display.get());
        // Connected before any start so every caption the display emits is collected in order.
        QObject::connect(display.get(), &SignInDisplay::captionChanged,
                         [this](const QString &caption) { captions << caption; });
        window->show();
    }

    void TearDown() override
    {
        // Workers are joined before the pacing is removed, so no worker pauses after it is gone.
        workers.joinAll();
        Pacing::install(nullptr);
        AppSession::instance().clear();
    }

    // The form as start-up leaves it with these settings.
    void restore(const std::string &configLines)
    {
        // NativePath::fromUtf8 turns the UTF-8 path with its non-ASCII name into the platform's
        // path type; binary mode keeps the \r\n line ends exactly as written.
        const std::string path = dir.filePath(QStringLiteral("云.ini")).toStdString();
        std::ofstream(NativePath::fromUtf8(path), std::ios::binary) << "[Config]\r\n"
                                                                    << configLines;
        // The lambda hands the restore the path of the file just written.
        RememberedAccount(window.get(), [path] { return path; }).restoreRememberedAccount();
    }

    // Runs the worker to its end, with the GUI thread serving its reads and writes,
    // until its last writes have been applied.
    bool runToEnd()
    {
        autoSignIn->start();
        // Workers reaching zero is not enough, because the worker's last writes are applied on the
        // GUI thread afterwards; the display's release marks that point. Returns false if either
        // wait times out.
        return QTest::qWaitFor([] { return Workers::running() == 0; }, 10000) &&
               QTest::qWaitFor([&] { return !display->claimed(); }, 5000);
    }

    TestWorkers workers;
    FakeAccountService service;
    QTemporaryDir dir;
    std::shared_ptr<ScriptedPacing> pacing;
    std::unique_ptr<LoginWindow> window;
    std::unique_ptr<SignInDisplay> display;
    std::unique_ptr<AutoSignIn> autoSignIn;
    QStringList captions;
};

TEST_F(AutoSignInTest, SignsInByKeyWithTheRestoredAccount)
{
    restore("Rememberaccount=1\r\nzh=a1\r\nmm=p1\r\nzdlogin=1\r\n");
    ASSERT_TRUE(runToEnd());

    const auto requests = service.requests();
    // A logout request always precedes the key sign-in.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/user/logout.asp");
    EXPECT_EQ(requests[1].path, "/user/khdloginpd");
    // The key sign-in sends the restored account and password, the device key, zd=1 and the client
    // version.
    EXPECT_EQ(requests[1].body, "username=a1&password=p1&khdkey=0123456789ABCDEF&zd=1&ver=Ver 3.8");
    // Captions run from signing in, to success, then back to the button's own label.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("    正在登录中"),
                                     QStringLiteral("    登录成功"), QStringLiteral("登录")}));
    // One second before it starts, then the success pause and the caption's second.
    EXPECT_EQ(pacing->total(), 1000ms + 300ms + 1000ms);
    EXPECT_TRUE(AppSession::instance().signedInFlag());
    EXPECT_EQ(AppSession::instance().accountName(), "a1");
    // On success the window hides and its sign-in button stays disabled.
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->signInButton()->isEnabled());
}

TEST_F(AutoSignInTest, ExpiredKeyHasItsOwnCaption)
{
    // The reply "1001" makes the key sign-in fail as expired, which has its own caption.
    service.setKeySignInReply("1001");
    restore("Rememberaccount=1\r\nzh=a1\r\nmm=p1\r\nzdlogin=1\r\n");
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("    正在登录中"),
                           QStringLiteral("           自动登录失效"), QStringLiteral("登录")}));
    EXPECT_TRUE(window->signInButton()->isEnabled());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(AppSession::instance().signedInFlag());
    // The restored texts stay for a manual try.
    EXPECT_EQ(window->accountEdit()->text(), QStringLiteral("a1"));
}

TEST_F(AutoSignInTest, UntickedBoxPostsNothing)
{
    // With zdlogin=0 nothing starts: no request, no caption, not even the first second's pause.
    restore("Rememberaccount=1\r\nzh=a1\r\nmm=p1\r\nzdlogin=0\r\n");
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(service.requests().empty());
    EXPECT_TRUE(captions.isEmpty());
    EXPECT_EQ(pacing->total(), 0ms);
}

TEST_F(AutoSignInTest, GivesWayToAManualSignInStartedInItsFirstSecond)
{
    restore("Rememberaccount=1\r\nzh=a1\r\nmm=p1\r\nzdlogin=1\r\n");
    // A manual sign-in takes the page while the automatic one waits its second: one
    // still running when the second is over, and one already over by then.
    for (const bool stillRunning : {true, false}) {
        SCOPED_TRACE(stillRunning ? "still running" : "already over");
        // Claims the display inside the first second; in the "already over" round it releases it
        // again before the second ends.
        pacing->duringFirstPause = [this, stillRunning] {
            ASSERT_TRUE(display->claim());
            if (!stillRunning)
                display->release();
        };
        autoSignIn->start();
        ASSERT_TRUE(QTest::qWaitFor([] { return Workers::running() == 0; }, 10000));
        // Gives any queued GUI-thread writes time to land before checking that nothing happened.
        QTest::qWait(50);
        EXPECT_TRUE(service.requests().empty());
        EXPECT_TRUE(captions.isEmpty());
        EXPECT_TRUE(window->signInButton()->isEnabled())
            << "the page is left to the manual sign-in";
        // Ends the manual claim so the next round starts with an unclaimed display.
        display->release();
    }
}

} // namespace
} // namespace cloud::test
