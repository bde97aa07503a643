/*
 * Tests how RealNameRequest escapes names, and the RealNameWindow that posts a name, an ID number
 * and the account's mobile to /user/sm2 on a fake finance service. The fixture opens the window
 * with a FinanceContext that supplies the account, the mobile and a profile-reload counter, and it
 * spies on the closed and verified signals. submit() fills both edits, submits, and waits until
 * the window is gone or no longer busy. Only the exact reply "1000" is accepted. hold() and
 * release() keep a request pending, so tests can close the window or submit again meanwhile.
 */
#include "FinanceFakeService.h"
#include "support/GuiTestEnvironment.h"
#include "support/GuiWorkers.h"

#include "finance/RealNameRequest.h"
#include "finance/RealNameWindow.h"
#include "ui/HoverLabel.h"
#include "ui/Workers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include <atomic>

namespace cloud::test {
namespace {

constexpr const char *kRealName = "/user/sm2";
const QString kMismatch =
    QStringLiteral("认证信息不匹配，请确保手机号码与本人身份信息一致，如有问题请联系客服！");

TEST(RealNameRequest, NamesAreEscapedCharacterForCharacter)
{
    // The rules these cases show: letters and the characters x/y.z-_+*@ pass unchanged and a space
    // becomes %20. Characters above U+00FF become %25u plus four hex digits, so 中 becomes
    // %25u4E2D, while · becomes %B7. A straight apostrophe is sent as %25u2019.
    const std::pair<const char *, const char *> cases[] = {
        {"中文", "%25u4E2D%25u6587"},
        {"A B", "A%20B"},
        {"O'Neil", "O%25u2019Neil"},
        {"阿卜杜·热合曼", "%25u963F%25u535C%25u675C%B7%25u70ED%25u5408%25u66FC"},
        {"x/y.z-_+*@", "x/y.z-_+*@"},
        {"", ""},
        // A backslash is a character of the name, never the start of an escape sequence.
        {"a\\b", "a%5Cb"},
        {"\\n", "%5Cn"},
        {"\\u4E2D", "%5Cu4E2D"},
        {"end\\", "end%5C"},
        {"\\'", "%5C%25u2019"},
        // Line breaks would end the literal the escaping reads; they come out escaped too.
        {"张\n三", "%25u5F20%0A%25u4E09"},
        {"a\r\nb", "a%0D%0Ab"},
        {"a\u2028b\u2029", "a%25u2028b%25u2029"},
    };
    for (const auto &[name, escaped] : cases)
        EXPECT_EQ(RealNameRequest::escapedName(name), escaped) << name;
}

class RealNameWindowTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        MessageBox::takeRecords();
        FinanceContext context;
        context.userName = [] { return std::string("user01"); };
        context.mobile = [] { return std::string("13800138000"); };
        // Each successful verification must call this exactly once; the tests compare the count
        // with 1 or 0.
        context.reloadProfile = [this] { ++reloads; };
        window = RealNameWindow::open(nullptr, context);
        closedSpy = std::make_unique<QSignalSpy>(window.data(), &RealNameWindow::closed);
        verifiedSpy = std::make_unique<QSignalSpy>(window.data(), &RealNameWindow::verified);
    }
    void TearDown() override
    {
        // Any held request is released first so that workers can finish. The window is deleted
        // only if it has not already deleted itself, since the QPointer is then null.
        service.release();
        finishWorkers(workers);
        delete window.data();
    }

    void submit(const QString &name, const QString &idNumber)
    {
        window->nameEdit()->setText(name);
        window->idNumberEdit()->setText(idNumber);
        ASSERT_TRUE(window->submitRealName());
        // After a success the window deletes itself, so the QPointer is checked for null before
        // isBusy is called.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window || !window->isBusy(); }, 5000));
        // Delivers any events still queued after the request ends, so the message box and the
        // signals are recorded before the test reads them.
        QCoreApplication::processEvents();
    }

    TestWorkers workers;
    FinanceFakeService service;
    QPointer<RealNameWindow> window;
    std::unique_ptr<QSignalSpy> closedSpy;
    std::unique_ptr<QSignalSpy> verifiedSpy;
    std::atomic<int> reloads{0};
};

TEST_F(RealNameWindowTest, ShowsTheAccountAndItsMobile)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("RealNameWindow"));
    // A fixed size of 552×415, shown modal.
    EXPECT_EQ(window->size(), QSize(552, 415));
    EXPECT_TRUE(window->isModal());
    const std::pair<const char *, const char *> labels[] = {
        {"标签EX2", "实名认证"},    {"账号", "账   号："},        {"账号1", "user01"},
        {"手机号码", "手机号码："}, {"手机号码1", "13800138000"}, {"真实姓名", "真实姓名："},
        {"身份证号", "身份证号："}};
    for (const auto &[name, text] : labels) {
        auto *label = window->findChild<QLabel *>(QString::fromUtf8(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromUtf8(text)) << name;
    }
    EXPECT_TRUE(window->findChild<QLabel *>(QStringLiteral("标签EX6"))
                    ->text()
                    .contains(QStringLiteral("第二十四条")));
    EXPECT_EQ(window->findChild<QLineEdit *>(QStringLiteral("真实姓名_编辑框")),
              window->nameEdit());
    EXPECT_EQ(window->findChild<QLineEdit *>(QStringLiteral("身份证号_编辑框")),
              window->idNumberEdit());
    EXPECT_EQ(window->findChild<QPushButton *>(QStringLiteral("实名认证按钮"))->text(),
              QStringLiteral("认证"));
}

