/*
 * Drives the purchase, renewal-quote and renewal form routes of a ShopService fixture as two
 * signed-in accounts, and checks each reply against the database. Each test reads the balance,
 * host count and money-record count before acting, so it can assert exact changes, including no
 * change at all on refusal. Helpers build form bodies from seeded data, such as the lowest OS
 * image id of a product. Other helpers read or rewrite hosts directly to set end times and status
 * before a route is called.
 */
#include "ShopFixture.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace refservice;
using namespace refservice::test;

namespace {

class OrderRoutesTest : public ::testing::Test
{
protected:
    ShopService service;
    // Session headers for accounts 1 and 2; every request below is sent as one of them, and
    // account ids in the count queries must match.
    httplib::Headers demo = service.session(1);
    httplib::Headers second = service.session(2);

    // Lowest OS image id of the product, so purchase bodies name an image that the product really
    // offers.
    std::string osOf(int product)
    {
        return service.db()
            .queryOne("SELECT MIN(id) AS id FROM os_images WHERE product_id = ?1", {product})
            ->text("id");
    }
    // Form for a one-unit purchase; the period is one of day, month or Annual, which are the only
    // names the route accepts in these tests.
    std::string buyBody(const std::string &period, int product)
    {
        return "year=" + period + "&id=" + std::to_string(product) + "&osid=" + osOf(product) +
               "&duration=1";
    }
    nlohmann::json buy(const httplib::Headers &who, const std::string &body)
    {
        return ShopService::json(service.post("/user/data/buy", body, who));
    }
    std::int64_t hostsOf(int account)
    {
        return service.count("SELECT COUNT(*) AS n FROM hosts WHERE account_id = ?1", {account});
    }
    std::int64_t recordsOf(int account)
    {
        return service.count("SELECT COUNT(*) AS n FROM money_records WHERE account_id = ?1",
                             {account});
    }
    DbRow newestHost(int account)
    {
        return *service.db().queryOne(
            "SELECT * FROM hosts WHERE account_id = ?1 ORDER BY id DESC LIMIT 1", {account});
    }
    std::string renew(const httplib::Headers &who, const std::string &period, int host)
    {
        return ShopService::text(service.post(
            "/user/data/xfbuy", "year=" + period + "&id=" + std::to_string(host), who));
    }
    // Writes end time and status straight to the table, bypassing the routes, so renewal tests can
    // start from a chosen state.
    void setEnd(int host, const std::string &end, const std::string &status = "运行中")
    {
        service.db().modify("UPDATE hosts SET end_time = ?2, status = ?3 WHERE id = ?1",
                            {host, end, status});
    }
    std::string endOf(int host)
    {
        return service.db()
            .queryOne("SELECT end_time FROM hosts WHERE id = ?1", {host})
            ->text("end_time");
    }
};

} // namespace

TEST_F(OrderRoutesTest, PurchaseChargesThePriceInCentsWhenTheBalanceCoversIt)
{
    // With a month at 10000 cents the cases probe the boundary: exactly 10000 leaves 0, one cent
    // over leaves 1, and ten cents short is refused with the balance untouched.
    service.db().modify("UPDATE products SET price_month_cents = 10000 WHERE id = 1");
    struct Case
    {
        std::int64_t balance;
        bool accepted;
        std::int64_t after;
    };
    const Case cases[] = {{10000, true, 0}, {9990, false, 9990}, {10001, true, 1}, {0, false, 0}};
    // Counts are taken per case because accepted cases add hosts and records that carry over into
    // later iterations.
    for (const Case &c : cases) {
        service.setBalance(2, c.balance);
        const std::int64_t hosts = hostsOf(2);
        const std::int64_t records = recordsOf(2);
        const auto reply = buy(second, buyBody("month", 1));
        ASSERT_TRUE(reply["status"].is_number_integer()) << reply.dump();
        EXPECT_EQ(reply["status"], c.accepted ? 200 : 400) << c.balance;
        EXPECT_EQ(reply["data"], c.accepted ? "开通成功" : "余额不足，请先充值") << c.balance;
        EXPECT_EQ(service.balance(2), c.after) << c.balance;
        EXPECT_EQ(hostsOf(2), hosts + (c.accepted ? 1 : 0)) << c.balance;
        EXPECT_EQ(recordsOf(2), records + (c.accepted ? 1 : 0)) << c.balance;
    }
    // The newest record comes from the last accepted case, and a purchase is stored as a negative
    // amount.
    const auto record = service.db().queryOne(
        "SELECT amount_cents, kind, note FROM money_records WHERE account_id = 2 "
        "ORDER BY id DESC LIMIT 1");
    EXPECT_EQ(record->integer("amount_cents"), -10000);
    EXPECT_EQ(record->text("note"), "购买 香港CN2-基础型 1个月");
}

