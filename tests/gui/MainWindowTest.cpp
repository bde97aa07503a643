/*
 * Drives the main window through a MainWindowRig backed by a FakeService. The tests cover controls
 * and layout, sign-in and sign-out, the loops the session keeps, navigation with its session check
 * and page loads, the real-name gate, the profile window, help links and the top bar. The fixture
 * sets AppSession values and default replies before it opens the rig. signIn hides the login
 * window and raises the signed-in flag, which the watcher turns into initialised; signOut waits
 * for signedOut. HeldReply and inline handlers block a request on a condition variable, so a test
 * can sign out or navigate while a reply is pending and then count requests, loops and running
 * workers.
 */
#include "FakeService.h"
#include "HostReplies.h"
#include "UrlRecorder.h"
#include "support/GuiTestEnvironment.h"
#include "support/MainWindowRig.h"
#include "support/TestPacing.h"

#include "finance/CardTopUpPage.h"
#include "finance/FinancePage.h"
#include "finance/ProfileWindow.h"
#include "finance/UserProfile.h"
#include "hosts/HostListPage.h"
#include "orders/CataloguePage.h"
#include "orders/ChoiceBox.h"
#include "session/SessionController.h"
#include "shell/MainTray.h"
#include "shell/MainWindow.h"
#include "ui/HintLineEdit.h"
#include "ui/HoverLabel.h"
#include "ui/LoginWindow.h"
#include "ui/Workers.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTableWidget>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace cloud::test {

namespace {

// A reply the service holds back until the test lets it go (each request waits).
class HeldReply
{
public:
    explicit HeldReply(std::string reply) : m_reply(std::move(reply)) {}
    // Blocks the service's request thread until release() is called or ten seconds pass. It
    // returns the reply either way, so a test that never releases still lets the request finish.
    std::string wait()
    {
        std::unique_lock lock(m_mutex);
        // The predicate covers both spurious wake-ups and a release that happens before the wait
        // begins.
        m_released.wait_for(lock, std::chrono::seconds(10), [this] { return !m_held; });
        return m_reply;
    }
    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            // The flag is changed under the mutex, and the notification comes after the lock is
            // dropped so woken waiters can take it at once.
            m_held = false;
        }
        m_released.notify_all();
    }
    FakeService::Handler handler()
    {
        // The handler captures this, so the HeldReply must outlive every request that uses it. The
        // tests therefore re-register a plain reply before a HeldReply leaves scope.
        return [this](const httplib::Request &) { return wait(); };
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    // Starts held. Once released it stays released, so every later wait returns at once.
    bool m_held = true;
    std::string m_reply;
};

// The rig supplies service, window, login and session. The fixture adds pacing, a quit counter and
// helpers for signing in and out, counting loops and reading message boxes.
class MainWindowTest : public GuiTest, protected MainWindowRig<FakeService>
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Each test installs a fresh ShortPacing before the rig opens, so the session's loops run
        // with it.
        Pacing::install(pacing);
        // Drains any records left by an earlier test.
        MessageBox::takeRecords();
        UserProfile::instance().clear();
        AppSession &app = AppSession::instance();
        app.setSessionStopped(false);
        app.setSignedInFlag(false);
        app.setAccountName("demo");
        app.setAccountPassword("secret");
        app.setDeviceKey("0123456789ABCDEF");
        app.setTitleText("云服务器");
        app.setHelpText("客服时间：9:00-21:00");
        service->on("/user/khdloginpd", "1000");
        service->on("/user/data/usernmae", R"({"data":{"username":"demo"}})");
        service->on("/user/userinfo", R"({"data":{"VerificationResult":1,"truename":"张三",)"
                                      R"("usermoney":12.5,"mobi":"13800000000","QQ":"10001",)"
                                      R"("email":"demo@example.com"}})");
        // Three hosts by default; several tests wait for exactly three rows.
        service->on("/user/data/vpslist", hostListReply(3, someHosts(3)));
        // Two tips separated by CRLF. The sign-in test waits until the second one, B, is showing.
        service->on("/khd?act=gg", "A\r\nB");
        // The rig is opened only after the replies are registered, since the window may send
        // requests as soon as it exists.
        open();
        // Counts quitRequested emissions instead of ending the program, so tests can assert how
        // many quits were asked for.
        QObject::connect(window.get(), &MainWindow::quitRequested, [this] { ++quits; });
    }

    // The hand-over of a sign-in flow, then the watcher's initialisation.
    void signIn()
    {
        // The spy is created before the flag is raised so an early initialised is caught.
        QSignalSpy shown(window.get(), &MainWindow::initialised);
        login->hide();
        AppSession::instance().setSignedInFlag(true);
        ASSERT_TRUE(shown.wait(5000));
        // The watcher consumes the flag when it starts the window. A flag still set afterwards
        // would mean the hand-over was not taken up.
        EXPECT_FALSE(AppSession::instance().signedInFlag());
    }

    void signOut()
    {
        QSignalSpy done(window.get(), &MainWindow::signedOut);
        window->signOut();
        ASSERT_TRUE(done.wait(5000));
    }

    int loops(SessionState::Loop kind) const { return session->state().runningLoops(kind); }

    // Polls for up to five seconds until all three loop counts match in the same check.
    bool loopsSettleAt(int watcher, int refresh, int tips)
    {
        return QTest::qWaitFor(
            [&] {
                return loops(SessionState::Watcher) == watcher &&
                       loops(SessionState::RefreshLoop) == refresh &&
                       loops(SessionState::TipRotation) == tips;
            },
            5000);
    }

    QStringList messages(MessageBox::Kind kind)
    {
        QStringList texts;
        // takeRecords drains every record, so records of other kinds are dropped too. Matches come
        // out as title|text.
        for (const MessageBox::Record &record : MessageBox::takeRecords())
            if (record.kind == kind)
                texts << record.title + QStringLiteral("|") + record.text;
        return texts;
    }

    template <typename T = QWidget> T *child(const char *name) const
    {
        // Searches all descendants by object name. It returns null when no widget of type T has
        // that name.
        return window->findChild<T *>(QString::fromUtf8(name));
    }

    // A shared pointer, so the installed pacing stays alive while session workers use it.
    std::shared_ptr<ShortPacing> pacing = std::make_shared<ShortPacing>();
    int quits = 0;
};