TEST_F(RealNameWindowTest, AcceptedDataReloadsTheProfileAndCloses)
{
    service.answer(kRealName, "1000");
    submit(QStringLiteral("中文"), QStringLiteral("11010519491231002X"));
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // The name is escaped, the ID number is sent as typed, and mobi comes from the context.
    EXPECT_EQ(requests[0].body,
              "truename=%25u4E2D%25u6587&perid=11010519491231002X&mobi=13800138000");
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(verifiedSpy->count(), 1);
    const auto boxes = MessageBox::takeRecords();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].kind, MessageBox::Kind::Information);
    EXPECT_EQ(boxes[0].text, QStringLiteral("认证成功！"));
    EXPECT_EQ(closedSpy->count(), 1);
}

// Closed while the service judges the data: the window goes at once, the verdict is still
// shown (and an accepted one still reloads the profile), then the window is gone.
TEST_F(RealNameWindowTest, ClosedWhileWaitingStillShowsTheOutcome)
{
    const std::tuple<const char *, const char *, int> cases[] = {
        {"1000", "认证成功！", 1},
        {"1001", "认证信息不匹配，请确保手机号码与本人身份信息一致，如有问题请联系客服！", 0}};
    for (const auto &[reply, message, verified] : cases) {
        // An accepted or rejected case ends with the window deleted, so a fresh one is opened with
        // an empty context and new spies.
        if (!window) {
            window = RealNameWindow::open(nullptr, FinanceContext{});
            closedSpy = std::make_unique<QSignalSpy>(window.data(), &RealNameWindow::closed);
            verifiedSpy = std::make_unique<QSignalSpy>(window.data(), &RealNameWindow::verified);
        }
        service.answer(kRealName, reply);
        service.hold();
        window->nameEdit()->setText(QStringLiteral("李四"));
        window->idNumberEdit()->setText(QStringLiteral("110101199003074477"));
        ASSERT_TRUE(window->submitRealName());
        // Emits the close label's clicked signal directly, as a click would.
        window->findChild<HoverLabel *>(QStringLiteral("标签关闭"))->clicked();
        // While the request is held, the window is hidden but still alive and no box has been
        // shown.
        ASSERT_FALSE(window.isNull()) << reply;
        EXPECT_FALSE(window->isVisible()) << reply;
        EXPECT_TRUE(MessageBox::takeRecords().isEmpty());

        service.release();
        // Once the reply arrives, the outcome box is shown and the window deletes itself.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000)) << reply;
        EXPECT_EQ(closedSpy->count(), 1) << reply;
        EXPECT_EQ(verifiedSpy->count(), verified) << reply;
        const auto boxes = MessageBox::takeRecords();
        ASSERT_EQ(boxes.size(), 1) << reply;
        EXPECT_EQ(boxes[0].text, QString::fromUtf8(message));
    }
}

TEST_F(RealNameWindowTest, AnyOtherReplyIsAMismatchAndTheWindowStays)
{
    // Any reply other than exactly "1000" counts as a mismatch, including an empty one and
    // "1000\r\n". The window stays open and the button is enabled again.
    for (const char *reply : {"", "1001", "1000\r\n", "身份证号码格式错误"}) {
        service.answer(kRealName, reply);
        submit(QStringLiteral("A B"), QString());
        const auto boxes = MessageBox::takeRecords();
        ASSERT_EQ(boxes.size(), 1) << reply;
        EXPECT_EQ(boxes[0].text, kMismatch) << reply;
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible()) << reply;
        EXPECT_TRUE(window->submitButton()->isEnabled()) << reply;
    }
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(verifiedSpy->count(), 0);
    EXPECT_EQ(closedSpy->count(), 0);
    // Empty boxes are the service's to judge.
    EXPECT_EQ(service.requests().back().body, "truename=A%20B&perid=&mobi=13800138000");
}

TEST_F(RealNameWindowTest, NamesWithBackslashesAndLineBreaksAreSentEscaped)
{
    service.answer(kRealName, "1001");
    // The name O'Brien, a backslash, a line break and Jr is escaped as O%25u2019Brien%5C%0AJr.
    submit(QStringLiteral("O'Brien\\\nJr"), QStringLiteral("1"));
    ASSERT_EQ(service.requestCount(), 1u);
    EXPECT_EQ(service.requests()[0].body,
              "truename=O%25u2019Brien%5C%0AJr&perid=1&mobi=13800138000");
}

TEST_F(RealNameWindowTest, SecondSubmissionWhileWaitingIsRefused)
{
    service.answer(kRealName, "1001");
    service.hold();
    window->nameEdit()->setText(QStringLiteral("张三"));
    ASSERT_TRUE(window->submitRealName());
    // The button is disabled while waiting, and a second submitRealName returns false without
    // sending anything.
    EXPECT_FALSE(window->submitButton()->isEnabled());
    EXPECT_FALSE(window->submitRealName());
    service.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isBusy(); }, 5000));
    EXPECT_EQ(service.requestCount(), 1u);
    // One box for the single reply.
    EXPECT_EQ(MessageBox::takeRecords().size(), 1);
}

} // namespace
} // namespace cloud::test
