#include "LiveClient.h"
#include "PlainLabels.h"

#include "FaultInjector.h"
#include "session/SessionController.h"

#include <QListWidget>

#include <chrono>

namespace cloud::test {
namespace {

using namespace std::chrono;
using refservice::FaultKind;

constexpr const char *kAccount = "13800000000"; // verified: every page may be opened
constexpr const char *kPassword = "demo1234";
constexpr const char *kNetworkFailed = "网络连接失败，请重新登录！";

// Short-lived workers still running once the faults are over: a flow stuck half-way.
int shortLivedWorkers(const SessionController &session)
{
    const SessionState &s = session.state();
    return Workers::running() - s.runningLoops(SessionState::Watcher) -
           s.runningLoops(SessionState::RefreshLoop) - s.runningLoops(SessionState::TipRotation);
}

struct FaultCase
{
    const char *name;
    FaultKind kind;
};

class FaultSoak : public GuiTest, public ::testing::WithParamInterface<FaultCase>
{
protected:
    static refservice::ServiceOptions options()
    {
        refservice::ServiceOptions o;
        o.slowMs = 300; // slow, yet many requests get through within the bounded run
        return o;
    }

    LiveService service{options()};
    std::shared_ptr<ShortPacing> pacing = std::make_shared<ShortPacing>(4);
};

// The signed-in client meets a service that answers a quarter of its requests with the
// fault (the hostile kind: markup, control characters, oversized texts and long lists), for a
// bounded time, while the user keeps moving between the pages. The client must not crash, every
// flow must come back to idle once the service is well again, and the refresh loop must still be
// running unless one of its own exit rules ended it: a failed session check (the session stops) or
// two passes in a row without a user name (the program ends after telling the user).
TEST_P(FaultSoak, ClientSurvivesAndReturnsToIdle)
{
    LiveClient live(service, pacing);
    ASSERT_TRUE(live.startSignedIn(kAccount, kPassword));
    MainWindow &main = live.main();
    const SessionState &session = live.client().session()->state();

    service.app().faults().setFault(GetParam().kind, 25);
    const auto until = steady_clock::now() + seconds(4);
    for (int step = 0; steady_clock::now() < until && !live.ended(); ++step) {
        QListWidget *nav = main.navList();
        if (nav->isEnabled() && main.isVisible()) {
            QListWidgetItem *item = nav->item(step % nav->count());
            QTest::mouseClick(nav->viewport(), Qt::LeftButton, {},
                              nav->visualItemRect(item).center());
        }
        if (step % 3 == 0)
            main.reloadHostList();
        QTest::qWait(60);
    }
    service.app().faults().setFault(FaultKind::None, 0);
    // Whatever the replies held, every text is shown as it is (the hostile kind's markup).
    EXPECT_EQ(labelsNotPlain(main), "");

    // Two passes without a user name end the program after telling the user (the main
    // window asks the application to quit, which ends the real program's event loop).
    QTest::qWait(50);
    bool told = false;
    for (const MessageBox::Record &box : MessageBox::takeRecords())
        told = told || box.text == QString::fromUtf8(kNetworkFailed);
    if (live.ended() || told) {
        EXPECT_TRUE(told) << "the client ended without its network-failure rule";
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return session.runningLoops(SessionState::RefreshLoop) == 0; }, 5000));
        return;
    }
    // Every flow started during the faults ends (the slowest waits out one slow reply).
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return shortLivedWorkers(*live.client().session()) == 0; }, 10000))
        << shortLivedWorkers(*live.client().session()) << " flows still busy";
    EXPECT_NE(main.mainProgressPhase().value(), ProgressPhase::Busy);

    if (AppSession::instance().sessionStopped()) {
        // A faulted session check ended the session: its loops are gone, none is left over.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return session.runningLoops(SessionState::RefreshLoop) == 0; }, 5000));
        return;
    }
    // Otherwise the loop goes on with passes that load the user name again.
    EXPECT_EQ(session.runningLoops(SessionState::RefreshLoop), 1);
    UserProfile::instance().setUserName("");
    EXPECT_TRUE(QTest::qWaitFor([] { return !UserProfile::instance().userName().empty(); }, 5000));
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultSoak,
                         ::testing::Values(FaultCase{"Garbage", FaultKind::Garbage},
                                           FaultCase{"Drop", FaultKind::Drop},
                                           FaultCase{"ServerError", FaultKind::ServerError},
                                           FaultCase{"Slow", FaultKind::Slow},
                                           FaultCase{"Hostile", FaultKind::Hostile}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace cloud::test