TEST_F(MainWindowTest, WindowCarriesItsNamedControls)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("MainWindow"));
    EXPECT_EQ(window->size(), QSize(900, 500));
    const char *names[] = {
        "窗口EX1",        "列表框EX1",      "选择夹EX1",  "用户名标签", "图片框EX2",
        "图片框EX1",      "标签EX17",       "标签EX2",    "标签最小化", "标签关闭",
        "标签EX3",        "标签EX16",       "组合框页数", "标签EX15",   "超级列表框EX2",
        "标签EX1",        "超级列表框EX1",  "标签EX5",    "标签EX6",    "标签EX7",
        "标签EX8",        "组合框EX1",      "标签EX9",    "类型选择框", "地区选择框",
        "超级列表框EX3",  "购买按钮",       "标签EX14",   "图片框EX3",  "标签EX4",
        "图片框EX4",      "标签EX10",       "分组框EX2",  "标签EX11",   "分组框卡密激活",
        "编辑框卡号",     "编辑框卡密",     "图片框EX5",  "图片框EX7",  "按钮打码登录2",
        "图片框登录进度", "图片框登录进度1"};
    // Streaming the name makes a failure say which control is missing.
    for (const char *name : names)
        EXPECT_NE(child(name), nullptr) << name;
    EXPECT_EQ(child("选择夹EX1")->geometry(), QRect(161, 59, 722, 418));
    EXPECT_EQ(child("列表框EX1")->geometry(), QRect(8, 156, 132, 322));
    EXPECT_EQ(window->tabBox()->count(), 5);
    EXPECT_EQ(child<QLabel>("标签EX17")->text(), QStringLiteral("帮助"));
    EXPECT_EQ(child<QLabel>("标签EX2")->text(), QStringLiteral("设置"));
    EXPECT_EQ(child<QLabel>("标签EX4")->text(), QStringLiteral("企业微信客服"));
    EXPECT_EQ(child<QLabel>("标签EX10")->text(), QStringLiteral("微信公众号"));
    EXPECT_EQ(child<QPushButton>("按钮打码登录2")->text(), QStringLiteral("使用"));
    EXPECT_EQ(child<HintLineEdit>("编辑框卡号")->text(), QStringLiteral("卡号"));
    EXPECT_EQ(child<HintLineEdit>("编辑框卡密")->text(), QStringLiteral("卡密"));

    auto *finance = child<QTableWidget>("超级列表框EX1");
    ASSERT_EQ(finance->columnCount(), 5);
    EXPECT_EQ(finance->horizontalHeaderItem(4)->text(), QStringLiteral("来源/用途"));
    auto *financePages = child<QComboBox>("组合框EX1");
    // The finance page selector offers ten pages and starts at 1.
    EXPECT_EQ(financePages->count(), 10);
    EXPECT_EQ(financePages->currentText(), QStringLiteral("1"));
    auto *products = child<QTableWidget>("超级列表框EX3");
    ASSERT_EQ(products->columnCount(), 9);
    // Column 6 has width zero: the ID is kept in the table but takes no space.
    EXPECT_EQ(products->horizontalHeader()->sectionSize(6), 0);
    EXPECT_EQ(products->horizontalHeaderItem(6)->text(), QStringLiteral("ID"));
}

