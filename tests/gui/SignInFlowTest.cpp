/*
 * Drives the login window's manual sign-in end to end against a fake account service. The fixture
 * wires a LoginWindow, a SignInDisplay over it, a RememberedAccount and a SignInFlow, and routes
 * the window's sign-in request to the flow. Each test sets the fake's reply or delay and starts a
 * sign-in, either by a click or by calling the flow. It then waits until the display is no longer
 * claimed and checks the captions, the pacing total, the AppSession singleton, the requests sent
 * or the saved settings. The display's claim is what keeps a second sign-in off the page while one
 * runs.
 */
#include "FakeAccountService.h"
#include "support/GuiTestEnvironment.h"

#include "account/RememberedAccount.h"
#include "account/SignInDisplay.h"
#include "account/SignInFlow.h"
#include "app/AccountSettings.h"
#include "app/IniFile.h"
#include "platform/Gbk.h"
#include "platform/Pacing.h"
#include "ui/BusyIndicator.h"
#include "ui/HintLineEdit.h"
#include "ui/LoginWindow.h"
#include "ui/SerialWorker.h"
#include "ui/Workers.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace cloud::test {
namespace {

using namespace std::chrono_literals;

class SignInFlowTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        pacing = std::make_shared<TestPacing>();
        Pacing::install(pacing);
        // The session is cleared before it is pointed at the fake service and given an ini path
        // inside the temporary folder, so nothing from an earlier test remains and nothing set
        // here is wiped.
        AppSession::instance().clear();
        service.pointSessionHere();
        AppSession::instance().setAccountIniPath(
            settingsDir.filePath(QStringLiteral("云.ini")).toStdString());
        window = std::make_unique<LoginWindow>();
        display = std::make_unique<SignInDisplay>(window.get());
        // The ini path is passed as a lambda, so RememberedAccount reads the session's path each
        // time it uses it rather than once at construction.
        remembered = std::make_unique<RememberedAccount>(
            window.get(), [] { return AppSession::instance().accountIniPath(); }, protection());
        flow = std::make_unique<SignInFlow>(display.get(), remembered.get());
        // A click on the sign-in button reaches the flow only through this connection; signInWith
        // depends on it.
        QObject::connect(window.get(), &LoginWindow::signInRequested, [this] { flow->signIn(); });
        // Every caption change is recorded in order, so tests compare the whole sequence rather
        // than only the last caption.
        QObject::connect(display.get(), &SignInDisplay::captionChanged,
                         [this](const QString &caption) { captions << caption; });
        window->show();
    }

    void TearDown() override
    {
        // Any sign-in still running is awaited and its workers joined before pacing is uninstalled
        // and the session cleared, so no worker touches either after the reset.
        waitUntilReleased();
        workers.joinAll();
        Pacing::install(nullptr);
        AppSession::instance().clear();
    }

    bool waitUntilReleased()
    {
        // qWaitFor keeps processing events while it polls, for up to ten seconds, and returns
        // false if the display is still claimed by then.
        return QTest::qWaitFor([&] { return !display->claimed(); }, 10000);
    }

    // One manual sign-in from a click, run to its end.
    void signInWith(const std::string &reply)
    {
        service.setSignInReply(reply);
        captions.clear();
        QTest::mouseClick(window->signInButton(), Qt::LeftButton);
        // The claim is checked right after the click returns, so the click must claim the display
        // synchronously before any worker runs.
        ASSERT_TRUE(display->claimed()) << "the click started a sign-in";
        ASSERT_TRUE(waitUntilReleased());
    }

    void fillForm(const QString &account, const QString &password, const QString &captcha)
    {
        window->accountEdit()->setValue(account);
        window->passwordEdit()->setValue(password);
        window->captchaEdit()->setValue(captcha);
    }

    // Declared before the window and the flow, so it is destroyed after them.
    FakeAccountService service;
    // A key of the test's own (Linux); Windows keeps the user's key itself.
    PasswordProtection protection() const
    {
        // The key file lives inside settingsDir, so each test gets a fresh key, and
        // RememberedAccount and the test's own AccountSettings share it.
        return PasswordProtection(
            settingsDir.filePath(QStringLiteral("key/rdp.key")).toStdString());
    }

    TestWorkers workers;
    QTemporaryDir settingsDir;
    std::shared_ptr<TestPacing> pacing;
    std::unique_ptr<LoginWindow> window;
    std::unique_ptr<SignInDisplay> display;
    std::unique_ptr<RememberedAccount> remembered;
    std::unique_ptr<SignInFlow> flow;
    QStringList captions;
};

struct ReplyCase
{
    const char *reply;
    const char *outcomeCaption; // nullptr: no outcome caption
    bool signedIn;
    std::chrono::milliseconds
        paused; // the random pause (its low end here) and the caption's second
};