TEST_F(OrderRoutesTest, PurchaseRefusesWhatTheProductDoesNotOffer)
{
    // Product 3 is emptied so that stock is its only reason for refusal.
    service.db().modify("UPDATE products SET stock = 0 WHERE id = 3");
    // Cases cover a product lacking the period, an OS image of another product, an empty OS, an
    // unknown or non-numeric product id, an unknown period name, a zero or negative duration, and
    // 11 years, which is over the limit.
    const std::pair<std::string, std::string> cases[] = {
        {buyBody("day", 2), "该产品不支持此购买时长"},
        {buyBody("Annual", 7), "该产品不支持此购买时长"},
        {"year=month&id=1&osid=" + osOf(7) + "&duration=1", "请选择该产品支持的操作系统"},
        {"year=month&id=1&osid=&duration=1", "请选择该产品支持的操作系统"},
        {"year=month&id=99&osid=1&duration=1", "产品不存在"},
        {"year=month&id=abc&osid=1&duration=1", "产品不存在"},
        {"year=year&id=1&osid=" + osOf(1) + "&duration=1", "购买时长参数错误"},
        {"year=month&id=1&osid=" + osOf(1) + "&duration=0", "购买时长参数错误"},
        {"year=month&id=1&osid=" + osOf(1) + "&duration=-1", "购买时长参数错误"},
        {"year=Annual&id=1&osid=" + osOf(1) + "&duration=11", "购买时长超出上限"},
        {buyBody("month", 3), "该产品库存不足"},
    };
    const std::int64_t balance = service.balance(1);
    const std::int64_t hosts = hostsOf(1);
    for (const auto &[body, message] : cases) {
        const auto reply = buy(demo, body);
        EXPECT_EQ(reply["status"], 400) << body;
        EXPECT_EQ(reply["data"], message) << body;
    }
    EXPECT_EQ(service.balance(1), balance);
    EXPECT_EQ(hostsOf(1), hosts);
}

TEST_F(OrderRoutesTest, NewHostRunsFromNowToTheCalendarEnd)
{
    struct Case
    {
        const char *now;
        std::string body;
        const char *end;
        std::int64_t price;
    };
    // End dates move by calendar units and clamp to the month's last day: Jan 31 plus a month is
    // Feb 29 in a leap year, Feb 29 plus a year is Feb 28, and Nov 30 plus three months is Feb 28,
    // charged 3 × 6800.
    const Case cases[] = {
        {"2024-01-31 10:00:00", buyBody("month", 1), "2024-02-29 10:00:00", 6800},
        {"2024-02-29 08:15:00", buyBody("Annual", 1), "2025-02-28 08:15:00", 68000},
        {"2024-12-31 23:30:00", buyBody("day", 1), "2025-01-01 23:30:00", 300},
        {"2024-11-30 12:00:00", "year=month&id=1&osid=" + osOf(1) + "&duration=3",
         "2025-02-28 12:00:00", 3 * 6800},
    };
    service.setBalance(1, 1000000);
    for (const Case &c : cases) {
        service.setNow(c.now);
        const std::int64_t balance = service.balance(1);
        ASSERT_EQ(buy(demo, c.body)["status"], 200) << c.body;
        const DbRow host = newestHost(1);
        EXPECT_EQ(host.text("start_time"), c.now);
        EXPECT_EQ(host.text("end_time"), c.end) << c.now;
        EXPECT_EQ(service.balance(1), balance - c.price) << c.now;
        EXPECT_EQ(host.text("status"), "运行中");
        // The OS text comes from the image that osOf picked; the password has 10 characters and
        // the name carries port 3389.
        EXPECT_EQ(host.text("os"), "Windows Server 2012 R2 数据中心版 64位");
        EXPECT_EQ(host.text("password").size(), 10u);
        EXPECT_NE(host.text("name").find(":3389"), std::string::npos);
    }
}