// The program builds its window a part per event-loop turn; the result is the same window:
// the same controls, in the same stacking order and places, the pages in the entries' order.
TEST_F(MainWindowTest, WindowBuiltInStepsEqualsTheOneBuiltAtOnce)
{
    // Records each descendant's object name, class and rectangle in window coordinates, in
    // findChildren order. Equal lists therefore mean equal controls, places and order.
    const auto layout = [](const MainWindow &built) {
        QStringList parts;
        for (const QWidget *control : built.findChildren<QWidget *>()) {
            // mapTo the window, so nested controls are compared by their place in the window
            // rather than in their parent.
            const QRect area(control->mapTo(&built, QPoint(0, 0)), control->size());
            parts << QStringLiteral("%1 %2 %3,%4 %5x%6")
                         .arg(control->objectName(),
                              QString::fromLatin1(control->metaObject()->className()))
                         .arg(area.x())
                         .arg(area.y())
                         .arg(area.width())
                         .arg(area.height());
        }
        return parts;
    };
    SessionController otherSession;
    // Built in steps, the window is not finished when the constructor returns; the event loop
    // completes it.
    MainWindow stepped(login.get(), otherSession.link(), MainWindow::Assembly::InSteps);
    QSignalSpy assembled(&stepped, &MainWindow::assembled);
    // Not yet assembled, because no event-loop turn has run.
    EXPECT_FALSE(stepped.isAssembled());
    ASSERT_TRUE(assembled.wait(5000));
    EXPECT_TRUE(stepped.isAssembled());
    // A short extra wait would let a second assembled emission show up in the count.
    QTest::qWait(20);
    EXPECT_EQ(assembled.count(), 1);
    // The rig's window is built at once and is already assembled.
    EXPECT_TRUE(window->isAssembled());
    EXPECT_EQ(layout(stepped), layout(*window));
    ASSERT_EQ(stepped.tabBox()->count(), 5);
    EXPECT_EQ(stepped.tabBox()->widget(MainWindow::HostsEntry), stepped.hostListPage());
    EXPECT_EQ(stepped.tabBox()->widget(MainWindow::BuyEntry), stepped.cataloguePage());
    EXPECT_EQ(stepped.tabBox()->widget(MainWindow::CardEntry), stepped.cardPage());
}

// The host list is drawn in the main window's skin, whatever kind of view it is: a rounded
// frame of the skin's line colour, not the style's plain frame.
TEST_F(MainWindowTest, HostListWearsTheSkin)
{
    window->show();
    QWidget *list = child("超级列表框EX2");
    ASSERT_NE(list, nullptr);
    const QImage drawn = list->grab().toImage();
    // The skin's line colour is checked at the middle of the bottom edge and the middle of the
    // left edge.
    const QColor skinLine(0x2A, 0x32, 0x44);
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() - 1), skinLine);
    EXPECT_EQ(drawn.pixelColor(0, drawn.height() / 2), skinLine);
}

// The logo sits on the window above the tab box; no page may put a control under it.
TEST_F(MainWindowTest, LogoCoversNoControlOfAnyPage)
{
    // Direct children only, so the logo found is the one placed on the window itself and not a
    // same-named widget inside a page.
    auto *logo =
        window->findChild<QWidget *>(QStringLiteral("图片框EX1"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(logo, nullptr);
    window->show();
    for (int page = 0; page < window->tabBox()->count(); ++page) {
        window->tabBox()->setCurrentIndex(page);
        for (QWidget *control : window->tabBox()->widget(page)->findChildren<QWidget *>()) {
            // Only controls that show text or take input are checked; plain containers may lie
            // under the logo.
            const bool readable =
                qobject_cast<QAbstractScrollArea *>(control) || qobject_cast<QLabel *>(control) ||
                qobject_cast<QAbstractButton *>(control) || qobject_cast<QComboBox *>(control) ||
                qobject_cast<QLineEdit *>(control);
            // Hidden controls are skipped, since a page may keep controls that are not shown.
            if (!readable || !control->isVisible())
                continue;
            // The logo is a direct child, so its geometry is in window coordinates. Each control
            // is mapped into the same coordinates before the test.
            const QRect area(control->mapTo(window.get(), QPoint(0, 0)), control->size());
            EXPECT_FALSE(area.intersects(logo->geometry()))
                << "page " << page << ": " << control->objectName().toStdString();
        }
    }
}

TEST_F(MainWindowTest, SignInInitialisesTheWindow)
{
    QSignalSpy finance(window.get(), &MainWindow::financePageRequested);
    QSignalSpy catalogue(window.get(), &MainWindow::catalogueRequested);
    // The watcher must be running before signIn raises the flag it reacts to.
    session->startSignInWatcher();
    signIn();

    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(AppSession::instance().sessionStopped());
    EXPECT_EQ(window->tray()->icon()->toolTip(), QStringLiteral("管理工具"));
    EXPECT_TRUE(window->tray()->iconShown());
    QListWidget *nav = window->navList();
    ASSERT_EQ(nav->count(), 5);
    const QStringList entries = {QStringLiteral("产品列表"), QStringLiteral("财务信息"),
                                 QStringLiteral("购买产品"), QStringLiteral("客服中心"),
                                 QStringLiteral("卡密激活")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(nav->item(i)->text(), entries[i]);
    EXPECT_EQ(nav->currentRow(), 0);
    EXPECT_EQ(window->tabBox()->currentIndex(), 0);
    // After sign-in the host page selector shows page 1.
    EXPECT_EQ(window->hostListPage()->selectorText(), QStringLiteral("1"));
    EXPECT_EQ(child<QLabel>("标签EX11")->text(), QStringLiteral("客服时间：9:00-21:00"));
    ASSERT_EQ(finance.count(), 1);
    // Initialisation asks for finance page 1 once.
    EXPECT_EQ(finance.at(0).at(0).toString(), QStringLiteral("1"));
    EXPECT_EQ(catalogue.count(), 1);

    // The list is filled at once, the name and the tips follow from their workers.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return window->hostTable()->model()->rowCount() == 3; }, 5000));
    // At least once, since the refresh loop may already have loaded the list again.
    EXPECT_GE(service->count("/user/data/vpslist?page=1"), 1);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window->userNameLabel()->text() == QStringLiteral("demo"); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window->hostListPage()->tipLabel()->text() == QStringLiteral("B"); }, 5000));
}

