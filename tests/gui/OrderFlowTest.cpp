/*
 * Drives OrderFlow against a CataloguePage and a fake order service, then checks four things: the
 * buy button's captions, the busy indicator, the message boxes and the request body. SetUp
 * installs a TestPacing, so pauses are counted instead of waited out. It also records each caption
 * the page emits, together with the MainProgress value and whether the busy indicator was showing
 * at that moment. order() returns only after both the final caption and the end of the flow, so
 * every test reads a complete list of steps.
 */
#include "OrdersTestSupport.h"

#include "orders/CataloguePage.h"
#include "orders/OrderFlow.h"
#include "ui/BusyIndicator.h"

#include <QPushButton>

namespace cloud::test {
namespace {

using Step = std::pair<QString, int>; // caption, phase when it was shown

class OrderFlowTest : public OrdersTest
{
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        // This replaces the TestPacing that OrdersTest::SetUp installed, so the fixture holds the
        // one whose total() the tests read.
        pacing = std::make_shared<TestPacing>();
        Pacing::install(pacing);
        page = std::make_unique<CataloguePage>(OrdersContext{});
        page->show();
        // The slot reads page, so it relies on page living as long as the connection; resetting
        // page in TearDown destroys the sender and with it the connection.
        QObject::connect(page.get(), &CataloguePage::buyCaptionChanged, [this](const QString &c) {
            steps.push_back({c, MainProgress::value()});
            busyShown.push_back(!page->busy()->isHidden());
        });
    }
    void TearDown() override
    {
        // The page is destroyed before the base TearDown, which waits for workers and then
        // uninstalls pacing.
        page.reset();
        OrdersTest::TearDown();
    }

    // Places the order and waits until the button is back to "购买".
    void order(const OrderRequest &request)
    {
        ASSERT_TRUE(OrderFlow::start(page.get(), request));
        // The caption can reach 购买 while the flow is still winding down, so the next wait also
        // requires isRunning to turn false.
        ASSERT_TRUE(waitFor([&] { return !steps.empty() && steps.back().first == qs("购买"); }));
        ASSERT_TRUE(waitFor([] { return !OrderFlow::isRunning(); }));
        EXPECT_TRUE(page->buyButton()->isEnabled());
        EXPECT_TRUE(page->busy()->isHidden());
    }

    std::shared_ptr<TestPacing> pacing;
    std::unique_ptr<CataloguePage> page;
    std::vector<Step> steps;
    std::vector<bool> busyShown;
};

TEST_F(OrderFlowTest, TheNumberTwoHundredOpensTheHost)
{
    // Success needs a numeric status of 200; the string "200" in the next test is treated as a
    // failure.
    service->on("POST", "/user/data/buy", R"({"status":200,"data":"开通成功"})");
    order({"Annual", "abc", "11"});
    // The captions keep their leading spaces as the page emits them, and the last two are shown in
    // the Success phase.
    const std::vector<Step> expected{{qs("  开通中"), ProgressPhase::Busy},
                                     {qs("   开通成功"), ProgressPhase::Success},
                                     {qs("购买"), ProgressPhase::Success}};
    EXPECT_EQ(steps, expected);
    // The busy indicator stays visible through all three captions, including the final 购买.
    EXPECT_EQ(busyShown, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(MessageBox::takeRecords().isEmpty());
    const auto sent = service->requestsTo("/user/data/buy");
    ASSERT_EQ(sent.size(), 1u);
    // The second request field "abc" is sent as id=0, while "17" in the next test is sent as is;
    // duration is always 1 here.
    EXPECT_EQ(sent[0].body, "year=Annual&id=0&osid=11&duration=1");
    // The success pause before the outcome, then the three seconds it stays.
    EXPECT_GE(pacing->total(), std::chrono::milliseconds(300 + 3000));
}

TEST_F(OrderFlowTest, AnythingElseShowsTheServiceMessage)
{
    // A reply body for the fake service and the exact text the skinned error box must show for it.
    struct Case
    {
        const char *reply;
        const char *message;
    } const cases[] = {
        {R"({"status":"200","data":"余额不足，请先充值"})", "余额不足，请先充值"},
        {R"({"status":500,"data":"库存不足"})", "库存不足"},
        {"", ""},
    };
    // Only steps is cleared between cases; busyShown keeps growing but is not compared in this
    // test.
    for (const Case &c : cases) {
        steps.clear();
        service->on("POST", "/user/data/buy", c.reply);
        order({"month", "17", "11"});
        const std::vector<Step> expected{{qs("  开通中"), ProgressPhase::Busy},
                                         {qs("购买"), ProgressPhase::Failure}};
        EXPECT_EQ(steps, expected) << c.reply;
        const auto boxes = MessageBox::takeRecords();
        ASSERT_EQ(boxes.size(), 1) << c.reply;
        EXPECT_EQ(boxes[0].kind, MessageBox::Kind::Skinned);
        EXPECT_EQ(boxes[0].title, QStringLiteral("错误"));
        EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.message));
    }
    // Only the last request is checked, since every case sends the same order.
    EXPECT_EQ(service->requestsTo("/user/data/buy").back().body,
              "year=month&id=17&osid=11&duration=1");
}

TEST_F(OrderFlowTest, ASecondOrderWaitsForTheFirst)
{
    service->on("POST", "/user/data/buy", R"({"status":200,"data":""})");
    ASSERT_TRUE(OrderFlow::start(page.get(), {"month", "1", "11"}));
    // The first order cannot end without the GUI thread, which is still here.
    EXPECT_FALSE(OrderFlow::start(page.get(), {"month", "2", "11"}));
    // The first order must end here, before TearDown, so that exactly one request can be counted.
    ASSERT_TRUE(waitFor([] { return !OrderFlow::isRunning(); }));
    const auto sent = service->requestsTo("/user/data/buy");
    // The refused second start sent nothing.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "year=month&id=1&osid=11&duration=1");
}

} // namespace
} // namespace cloud::test