TEST_F(SignInFlowTest, EveryReplyShowsItsCaptionThenReturnsToIdle)
{
    // Only exact codes produce an outcome: "1000\n" with a trailing line feed and the unknown
    // "1004" both show no outcome caption and do not sign in, while an empty reply gets a caption
    // of its own.
    const ReplyCase cases[] = {
        {"1000", "    登录成功", true, 300ms + 1000ms},
        {"1001", "           用户或密码不正确", false, 500ms + 1000ms},
        {"1002", "    验证码错误", false, 1500ms},
        {"1003", "    登录次数过多", false, 1500ms},
        {"500", "    平台维护中", false, 1500ms},
        {"", "    网络链接失败", false, 1500ms},
        {"1000\n", nullptr, false, 0ms},
        {"1004", nullptr, false, 0ms},
    };
    fillForm(QStringLiteral("a1"), QStringLiteral("p1"), QStringLiteral("abcd"));
    for (const ReplyCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "reply '" << c.reply << "'");
        // A success hides the window, disables the button and sets the session's flag, name and
        // password, so each case restores all of these first.
        window->show();
        window->signInButton()->setEnabled(true);
        AppSession::instance().setSignedInFlag(false);
        AppSession::instance().setAccountName({});
        AppSession::instance().setAccountPassword({});
        // A fresh TestPacing for each case makes total() count only that case's pauses.
        pacing = std::make_shared<TestPacing>();
        Pacing::install(pacing);

        signInWith(c.reply);

        // The expected sequence is the busy caption, then the outcome caption if there is one,
        // then the button's own caption back.
        QStringList expected{QStringLiteral("    正在登录中")};
        if (c.outcomeCaption)
            expected << QString::fromUtf8(c.outcomeCaption);
        expected << QStringLiteral("登录");
        EXPECT_EQ(captions, expected);
        EXPECT_EQ(window->signInButton()->text(), QStringLiteral("登录"));
        EXPECT_FALSE(window->signInBusy()->isVisible());
        EXPECT_EQ(pacing->total(), c.paused);
        EXPECT_EQ(AppSession::instance().signedInFlag(), c.signedIn);
        // After a success the button stays disabled until a sign-out.
        EXPECT_EQ(window->signInButton()->isEnabled(), !c.signedIn);
        EXPECT_EQ(window->isVisible(), !c.signedIn);
        EXPECT_EQ(AppSession::instance().accountName(), c.signedIn ? "a1" : "");
        EXPECT_EQ(AppSession::instance().accountPassword(), c.signedIn ? "p1" : "");
    }
}

TEST_F(SignInFlowTest, SignsOutFirstThenPostsTheFormAsTyped)
{
    // The account and captcha boxes are untouched: their hints are sent as values.
    window->passwordEdit()->setValue(QStringLiteral("p&w"));
    // The reply is a failure, but the request list is complete once the display is released.
    signInWith("1001");

    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/user/logout.asp");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].path, "/user/loginpost");
    // The hint texts are converted to GBK bytes before sending, while the password's "&" goes out
    // unescaped, exactly as typed.
    EXPECT_EQ(requests[1].body, "username=" + utf8ToGbk("用户名/账号") +
                                    "&password=p&w&captcha=" + utf8ToGbk("图片验证码") +
                                    "&khdkey=0123456789ABCDEF&zd=1&ver=Ver 3.8");
}

TEST_F(SignInFlowTest, SavesTheRememberedAccountBeforeSigningIn)
{
    fillForm(QStringLiteral("a1"), QStringLiteral("p1"), QStringLiteral("abcd"));
    window->rememberPasswordBox()->setChecked(true);
    // The remembered account is saved even though this sign-in fails with 1001.
    signInWith("1001");
    // The save is queued on the serial worker, so the ini file is read only once that worker is
    // idle.
    ASSERT_TRUE(QTest::qWaitFor([] { return SerialWorker::idle(); }, 5000));
    const std::string ini = AppSession::instance().accountIniPath();
    EXPECT_EQ(readIni(ini, "Config", "Rememberaccount"), "1");
    EXPECT_EQ(readIni(ini, "Config", "zh"), "a1");
    // The password is read back through AccountSettings with the same protection, which checks
    // that it can be recovered, not only that something was written.
    EXPECT_EQ(AccountSettings(ini, protection()).restore().password, "p1");
}

TEST_F(SignInFlowTest, OneSignInDrivesThePageAtATime)
{
    service.setSignInDelay(300ms);
    // signIn returns true only when it claims the display; the 300 ms delay keeps that claim held
    // for the next checks.
    ASSERT_TRUE(flow->signIn());
    EXPECT_FALSE(window->signInButton()->isEnabled());
    EXPECT_FALSE(flow->signIn()) << "a second sign-in while the first runs";
    ASSERT_TRUE(waitUntilReleased());
    EXPECT_EQ(service.requestsTo("/user/loginpost").size(), 1u);

    // Another flow holding the page (the automatic sign-in) refuses the manual one too.
    ASSERT_TRUE(display->claim());
    EXPECT_FALSE(flow->signIn());
    display->release();
    EXPECT_TRUE(flow->signIn());
}

// The requests and pauses run on a worker: the GUI thread keeps its timers going
// while the service takes a second to answer.
TEST_F(SignInFlowTest, GuiThreadKeepsRunningWhileTheServiceIsSlow)
{
    service.setSignInDelay(1000ms);
    fillForm(QStringLiteral("a1"), QStringLiteral("p1"), QStringLiteral("abcd"));
    // The window's first paint is not part of the sign-in.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The pause lets the first paint and its events finish before the clock starts.
    QTest::qWait(200);
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 largestGap = 0;
    QTimer probe;
    probe.setInterval(10);
    // The probe ticks every 10 ms and records the longest gap between ticks. If the GUI thread
    // waited on the 1000 ms service itself, one gap would be about 1000 ms; a largest gap under 50
    // ms shows the thread kept running.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        largestGap = std::max(largestGap, now - last);
        last = now;
    });
    clock.start();
    probe.start();
    ASSERT_TRUE(flow->signIn());
    ASSERT_TRUE(waitUntilReleased());
    probe.stop();
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_LT(largestGap, 50);
    EXPECT_TRUE(AppSession::instance().signedInFlag());
}

} // namespace
} // namespace cloud::test