TEST_F(MainWindowTest, AnnouncementIsShownInASkinnedBoxOnlyWhenThereIsOne)
{
    service->on("/khd?act=tcgg", "今晚 23:00 维护");
    session->startSignInWatcher();
    signIn();
    // messages() drains the records on each poll, so results are accumulated until a box appears.
    QStringList shown;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            shown << messages(MessageBox::Kind::Skinned);
            return !shown.isEmpty();
        },
        5000));
    EXPECT_EQ(shown, QStringList{QStringLiteral("公告|今晚 23:00 维护")});

    signOut();
    // An empty announcement must not produce a box.
    service->on("/khd?act=tcgg", "");
    signIn();
    // Waits for the second announcement request, so the no-box check below runs after the reply
    // was handled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return service->count("/khd?act=tcgg") == 2; }, 5000));
    QTest::qWait(100);
    EXPECT_TRUE(messages(MessageBox::Kind::Skinned).isEmpty());
}

TEST_F(MainWindowTest, SignOutsAndSignInsLeaveOneOfEachLoop)
{
    // Started twice; the later checks for exactly one watcher show the second start adds none.
    session->startSignInWatcher();
    session->startSignInWatcher();
    for (int round = 0; round < 3; ++round) {
        signIn();
        ASSERT_TRUE(loopsSettleAt(1, 1, 1)) << round;
        // The third round ends signed in, so there are three sign-ins and two sign-outs in total.
        if (round == 2)
            break;
        // Leaves the button disabled with the success text, so the sign-out below can be seen
        // restoring it.
        login->signInButton()->setEnabled(false);
        login->signInButton()->setText(QStringLiteral("    登录成功"));
        signOut();
        EXPECT_TRUE(login->isVisible());
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(login->signInButton()->isEnabled());
        EXPECT_EQ(login->signInButton()->text(), QStringLiteral("登录"));
        EXPECT_TRUE(AppSession::instance().sessionStopped());
        EXPECT_FALSE(window->tray()->iconShown());
        // After sign-out only the watcher stays; the refresh loop and tip rotation end.
        EXPECT_TRUE(loopsSettleAt(1, 0, 0)) << round;
    }
    // Old loops that wake late end themselves instead of running beside the new ones.
    QTest::qWait(300);
    EXPECT_TRUE(loopsSettleAt(1, 1, 1));
    // One logout request for each of the two sign-outs.
    EXPECT_EQ(service->count("/user/logout.asp"), 2);
    // Besides transient loads: the watcher, the refresh loop and the tip rotation.
    EXPECT_TRUE(QTest::qWaitFor([] { return Workers::running() == 3; }, 5000))
        << Workers::running();
}

TEST_F(MainWindowTest, LoopThatWakesAfterANewSignInEndsItself)
{
    // The first session's refresh loop is held in its user-name request across a sign-out
    // and the next sign-in.
    std::mutex mutex;
    std::condition_variable released;
    bool hold = true;
    int nameRequests = 0;
    service->on("/user/data/usernmae", [&](const httplib::Request &) {
        std::unique_lock lock(mutex);
        // Only the first user-name request blocks; every later one answers at once.
        if (++nameRequests == 1)
            released.wait_for(lock, std::chrono::seconds(10), [&] { return !hold; });
        return std::string(R"({"data":{"username":"demo"}})");
    });
    session->startSignInWatcher();
    signIn();
    // The first session's refresh loop is now waiting inside its request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->count("/user/data/usernmae") == 1; }, 5000));
    signOut();
    signIn();
    // The new session has sent its own request while the old one is still held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->count("/user/data/usernmae") >= 2; }, 5000));
    {
        std::lock_guard lock(mutex);
        hold = false;
    }
    // Releasing lets the old loop wake after the new sign-in has happened.
    released.notify_all();
    QTest::qWait(300);
    EXPECT_TRUE(loopsSettleAt(1, 1, 1));
    QTest::qWait(300);
    // Checked again after a further wait, so a stale loop that ended late would have had time to
    // show up.
    EXPECT_EQ(loops(SessionState::RefreshLoop), 1);
}