TEST_F(OrderRoutesTest, EveryNewHostGetsAnIpOfItsOwn)
{
    // Every IP the service hands out is taken but one; a seeded host holds one on another port.
    const std::string spare = "198.51.100.77";
    // 758 hosts are inserted in one transaction for account 2, covering every address in the three
    // networks except the spare.
    service.db().transaction([&] {
        for (const char *network : {"192.0.2.", "198.51.100.", "203.0.113."})
            for (int octet = 2; octet <= 254; ++octet) {
                const std::string ip = network + std::to_string(octet);
                // Odd octets get port 3389 and even ones 33890, so an address counts as taken
                // whatever port its host uses; the spare .77 is odd.
                if (ip != spare)
                    service.db().insert(
                        "INSERT INTO hosts(account_id, product_id, name, password, os, status, "
                        "type_name, start_time, end_time) VALUES(2, 1, ?1, 'x', 'x', '运行中', "
                        "'x', '2024-01-01 00:00:00', '2025-01-01 00:00:00')",
                        {ip + (octet % 2 ? ":3389" : ":33890")});
            }
        return true;
    });
    service.setBalance(1, 1000000);
    ASSERT_EQ(buy(demo, buyBody("day", 1))["status"], 200);
    EXPECT_EQ(newestHost(1).text("name"), spare + ":3389");

    // With none left the order is refused and costs nothing.
    const std::int64_t hosts = hostsOf(1);
    const auto reply = buy(demo, buyBody("day", 1));
    EXPECT_EQ(reply["status"], 400);
    EXPECT_EQ(reply["data"], "操作失败，请稍后再试");
    EXPECT_EQ(hostsOf(1), hosts);
    EXPECT_EQ(service.balance(1), 1000000 - 300);
}

TEST_F(OrderRoutesTest, RenewalQuoteShowsTheOwnHostsPricesAndTimes)
{
    // Prices come back as yuan text from the product's day, month and Annual cents, which are 300,
    // 6800 and 68000 for host 1.
    const auto quote = ShopService::json(service.post("/user/xfjgb", "id=1", demo));
    ASSERT_EQ(quote["count"], 1);
    const auto &data = quote["data"][0];
    EXPECT_EQ(data["day"], "3");
    EXPECT_EQ(data["month"], "68");
    EXPECT_EQ(data["Annual"], "680");
    EXPECT_EQ(data["endtime"], endOf(1));
    // Host 7's product has no day price, which the quote shows as "0". Below, a trailing space is
    // not trimmed as it is in Money::parseYuan, so "id=1 " matches no host.
    EXPECT_EQ(ShopService::json(service.post("/user/xfjgb", "id=7", demo))["data"][0]["day"], "0");
    // Host 8 is the other account's; an identifier that is no number names nothing.
    for (const char *body : {"id=8", "id=", "id=1 "})
        EXPECT_EQ(ShopService::json(service.post("/user/xfjgb", body, demo))["count"], 0) << body;
}

TEST_F(OrderRoutesTest, RenewalExtendsFromTheLaterOfNowAndTheEnd)
{
    setEnd(1, "2024-03-31 12:00:00");           // still running: from its end
    setEnd(5, "2023-12-01 00:00:00", "已到期"); // ended: from now, and runs again
    std::int64_t balance = service.balance(1);
    // A month after Mar 31 clamps to Apr 30, and the success reply is "1000".
    EXPECT_EQ(renew(demo, "month", 1), "1000");
    EXPECT_EQ(endOf(1), "2024-04-30 12:00:00");
    EXPECT_EQ(service.balance(1), balance - 6800);
    balance = service.balance(1);
    EXPECT_EQ(renew(demo, "month", 5), "1000");
    // Host 5 had expired, so its month runs from the fixture's current time and costs its own
    // product's 29900 cents rather than product 1's price.
    EXPECT_EQ(endOf(5), "2024-02-29 10:00:00");
    EXPECT_EQ(service.balance(1), balance - 29900);
    EXPECT_EQ(service.db().queryOne("SELECT status FROM hosts WHERE id = 5")->text("status"),
              "运行中");
    // Without LIMIT, the first row of the descending order is read, which is the newest record.
    const auto record = service.db().queryOne(
        "SELECT amount_cents, note FROM money_records WHERE account_id = 1 ORDER BY id DESC");
    EXPECT_EQ(record->integer("amount_cents"), -29900);
    EXPECT_EQ(record->text("note"), "续费 十堰高防-企业型 1个月");
}

