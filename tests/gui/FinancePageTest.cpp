/*
 * Tests the finance record page at two levels: FinancePageReply turning a money-list reply into
 * rows and totals, and the FinancePage widget talking to a FinanceFakeService on a loopback port.
 * The helpers build replies in the list's JSON shape. Each widget test sets the service's answer
 * for the list path, asks the page for a page number, and waits for pageShown with that number
 * before checking requests, cells and totals. TearDown releases the service before finishing the
 * workers, so no worker is left waiting on a held answer.
 */
#include "FinanceFakeService.h"
#include "support/GuiTestEnvironment.h"
#include "support/GuiWorkers.h"

#include "finance/FinancePage.h"
#include "finance/FinancePageReply.h"
#include "ui/Workers.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>

#include <limits>

namespace cloud::test {
namespace {

constexpr const char *kMoneyList = "/user/data/moneylist";

// shouru and zhichu are spliced in unquoted, so callers pass a quoted string, a bare number or
// null, and the cases can test each JSON type.
std::string record(const std::string &attime, const std::string &shouru, const std::string &zhichu,
                   const std::string &forwhat = "充值")
{
    return R"({"attime":")" + attime + R"(","shouru":)" + shouru + R"(,"zhichu":)" + zhichu +
           R"(,"zt":"成功","forwhat":")" + forwhat + R"("})";
}

// count stays 12 whatever the records are; no test compares it with the number of records.
std::string listReply(const std::vector<std::string> &records)
{
    std::string data;
    for (const std::string &r : records)
        data += (data.empty() ? "" : ",") + r;
    return R"({"code":0,"count":12,"data":[)" + data + "]}";
}

// incomeCells covers only the first rows; rows past its length are not checked.
struct ParseCase
{
    const char *name;
    std::string reply;
    std::size_t rows;
    std::vector<std::string> incomeCells;
    const char *incomeTotal;
    const char *expenseTotal;
};

TEST(FinancePageReply, RowsAndTotals)
{
    // Totals count the whole part of each amount: income 10+5.5+0 gives 10+5+0 = "￥15元", and
    // expense 0+12.50+0.80 gives 0+12+0 = "￥12元". A row is expected for each "attime" in any
    // letter case, so "ATTIME" inside a purpose adds an empty row. A non-JSON text with two such
    // words gives two empty rows.
    const ParseCase cases[] = {
        {"amounts count by their leading digits",
         listReply({record("2024-05-01 10:00:00", R"("10")", R"("0")"),
                    record("2024-05-02 10:00:00", R"("5.5")", R"("12.50")"),
                    record("2024-05-03 10:00:00", R"("0")", "0.80")}),
         3,
         {"￥10", "￥5.5", "￥0"},
         "￥15元",
         "￥12元"},
        {"a purpose with the word in capitals adds an empty row",
         listReply({record("2024-05-01", R"("7")", R"("1")", "ATTIME 补偿")}),
         2,
         {"￥7", "￥"},
         "￥7元",
         "￥1元"},
        {"a reply that is not JSON gives empty rows",
         "attime? AtTime!",
         2,
         {"￥", "￥"},
         "￥0元",
         "￥0元"},
        {"no reply, no rows", "", 0, {}, "￥0元", "￥0元"},
        {"a page past the last one", R"({"count":12,"data":[]})", 0, {}, "￥0元", "￥0元"},
        {"amounts without digits count nothing",
         listReply({record("t", R"("abc")", R"("-3")"), record("t", "null", R"("")")}),
         2,
         {"￥abc", "￥"},
         "￥0元",
         "￥0元"},
    };
    for (const ParseCase &c : cases) {
        const FinancePageReply page = FinancePageReply::parse(c.reply);
        ASSERT_EQ(page.records().size(), c.rows) << c.name;
        for (std::size_t r = 0; r < c.incomeCells.size(); ++r)
            EXPECT_EQ(FinancePageReply::amountText(page.records()[r].shouru), c.incomeCells[r])
                << c.name;
        EXPECT_EQ(page.incomeTotalText(), c.incomeTotal) << c.name;
        EXPECT_EQ(page.expenseTotalText(), c.expenseTotal) << c.name;
    }
}

// Fifty thousand "attime" words must stop at maxRows rows. A 20-digit amount is already past
// int64's maximum of about 9.22e18, so each sum must stop at that maximum and not wrap, even after
// 1 more is added.
TEST(FinancePageReply, HostileRepliesStayBounded)
{
    std::string many;
    for (int i = 0; i < 50000; ++i)
        many += "attime";
    EXPECT_EQ(FinancePageReply::parse(many).records().size(), FinancePageReply::maxRows);

    const std::string huge = R"("99999999999999999999")";
    const FinancePageReply page =
        FinancePageReply::parse(listReply({record("t", huge, huge), record("t", huge, R"("1")")}));
    EXPECT_EQ(page.incomeSum(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(page.expenseSum(), std::numeric_limits<std::int64_t>::max());
}

class FinancePageTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        page = std::make_unique<FinancePage>();
        page->show();
    }
    void TearDown() override
    {
        service.release();
        finishWorkers(workers);
    }

    // Any pageShown recorded so far counts, not only the newest one. The later check for "1" in
    // LoadsAndShowsOnePage works only because the earlier page was "3".
    bool shows(const QString &pageText, QSignalSpy &spy)
    {
        return QTest::qWaitFor(
            [&] {
                for (const QList<QVariant> &call : spy)
                    if (call.at(0).toString() == pageText)
                        return true;
                return false;
            },
            5000);
    }

    // A missing item gives an empty string, so a short list fails the EXPECT instead of
    // dereferencing null.
    QString cellText(int row, int column) const
    {
        QTableWidgetItem *item = page->recordList()->item(row, column);
        return item ? item->text() : QString();
    }

    TestWorkers workers;
    FinanceFakeService service;
    std::unique_ptr<FinancePage> page;
};

TEST_F(FinancePageTest, ControlsAsDesigned)
{
    // Controls are found by their object names and must be the same objects the page's accessors
    // return.
    QTableWidget *list = page->findChild<QTableWidget *>(QStringLiteral("超级列表框EX1"));
    ASSERT_EQ(list, page->recordList());
    const std::pair<const char *, int> columns[] = {
        {"时间", 150}, {"收入￥", 80}, {"支出￥", 80}, {"状态", 80}, {"来源/用途", 400}};
    ASSERT_EQ(list->columnCount(), 5);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(list->horizontalHeaderItem(c)->text(), QString::fromUtf8(columns[c].first));
        // Only the first four column widths are compared; the purpose column's width is left
        // unchecked.
        if (c < 4) {
            EXPECT_EQ(list->columnWidth(c), columns[c].second);
        }
    }
    EXPECT_EQ(list->rowCount(), 0);
    const std::pair<const char *, const char *> labels[] = {{"标签EX5", "本页总计"},
                                                            {"标签EX6", "￥0元"},
                                                            {"标签EX7", "￥0元"},
                                                            {"标签EX8", "第"},
                                                            {"标签EX9", "页"}};
    for (const auto &[name, text] : labels) {
        auto *label = page->findChild<QLabel *>(QString::fromUtf8(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromUtf8(text)) << name;
    }
    QComboBox *selector = page->findChild<QComboBox *>(QStringLiteral("组合框EX1"));
    ASSERT_EQ(selector, page->pageSelector());
    EXPECT_FALSE(selector->isEditable()) << "only the ten fixed pages can be picked";
    ASSERT_EQ(selector->count(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(selector->itemText(i), QString::number(i + 1));
    EXPECT_EQ(selector->currentText(), QStringLiteral("1"));
}

TEST_F(FinancePageTest, LoadsAndShowsOnePage)
{
    // Expected totals: income 10+5+0 = 15 and expense 0+2+3 = 5, since 3.9 counts as 3.
    service.answer(kMoneyList, listReply({record("2024-05-01 10:00:00", R"("10")", R"("0")"),
                                          record("2024-05-02 11:30:00", R"("5.5")", R"("2")"),
                                          record("2024-05-03 12:45:00", R"("0")", R"("3.9")")}));
    QSignalSpy shown(page.get(), &FinancePage::pageShown);
    page->loadFinancePage(QStringLiteral("3"));
    ASSERT_TRUE(shows(QStringLiteral("3"), shown));

    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // The page number comes from the argument, and each request asks for five records.
    EXPECT_EQ(requests[0].target, "/user/data/moneylist?page=3&limit=5");

    ASSERT_EQ(page->recordList()->rowCount(), 3);
    const QStringList firstRow = {QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("￥10"),
                                  QStringLiteral("￥0"), QStringLiteral("成功"),
                                  QStringLiteral("充值")};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(cellText(0, c), firstRow[c]);
        EXPECT_EQ(page->recordList()->item(0, c)->foreground().color(), QColor(0xFF, 0xFF, 0xFF));
    }
    EXPECT_EQ(cellText(1, 1), QStringLiteral("￥5.5"));
    EXPECT_EQ(page->incomeTotal()->text(), QStringLiteral("￥15元"));
    EXPECT_EQ(page->expenseTotal()->text(), QStringLiteral("￥5元"));

    // Without an answer the list empties and the totals go back to zero.
    service.answer(kMoneyList, "");
    page->loadFinancePage(QStringLiteral("1"));
    ASSERT_TRUE(shows(QStringLiteral("1"), shown));
    EXPECT_EQ(page->recordList()->rowCount(), 0);
    EXPECT_EQ(page->incomeTotal()->text(), QStringLiteral("￥0元"));
    EXPECT_EQ(page->expenseTotal()->text(), QStringLiteral("￥0元"));
}

TEST_F(FinancePageTest, SelectorLoadsItsPageAndNavigationLoadsTheFirst)
{
    // The request target is echoed into the time cell, so the first cell shows which request
    // filled the list.
    service.answerBy(kMoneyList, [](const std::string &target) {
        return listReply({record(target, R"("1")", R"("0")")});
    });
    QSignalSpy shown(page.get(), &FinancePage::pageShown);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's pick, so the test
    // emits it itself. Index 3 is page "4".
    page->pageSelector()->setCurrentIndex(3);
    emit page->pageSelector()->activated(3);
    ASSERT_TRUE(shows(QStringLiteral("4"), shown));
    EXPECT_EQ(cellText(0, 0), QStringLiteral("/user/data/moneylist?page=4&limit=5"));

    // The main window's navigation entry shows page 1; the selector keeps its "4".
    page->loadFinancePage(QStringLiteral("1"));
    ASSERT_TRUE(shows(QStringLiteral("1"), shown));
    EXPECT_EQ(cellText(0, 0), QStringLiteral("/user/data/moneylist?page=1&limit=5"));
    // Loading page 1 directly leaves the selector on its earlier pick.
    EXPECT_EQ(page->pageSelector()->currentText(), QStringLiteral("4"));
}

// A slow answer for a page the user has already left must not replace the page picked after it.
TEST_F(FinancePageTest, PageAskedForLastWins)
{
    // Page 2's answer is held back 300 ms, so it arrives after page 5's.
    service.answerBy(kMoneyList, [](const std::string &target) {
        if (target.find("page=2&") != std::string::npos)
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return listReply({record(target, R"("1")", R"("0")")});
    });
    QSignalSpy shown(page.get(), &FinancePage::pageShown);
    page->loadFinancePage(QStringLiteral("2"));
    // Waiting for the first request makes sure page 2 is really in flight before page 5 is asked
    // for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestCount() == 1; }, 5000));
    page->loadFinancePage(QStringLiteral("5"));
    // Once every worker has finished and queued events are delivered, both answers have had their
    // chance to reach the page.
    ASSERT_TRUE(QTest::qWaitFor([] { return Workers::running() == 0; }, 5000));
    QCoreApplication::processEvents();
    // Only one pageShown, and it is for "5": the late page-2 answer was dropped rather than shown.
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).toString(), QStringLiteral("5"));
    EXPECT_EQ(cellText(0, 0), QStringLiteral("/user/data/moneylist?page=5&limit=5"));
}

} // namespace
} // namespace cloud::test