TEST_F(MainWindowTest, FailedSessionCheckEndsTheLoopsWithoutAWord)
{
    // A different session-check reply from the one SetUp registers, which makes the check fail
    // here.
    service->on("/user/khdloginpd", "1001");
    session->startSignInWatcher();
    signIn();
    // The failed check leaves only the watcher running.
    EXPECT_TRUE(loopsSettleAt(1, 0, 0));
    EXPECT_TRUE(AppSession::instance().sessionStopped());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(login->isVisible());
    // The load of the initialisation is done; no refresh follows it.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return window->hostTable()->model()->rowCount() == 3; }, 5000));
    // Snapshot of the initial load; the wait below shows no refresh adds to it.
    const int loads = service->count("/user/data/vpslist?page=1");
    QTest::qWait(300);
    EXPECT_EQ(service->count("/user/data/vpslist?page=1"), loads);
    EXPECT_TRUE(messages(MessageBox::Kind::Information).isEmpty());
    // No information box and no quit: the loops end silently.
    EXPECT_EQ(quits, 0);
}

TEST_F(MainWindowTest, TwoRefreshesWithoutNameEndTheProgram)
{
    // The reply carries no username field; the program is expected to quit after the refreshes.
    service->on("/user/data/usernmae", R"({"data":{}})");
    session->startSignInWatcher();
    signIn();
    // Polls until exactly one quit request has been counted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return quits == 1; }, 5000));
    EXPECT_EQ(messages(MessageBox::Kind::Information),
              QStringList{QStringLiteral("信息：|网络连接失败，请重新登录！")});
    EXPECT_FALSE(window->tray()->iconShown());
}

TEST_F(MainWindowTest, RealNameGateKeepsUnverifiedAccountsFromHostsAndCards)
{
    struct Case
    {
        const char *realName;
        int entry;
        bool allowed;
    };
    // Only the text 未实名 blocks anything, and only entries 0 and 4. An empty real name and any
    // other text pass every entry tried.
    const Case cases[] = {{"未实名", 0, false}, {"未实名", 1, true},  {"未实名", 2, true},
                          {"未实名", 3, true},  {"未实名", 4, false}, {"", 0, true},
                          {"", 4, true},        {"张三", 0, true},    {"张三", 4, true}};
    for (const Case &c : cases) {
        UserProfile::instance().setRealNameText(c.realName);
        // Starting on the service entry shows that a blocked navigation stays where it was.
        // Draining the records drops the boxes that navigation may have shown.
        window->onNavigate(MainWindow::ServiceEntry);
        MessageBox::takeRecords();
        window->onNavigate(c.entry);
        // A refused entry leaves both the tab box and the list on the service entry.
        const int expectedPage = c.allowed ? c.entry : int(MainWindow::ServiceEntry);
        EXPECT_EQ(window->tabBox()->currentIndex(), expectedPage) << c.realName << c.entry;
        EXPECT_EQ(window->navList()->currentRow(), expectedPage) << c.realName << c.entry;
        const QStringList shown = messages(MessageBox::Kind::Information);
        if (c.allowed) {
            EXPECT_TRUE(shown.isEmpty()) << c.realName << c.entry;
            continue;
        }
        EXPECT_EQ(shown, QStringList{QStringLiteral("信息：|您还未实名认证，请先进行实名")});
        ASSERT_NE(window->profileWindow(), nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->profileWindow()->isVisible(); }, 5000));
        window->profileWindow()->close();
        // Closing destroys the profile window, so the next case starts without one.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->profileWindow() == nullptr; }, 5000));
    }
}

TEST_F(MainWindowTest, NavigationLoadsTheirPagesAndChecksTheSession)
{
    QSignalSpy finance(window.get(), &MainWindow::financePageRequested);
    // With the selector at 2, the host navigation loads page 2.
    window->hostListPage()->setSelectorText(QStringLiteral("2"));
    window->onNavigate(MainWindow::HostsEntry);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return service->count("/user/data/vpslist?page=2") == 1; }, 5000));
    window->onNavigate(MainWindow::FinanceEntry);
    ASSERT_EQ(finance.count(), 1);
    EXPECT_EQ(finance.at(0).at(0).toString(), QStringLiteral("1"));
    // Each navigation sends one session check, so two have gone out after these two navigations.
    EXPECT_TRUE(QTest::qWaitFor([&] { return service->count("/user/khdloginpd") == 2; }, 5000));

    // The reloader that host operations keep works from their workers.
    std::thread([reload = session->hostListReloader()] { reload(); }).join();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return service->count("/user/data/vpslist?page=2") == 2; }, 5000));

    // Picking a page in the selector loads that page.
    window->hostListPage()->setSelectorText(QStringLiteral("garbage"));
    emit window->hostListPage()->pageChosen();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return service->count("/user/data/vpslist?page=1") == 1; }, 5000));
}