TEST_F(OrderRoutesTest, RenewalRefusalsChangeNothing)
{
    // The end is set far ahead, so one more year would cross the 10-year cap.
    setEnd(2, "2033-12-31 00:00:00");
    service.setBalance(2, 6799); // host 8 costs 68 a month
    // Account 1's balance is kept so the refusals sent as demo can be shown to charge nothing.
    const std::int64_t balance = service.balance(1);
    struct Case
    {
        const httplib::Headers &who;
        std::string period;
        int host;
        std::string reply;
    };
    // Each case differs from a successful renewal in one respect; the last case relies on host 2's
    // end being set above.
    const Case cases[] = {
        {second, "month", 8, "余额不足"},
        {demo, "day", 7, "该主机不支持此续费时长"}, // its product has no day price
        {demo, "month", 8, "主机不存在"},           // not the account's host
        {demo, "month", 999, "主机不存在"},
        {demo, "year", 1, "续费时长参数错误"},
        {demo, "Annual", 2, "续费后的到期时间不能超过10年"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(renew(c.who, c.period, c.host), c.reply) << c.period << " " << c.host;
    EXPECT_EQ(service.balance(1), balance);
    EXPECT_EQ(service.balance(2), 6799);
    EXPECT_EQ(endOf(2), "2033-12-31 00:00:00");
    // Exactly the price then succeeds and leaves 0, so 6799 had been refused by one cent.
    service.setBalance(2, 6800);
    EXPECT_EQ(renew(second, "month", 8), "1000");
    EXPECT_EQ(service.balance(2), 0);
}

// A refunded host has had its money back: the renewal dialog gets no quote for it and a
// renewal sent anyway is refused without charging anything.
TEST_F(OrderRoutesTest, RefundedHostIsNeitherQuotedNorRenewed)
{
    // Only refund_time is set; status and end time stay as seeded.
    service.db().modify("UPDATE hosts SET refund_time = '2024-01-02 00:00:00' WHERE id = 1");
    const std::int64_t balance = service.balance(1);
    const std::string end = endOf(1);
    const auto quote = ShopService::json(service.post("/user/xfjgb", "id=1", demo));
    EXPECT_EQ(quote["count"], 0);
    EXPECT_TRUE(quote["data"].empty());
    for (const char *period : {"day", "month", "Annual"})
        EXPECT_EQ(renew(demo, period, 1), "该主机已退款，不能续费") << period;
    EXPECT_EQ(service.balance(1), balance);
    EXPECT_EQ(endOf(1), end);
    // The account's other hosts are quoted as before.
    EXPECT_EQ(ShopService::json(service.post("/user/xfjgb", "id=2", demo))["count"], 1);
}

TEST_F(OrderRoutesTest, OrdersAtOnceCannotSpendOneBalanceTwice)
{
    // 13599 cents covers one 6800 order, either a product-1 month or host 8's month, but never
    // two.
    service.setBalance(2, 6800 + 6799);
    const std::int64_t hosts = hostsOf(2);
    const std::int64_t records = recordsOf(2);
    std::vector<std::thread> clients;
    for (int i = 0; i < 4; ++i)
        clients.emplace_back([&, i] {
            if (i % 2 == 0)
                buy(second, buyBody("month", 1));
            else
                renew(second, "month", 8);
        });
    for (std::thread &client : clients)
        client.join();
    EXPECT_EQ(service.balance(2), 6799);
    EXPECT_EQ(recordsOf(2), records + 1); // one order went through, a purchase or a renewal
    // At most one more host, because the single winning order may have been a renewal.
    EXPECT_LE(hostsOf(2), hosts + 1);
}