// The navigation's session check may take a forgotten session up again; the page's load
// must therefore wait for it: both run on one worker, the check first.
TEST_F(MainWindowTest, NavigationChecksTheSessionBeforeItsLoad)
{
    // A one-type reply, so after the BuyEntry case the catalogue has types.
    service->on("/user/cplxlist", R"({"count":1,"data":[{"cplxmc":"香港云服务器"}]})");
    struct Case
    {
        MainWindow::Entry entry;
        const char *load;
    };
    const Case cases[] = {{MainWindow::HostsEntry, "/user/data/vpslist?page=1"},
                          {MainWindow::FinanceEntry, "/user/data/moneylist"},
                          {MainWindow::BuyEntry, "/user/cplxlist"}};
    for (const Case &c : cases) {
        // A new held check for each case; the load must not leave before it is released.
        HeldReply check("1000");
        service->on("/user/khdloginpd", check.handler());
        const int checks = service->count("/user/khdloginpd");
        const int loads = service->count(c.load);
        window->onNavigate(c.entry);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return service->count("/user/khdloginpd") == checks + 1; }, 5000))
            << c.load;
        // Gives a wrongly ordered load time to reach the service before the count is checked.
        QTest::qWait(150);
        EXPECT_EQ(service->count(c.load), loads) << c.load << " went out before the check";
        check.release();
        EXPECT_TRUE(QTest::qWaitFor([&] { return service->count(c.load) == loads + 1; }, 5000))
            << c.load;
        const std::vector<std::string> log = service->log();
        // Searches the log from the end for the latest load. The next element in reverse order is
        // the request sent just before it, which must be the check.
        const auto load = std::find(log.rbegin(), log.rend(), c.load);
        ASSERT_NE(load, log.rend());
        EXPECT_EQ(*std::next(load), "/user/khdloginpd") << c.load;
        // Waits for the case's worker to finish before the next case replaces the handlers.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Workers::running() == 0; }, 5000));
        service->on("/user/khdloginpd", "1000"); // before the held reply goes
    }
    // With types in the list, "购买产品" checks the session and loads nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->cataloguePage()->isLoading(); }, 5000));
    ASSERT_FALSE(window->cataloguePage()->needsTypes());
    const int checks = service->count("/user/khdloginpd");
    window->onNavigate(MainWindow::BuyEntry);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return service->count("/user/khdloginpd") == checks + 1; }, 5000));
    QTest::qWait(100);
    // The count stays at the one load from the loop.
    EXPECT_EQ(service->count("/user/cplxlist"), 1);
}

// The types load after every sign-in; when that found none (no connection), showing
// "购买产品" loads them again instead of leaving the page without a choice.
TEST_F(MainWindowTest, EmptyTypeListLoadsAgainWhenThePageIsShown)
{
    session->startSignInWatcher();
    signIn();
    // SetUp registers no types reply; the page is expected to still need types after this first
    // load.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->count("/user/cplxlist") == 1; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->cataloguePage()->isLoading(); }, 5000));
    EXPECT_TRUE(window->cataloguePage()->needsTypes());
    // Two types are now available for the reload that showing the page triggers.
    service->on("/user/cplxlist", R"({"count":2,"data":[{"cplxmc":"香港云服务器"},)"
                                  R"({"cplxmc":"国内高防云"}]})");
    window->onNavigate(MainWindow::BuyEntry);
    EXPECT_EQ(window->tabBox()->currentIndex(), int(MainWindow::BuyEntry));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return window->cataloguePage()->typeBox()->count() == 2; }, 5000));
    // The first type received becomes the selected one.
    EXPECT_EQ(window->cataloguePage()->typeBox()->text(), QStringLiteral("香港云服务器"));
}

// A load asked for before a sign-out, whether still waiting for its session check or for
// its reply, sends nothing and writes nothing once the user has signed out.
TEST_F(MainWindowTest, LoadsAskedForBeforeASignOutSendAndWriteNothingAfterIt)
{
    session->startSignInWatcher();
    signIn();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->hostTable()->model()->rowCount() == 3; }, 5000));
    // Sign-in has already loaded the finance records once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->count("/user/data/moneylist") >= 1; }, 5000));

    // Held in the session check: the navigation's loads wait behind it.
    {
        HeldReply check("1000");
        service->on("/user/khdloginpd", check.handler());
        const int checks = service->count("/user/khdloginpd");
        window->onNavigate(MainWindow::HostsEntry);
        window->onNavigate(MainWindow::FinanceEntry);
        // Both navigations are now held in their checks.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return service->count("/user/khdloginpd") >= checks + 2; }, 5000));
        // Signs out while both checks are still pending.
        signOut();
        const int hostLoads = service->count("/user/data/vpslist?page=1");
        const int financeLoads = service->count("/user/data/moneylist");
        check.release();
        // An operation that ends now asks for a reload; nobody is signed in.
        session->hostListReloader()();
        QTest::qWait(300);
        EXPECT_EQ(service->count("/user/data/vpslist?page=1"), hostLoads);
        EXPECT_EQ(service->count("/user/data/moneylist"), financeLoads);
        service->on("/user/khdloginpd", "1000"); // before the held reply goes
    }

    // Held in the reply: what arrives after the sign-out is not shown.
    signIn();
    // The new sign-in has loaded the finance records again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->count("/user/data/moneylist") >= 2; }, 5000));
    // Waits for the sign-in's transient loads to end, leaving the three loops.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Workers::running() <= 3; }, 5000));
    QTest::qWait(100);
    const int financeRows = window->financePage()->recordList()->rowCount();
    // Had the held replies been written, the host table would drop to one row and the finance list
    // would gain a row.
    HeldReply hosts(hostListReply(1, someHosts(1)));
    HeldReply finance(R"({"count":1,"data":[{"attime":"2024-05-01","shouru":"9",)"
                      R"("zhichu":"0","zt":"成功","forwhat":"迟到的回复"}]})");
    service->on("/user/data/vpslist", hosts.handler());
    service->on("/user/data/moneylist", finance.handler());
    const int hostLoads = service->count("/user/data/vpslist?page=1");
    const int financeLoads = service->count("/user/data/moneylist");
    window->onNavigate(MainWindow::HostsEntry);
    window->onNavigate(MainWindow::FinanceEntry);
    // Both loads have been sent and are now waiting in their handlers.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return service->count("/user/data/vpslist?page=1") > hostLoads &&
                   service->count("/user/data/moneylist") > financeLoads;
        },
        5000));
    signOut();
    hosts.release();
    finance.release();
    // After sign-out only the watcher's worker remains, so both held loads have finished.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Workers::running() == 1; }, 5000))
        << Workers::running();
    QTest::qWait(100);
    EXPECT_EQ(window->hostTable()->model()->rowCount(), 3);
    EXPECT_EQ(window->financePage()->recordList()->rowCount(), financeRows);
    // Plain handlers are re-registered before the HeldReply objects leave scope.
    service->on("/user/data/vpslist", hostListReply(3, someHosts(3)));
    service->on("/user/data/moneylist", "");
}

TEST_F(MainWindowTest, ProfileWindowShowsTheProfile)
{
    UserProfile::instance().setUserName("demo");
    UserProfile::instance().setRealNameText("张三");
    window->openProfileWindow();
    ProfileWindow *profile = window->profileWindow();
    ASSERT_NE(profile, nullptr);
    // The window opens at once; profileLoaded comes after the userinfo reply.
    QSignalSpy loaded(profile, &ProfileWindow::profileLoaded);
    EXPECT_TRUE(profile->isVisible());
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(profile->size(), QSize(385, 365));
    EXPECT_TRUE(profile->isModal());
    EXPECT_EQ(profile->greetingLabel()->text(),
              QStringLiteral("尊敬的张三,欢迎您使用云服务器产品！"));
    // The balance comes from usermoney 12.5 in SetUp's reply.
    EXPECT_EQ(profile->balanceLabel()->text(), QStringLiteral("当前余额:12.5元"));
    // A verified account has no real-name link.
    EXPECT_FALSE(profile->realNameLink()->isVisible());
    const std::pair<const char *, const char *> fields[] = {{"会员ID", "demo"},
                                                            {"真实姓名", "张三"},
                                                            {"手机号码", "13800000000"},
                                                            {"QQ号码", "10001"},
                                                            {"邮箱", "demo@example.com"}};
    for (const auto &[name, value] : fields)
        EXPECT_EQ(profile->findChild<QLabel *>(QString::fromUtf8(name))->text(),
                  QString::fromUtf8(value))
            << name;

    UserProfile::instance().setRealNameText("未实名");
    // fill() re-reads the profile, so the new real-name text takes effect without reopening.
    profile->fill();
    EXPECT_EQ(profile->greetingLabel()->text(),
              QStringLiteral("您还未实名认证，根据相关法律法规，使用前请先实名认证！"));
    EXPECT_TRUE(profile->realNameLink()->isVisible());

    // A link's window takes the profile's place; closing it closes the profile too.
    QSignalSpy opened(profile, &ProfileWindow::linkedDialogOpened);
    QTest::mouseClick(profile->rechargeLink(), Qt::LeftButton, {},
                      profile->rechargeLink()->rect().center());
    ASSERT_EQ(opened.count(), 1);
    // The signal carries the opened window.
    auto *recharge = opened.at(0).at(0).value<QWidget *>();
    EXPECT_EQ(recharge->objectName(), QStringLiteral("RechargeWindow"));
    EXPECT_EQ(recharge->size(), QSize(348, 237));
    EXPECT_FALSE(profile->isVisible());
    recharge->close();
    // Closing the recharge window also destroys the profile window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->profileWindow() == nullptr; }, 5000));
}

// A slow profile reply does not keep the window from opening: it shows the values of the
// last load at once and the new ones when the reply arrives; closed before that, nothing
// is written into it.
TEST_F(MainWindowTest, ProfileWindowOpensAtOnceAndFillsInLater)
{
    std::mutex mutex;
    std::condition_variable answered;
    bool release = false;
    service->on("/user/userinfo", [&](const httplib::Request &) {
        std::unique_lock lock(mutex);
        // Waits at most five seconds, so a test that never releases still ends.
        answered.wait_for(lock, std::chrono::seconds(5), [&] { return release; });
        return std::string(R"({"data":{"VerificationResult":1,"truename":"张三",)"
                           R"("usermoney":20,"mobi":"13911112222"}})");
    });
    auto letReplyGo = [&] {
        std::lock_guard lock(mutex);
        release = true;
        answered.notify_all();
    };
    UserProfile::instance().setUserName("demo");
    UserProfile::instance().setRealNameText("张三");
    // Earlier values the window is expected to show before the slow reply arrives.
    UserProfile::instance().applyProfile("8元", "13800000000", "", "");

    window->openProfileWindow();
    // A QPointer, so the window's deletion can be observed.
    QPointer<ProfileWindow> profile = window->profileWindow();
    ASSERT_NE(profile, nullptr);
    QSignalSpy loaded(profile.data(), &ProfileWindow::profileLoaded);
    EXPECT_TRUE(profile->isVisible());
    EXPECT_EQ(profile->balanceLabel()->text(), QStringLiteral("当前余额:8元"));
    EXPECT_EQ(profile->findChild<QLabel *>(QStringLiteral("会员ID"))->text(),
              QStringLiteral("demo"));
    EXPECT_EQ(profile->findChild<QLabel *>(QStringLiteral("手机号码"))->text(),
              QStringLiteral("13800000000"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->count("/user/userinfo") == 1; }, 5000));
    QTest::qWait(50);
    // While the reply is held, no load is reported.
    EXPECT_EQ(loaded.count(), 0);

    letReplyGo();
    ASSERT_TRUE(loaded.wait(5000));
    // The held reply's values replace the earlier ones.
    EXPECT_EQ(profile->balanceLabel()->text(), QStringLiteral("当前余额:20元"));
    EXPECT_EQ(profile->findChild<QLabel *>(QStringLiteral("手机号码"))->text(),
              QStringLiteral("13911112222"));
    profile->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->profileWindow() == nullptr; }, 5000));

    // Closed while the reply is on its way: the reply lands in the profile only.
    {
        std::lock_guard lock(mutex);
        // Holds the next reply again.
        release = false;
    }
    window->openProfileWindow();
    profile = window->profileWindow();
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->count("/user/userinfo") == 2; }, 5000));
    profile->close();
    // The window is destroyed before its reply is let go.
    EXPECT_TRUE(QTest::qWaitFor([&] { return profile.isNull(); }, 5000));
    letReplyGo();
    EXPECT_TRUE(QTest::qWaitFor([] { return Workers::running() == 0; }, 5000));
    QCoreApplication::processEvents();
    // The late reply must not create or reopen a profile window.
    EXPECT_EQ(window->profileWindow(), nullptr);
}

TEST_F(MainWindowTest, HelpOpensOnlyWebAddresses)
{
    UrlRecorder recorder;
    // Opened URLs go to the recorder instead of a browser.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    const std::pair<const char *, bool> cases[] = {{"", true},
                                                   {"https://www.example.com/help", true},
                                                   {"file:///etc/passwd", false},
                                                   {"javascript:alert(1)", false},
                                                   {"http://", false}};
    for (const auto &[site, opens] : cases) {
        recorder.opened.clear();
        window->setHelpSiteUrl(QString::fromUtf8(site));
        QTest::mouseClick(child("标签EX17"), Qt::LeftButton, {},
                          child("标签EX17")->rect().center());
        EXPECT_EQ(recorder.opened.size(), opens ? 1 : 0) << site;
    }
    window->setHelpSiteUrl({});
    recorder.opened.clear();
    window->openHelpSite();
    ASSERT_EQ(recorder.opened.size(), 1);
    // With no help address set, the base URL with a trailing slash is opened.
    EXPECT_EQ(recorder.opened.front().toString().toStdString(),
              AppSession::instance().baseUrl() + "/");
    // Removes the recorder, so it does not catch URLs in later tests.
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromUtf8(scheme));
}

TEST_F(MainWindowTest, TopBarLabelsAndWindowMenu)
{
    // The window is shown active so the mouse clicks reach its labels.
    ASSERT_TRUE(showActive(*window));
    QSignalSpy settings(window.get(), &MainWindow::remoteSettingsRequested);
    QTest::mouseClick(child("标签EX2"), Qt::LeftButton, {}, child("标签EX2")->rect().center());
    EXPECT_EQ(settings.count(), 1);

    // Without a notification area the window keeps the icon menu's two items at hand,
    // and minimising leaves it on the task bar.
    ASSERT_FALSE(MainTray::available());
    EXPECT_TRUE(window->windowMenuLabel()->isVisible());
    QStringList items;
    for (QAction *action : window->tray()->menu()->actions())
        items << action->text();
    // Order matters: action 0, quit, is triggered below.
    EXPECT_EQ(items.join(QLatin1Char('/')), QStringLiteral("退出程序/注销登录"));
    QTest::mouseClick(window->minimiseLabel(), Qt::LeftButton, {},
                      window->minimiseLabel()->rect().center());
    // Minimising without a notification area leaves the window visible.
    EXPECT_TRUE(window->isVisible());

    window->tray()->menu()->actions().at(0)->trigger();
    EXPECT_EQ(quits, 1);
    QTest::mouseClick(window->closeLabel(), Qt::LeftButton, {},
                      window->closeLabel()->rect().center());
    // The close label also asks to quit, bringing the count to two.
    EXPECT_EQ(quits, 2);
}

} // namespace
} // namespace cloud::test
