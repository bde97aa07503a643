/*
 * Exercises the host routes the way the desktop client uses them, through Browser sessions on a
 * fresh RunningService: the paged list, expiry, restart and reinstall, password and remark
 * changes, refunds and the separation between accounts. SetUp signs the demo account in, so every
 * test begins with a valid demo session. The helpers read state straight from the service's
 * database and move its ServiceClock forward, so waits such as restartTime or the refund period
 * pass at once. Routes answer with bare codes such as 1000, with JSON holding a status or count,
 * or with plain error texts. The last test calls HostRefund::unusedShare with no service.
 */
#include "Browser.h"
#include "ServiceFixture.h"

#include "Database.h"
#include "HostOperations.h"
#include "HostRefund.h"
#include "ServiceClock.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

using namespace refservice;
using namespace refservice::test;
using namespace std::chrono_literals;

namespace {

// The seeded demo account; queries below refer to it as account_id 1.
constexpr const char *demoName = "13800000000";
constexpr const char *password = "demo1234";

class HostRoutesTest : public ::testing::Test
{
protected:
    // 1000 is the sign-in success code; if SetUp's assertion fails, the test body does not run.
    void SetUp() override { ASSERT_EQ(demo.signIn(demoName, password), "1000"); }

    // Parses with exceptions off, so a non-JSON answer yields a discarded value instead of
    // throwing; ljs=1 is sent as the client sends it.
    nlohmann::json list(Browser &browser, int page = 1, int limit = 5)
    {
        const auto reply = browser.post("/user/data/vpslist?page=" + std::to_string(page) +
                                        "&limit=" + std::to_string(limit) + "&ljs=1");
        return nlohmann::json::parse(reply.text, nullptr, false);
    }
    // The host's element of the demo account's list.
    nlohmann::json host(std::int64_t id)
    {
        // One page of 50 covers every demo host; an id that is not listed gives an empty json.
        const nlohmann::json all = list(demo, 1, 50);
        for (const auto &item : all["data"])
            if (item["id"] == id)
                return item;
        return {};
    }
    std::int64_t hostWhere(const std::string &condition)
    {
        // The condition is pasted into the SQL and may end with ORDER BY, since LIMIT 1 follows
        // it; no match gives 0.
        const auto row = db().queryOne("SELECT id FROM hosts WHERE " + condition + " LIMIT 1");
        return row ? row->integer("id") : 0;
    }
    Database &db() { return service.app().database(); }
    ServiceClock &clock() { return service.app().clock(); }

    RunningService service;
    // Declared after service, so it is built on a service that already runs.
    Browser demo{service};
};

} // namespace

TEST_F(HostRoutesTest, ListPagesTheAccountsHostsWithTheClientsKeys)
{
    const std::int64_t total =
        db().queryOne("SELECT COUNT(*) AS n FROM hosts WHERE account_id = 1")->integer("n");
    // More than five hosts, so a limit of 5 leaves a second page.
    ASSERT_GT(total, 5);
    const auto first = list(demo);
    EXPECT_EQ(first["count"], total);
    ASSERT_EQ(first["data"].size(), 5u);
    const auto second = list(demo, 2);
    EXPECT_EQ(second["count"], total);
    // Page 2 holds the remaining total - 5 rows, which needs total to be at most 10; page 3 is
    // then empty.
    EXPECT_EQ(second["data"].size(), static_cast<std::size_t>(total - 5));
    EXPECT_TRUE(list(demo, 3)["data"].empty());
    EXPECT_EQ(list(demo, 0)["data"], first["data"]); // page 0 reads as page 1

    const auto &item = first["data"][0];
    // These keys are strings even where the value is numeric, and zt is absent while no operation
    // runs.
    for (const char *key : {"VPStype", "vpsname", "ycdz", "VPSpassword", "CpuNum", "MaxRAM",
                            "Maxmbps8", "endtime", "status", "corewhatuser"})
        EXPECT_TRUE(item[key].is_string()) << key;
    EXPECT_TRUE(item["id"].is_number_integer());
    EXPECT_TRUE(item["VPStypeID"].is_number_integer());
    EXPECT_FALSE(item.contains("zt"));
    // The first listed host's address carries the remote desktop port.
    EXPECT_EQ(item["ycdz"], "203.0.113.21:3389");
    // The expiry date alone, which the list's column has room for.
    const std::string end =
        db().queryOne("SELECT end_time FROM hosts WHERE id = ?1", {item["id"].get<std::int64_t>()})
            ->text("end_time");
    // The first ten characters of end_time: 2025-01-05 08:00:00 would list as 2025-01-05.
    EXPECT_EQ(item["endtime"], end.substr(0, 10));
    EXPECT_EQ(item["CpuNum"], "2核");

    // The client counts a page's rows by this key's occurrences in the text.
    const std::string text = demo.post("/user/data/vpslist?page=1&limit=5&ljs=1").text;
    std::size_t rows = 0;
    // Counts every occurrence of VPStypeID in the raw text, one per row, as the client does.
    for (std::size_t at = text.find("VPStypeID"); at != std::string::npos;
         at = text.find("VPStypeID", at + 1))
        ++rows;
    EXPECT_EQ(rows, 5u);
}

TEST_F(HostRoutesTest, HostsExpireByTheirEndTime)
{
    // The list derives the expired status from end_time, while a powered-off host that has not
    // expired keeps its stored status.
    const std::int64_t expired = hostWhere("end_time < datetime('now', 'localtime')");
    const std::int64_t off = hostWhere("status = '已关机'");
    const std::int64_t soon = hostWhere("account_id = 1 AND status = '运行中' AND end_time > "
                                        "datetime('now', 'localtime') ORDER BY end_time");
    EXPECT_EQ(host(expired)["status"], "已到期");
    EXPECT_EQ(host(off)["status"], "已关机");
    ASSERT_EQ(host(soon)["status"], "运行中");
    const auto end = ServiceClock::parseLocal(
        db().queryOne("SELECT end_time FROM hosts WHERE id = ?1", {soon})->text("end_time"));
    ASSERT_TRUE(end);
    // Advances the clock by the gap from now to the host's end, plus 2 s. The same host then lists
    // as expired and refuses a restart.
    clock().advance(std::chrono::duration_cast<std::chrono::seconds>(*end - clock().now()) + 2s);
    EXPECT_EQ(host(soon)["status"], "已到期");
    const auto refused = nlohmann::json::parse(
        demo.get("/user/data/vpscz?id=" + std::to_string(soon) + "&cz=reset").text);
    EXPECT_EQ(refused["status"], 400);
}

TEST_F(HostRoutesTest, RestartShowsItsTransitionalStateForAWhile)
{
    const std::int64_t off = hostWhere("status = '已关机'");
    // The powered-off host can be restarted, and while the restart runs, zt shows it.
    const auto reply = demo.get("/user/data/vpscz?id=" + std::to_string(off) + "&cz=reset");
    const auto answer = nlohmann::json::parse(reply.text);
    EXPECT_EQ(answer["status"], 200);
    EXPECT_TRUE(answer["data"].is_string());
    EXPECT_EQ(host(off)["zt"], "重启中");
    // A second restart while the first runs is refused.
    const auto busy = nlohmann::json::parse(
        demo.get("/user/data/vpscz?id=" + std::to_string(off) + "&cz=reset").text);
    EXPECT_EQ(busy["status"], 400);
    EXPECT_NE(busy["data"].get<std::string>().find("重启中"), std::string::npos);

    // After restartTime, zt is gone and the host that was off is now running.
    clock().advance(HostOperations::restartTime);
    EXPECT_FALSE(host(off).contains("zt"));
    EXPECT_EQ(host(off)["status"], "运行中");

    const auto unknownAction = nlohmann::json::parse(
        demo.get("/user/data/vpscz?id=" + std::to_string(off) + "&cz=stop").text);
    // stop is not an accepted cz action and is refused with 400.
    EXPECT_EQ(unknownAction["status"], 400);
}

TEST_F(HostRoutesTest, ReinstallOffersTheProductsSystemsAndAnswersCodes)
{
    // Product 7 is left out so that its os_images row can serve below as another product's system.
    const std::int64_t running = hostWhere("account_id = 1 AND status = '运行中' AND product_id <> "
                                           "7 AND end_time > datetime('now', 'localtime')");
    const std::int64_t expired = hostWhere("end_time < datetime('now', 'localtime')");
    const auto systems =
        nlohmann::json::parse(demo.post("/user/VPSIDos", "id=" + std::to_string(running)).text);
    ASSERT_GE(systems["count"].get<int>(), 2);
    ASSERT_EQ(systems["data"].size(), systems["count"].get<std::size_t>());
    // dump() renders the osid as JSON text, so a numeric id goes into the form without quotes.
    const std::string osid = systems["data"][1]["osid"].dump();
    const std::string osname = systems["data"][1]["osname"];
    // The same system's row of another product is not this host's to install.
    const std::string otherProducts =
        db().queryOne("SELECT id FROM os_images WHERE product_id = 7")->text("id");

    struct Case
    {
        std::string form;
        std::string code;
    };
    const std::string id = std::to_string(running);
    // The order matters: 1001 for a host not found or not numeric, 1002 for a system not offered
    // to this host, and 1003 for an expired host. The successful 1000 must come before the repeat
    // that finds the host reinstalling.
    const Case cases[] = {
        {"osid=" + osid + "&id=999999", "1001"},
        {"osid=" + osid + "&id=abc", "1001"},
        {"osid=" + otherProducts + "&id=" + id, "1002"},
        {"osid=999999&id=" + id, "1002"},
        {"osid=&id=" + id, "1002"},
        {"osid=" + osid + "&id=" + std::to_string(expired), "1003"},
        {"osid=" + osid + "&id=" + id, "1000"},
        {"osid=" + osid + "&id=" + id, "1003"}, // reinstalling now
    };
    for (const Case &c : cases)
        EXPECT_EQ(demo.post("/user/data/installos", c.form).text, c.code) << c.form;
    EXPECT_EQ(host(running)["zt"], "重装中");
    // The os column already names the new system while the reinstall runs.
    EXPECT_EQ(db().queryOne("SELECT os FROM hosts WHERE id = ?", {running})->text("os"), osname);
    clock().advance(HostOperations::reinstallTime);
    EXPECT_FALSE(host(running).contains("zt"));
    EXPECT_EQ(host(running)["status"], "运行中");
}

TEST_F(HostRoutesTest, PasswordChangeAnswersItsCodes)
{
    const std::int64_t running = hostWhere("account_id = 1 AND status = '运行中' AND "
                                           "end_time > datetime('now', 'localtime')");
    const std::int64_t expired = hostWhere("end_time < datetime('now', 'localtime')");
    const std::string id = std::to_string(running);
    struct Case
    {
        std::string form;
        std::string code;
    };
    // Expired or unknown hosts give 1001. Too short, letters only, digits only or with a space
    // give 1002. abc123456 and pw876543 give 1003, and only pw135791 is accepted.
    const Case cases[] = {
        {"password=Good2024pw&id=" + std::to_string(expired), "1001"},
        {"password=Good2024pw&id=999999", "1001"},
        {"password=abc12&id=" + id, "1002"},
        {"password=abcdefgh&id=" + id, "1002"},
        {"password=12345678&id=" + id, "1002"},
        {"password=abc 1234&id=" + id, "1002"},
        {"password=abc123456&id=" + id, "1003"},
        {"password=pw876543&id=" + id, "1003"},
        {"password=pw135791&id=" + id, "1000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(demo.post("/user/data/vpspassword", c.form).text, c.code) << c.form;
    // The list shows the new password because the demo account is verified.
    EXPECT_EQ(host(running)["VPSpassword"], "pw135791");
}

TEST_F(HostRoutesTest, RemarkNeedsTheAccountsOwnCredentials)
{
    const std::string id = std::to_string(hostWhere("account_id = 1"));
    // The remark route checks the account name and password carried in the form, not just the
    // session.
    const std::string me = std::string("username=") + demoName + "&password=" + password;
    struct Case
    {
        std::string form;
        std::string code;
    };
    // The first remark keeps its "&" once stored. Rejections: another account or a wrong password
    // gives 1001, an unknown host 1003, quotes, angle brackets or the text vpstypeid 1002, and 51
    // characters 1004.
    const Case cases[] = {
        {me + "&id=" + id + "&bz=数据库&主站", "1000"},
        {"username=13900000000&password=demo1234&id=" + id + "&bz=x", "1001"},
        {std::string("username=") + demoName + "&password=wrong&id=" + id + "&bz=x", "1001"},
        {me + "&id=999999&bz=x", "1003"},
        {me + "&id=" + id + "&bz=<b>", "1002"},
        {me + "&id=" + id + "&bz=it's", "1002"},
        {me + "&id=" + id + "&bz=a\"b", "1002"},
        {me + "&id=" + id + "&bz=vpstypeid", "1002"},
        {me + "&id=" + id + "&bz=" + std::string(51, 'x'), "1004"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(demo.post("/user/data/vpsbz", c.form).text, c.code) << c.form;
    EXPECT_EQ(host(std::stoll(id))["corewhatuser"], "数据库&主站");
    // An empty remark is accepted and clears the stored one.
    EXPECT_EQ(demo.post("/user/data/vpsbz", me + "&id=" + id + "&bz=").text, "1000");
    EXPECT_EQ(host(std::stoll(id))["corewhatuser"], "");
}

// The host password is what opens the remote desktop; an account that has not passed the
// real-name verification is not sent it, whatever the client would do with it.
TEST_F(HostRoutesTest, HostPasswordsGoOnlyToVerifiedAccounts)
{
    Browser second(service);
    ASSERT_EQ(second.signIn("13900000000", password), "1000");
    // A missing key reads as <missing>, which fails both checks, so the key must be present even
    // when its text is empty.
    const auto passwords = [&](Browser &browser) {
        std::vector<std::string> texts;
        const nlohmann::json all = list(browser, 1, 50);
        for (const auto &item : all["data"])
            texts.push_back(item.value("VPSpassword", std::string("<missing>")));
        return texts;
    };
    const std::vector<std::string> unverified = passwords(second);
    ASSERT_FALSE(unverified.empty());
    for (const std::string &text : unverified)
        EXPECT_EQ(text, "");
    for (const std::string &text : passwords(demo))
        EXPECT_FALSE(text.empty());

    // Changing the verified column takes effect on sessions that are already signed in, at their
    // next list request.
    db().modify("UPDATE accounts SET verified = 1 WHERE mobile = '13900000000'");
    for (const std::string &text : passwords(second))
        EXPECT_FALSE(text.empty());
    db().modify("UPDATE accounts SET verified = 0 WHERE id = 1");
    for (const std::string &text : passwords(demo))
        EXPECT_EQ(text, "");
}

TEST_F(HostRoutesTest, RefundCreditsTheUnusedShareOnce)
{
    // The one host bought within the last three days, and a demo host older than 30 days that has
    // not yet expired.
    const std::int64_t recent = hostWhere("start_time > datetime('now', 'localtime', '-3 days')");
    const std::int64_t old = hostWhere("account_id = 1 AND start_time < datetime('now', "
                                       "'localtime', '-30 days') AND end_time > datetime('now', "
                                       "'localtime')");
    const std::int64_t balance =
        db().queryOne("SELECT balance_cents FROM accounts WHERE id = 1")->integer("balance_cents");
    const auto refund = [&](std::int64_t id) {
        return demo.get("/user/ajax_tk_mng.asp?module=sqtk&id=" + std::to_string(id)).text;
    };
    // Errors begin with the error prefix, and the old host's answer mentions the time limit.
    EXPECT_EQ(refund(old).find("错误："), 0u) << refund(old);
    EXPECT_NE(refund(old).find("期限"), std::string::npos);
    EXPECT_EQ(refund(999999), "错误：主机不存在");

    const std::string done = refund(recent);
    EXPECT_EQ(done.find("错误："), std::string::npos) << done;
    const auto after = db().queryOne("SELECT balance_cents FROM accounts WHERE id = 1");
    // The credit is the balance gain, which must equal the amount of the newest money record.
    const std::int64_t credited = after->integer("balance_cents") - balance;
    // Bought two hours ago for a month at 58.00: nearly all of it comes back.
    EXPECT_GT(credited, 5600);
    EXPECT_LT(credited, 5800);
    const auto record = db().queryOne(
        "SELECT amount_cents, kind FROM money_records WHERE account_id = 1 ORDER BY id DESC");
    EXPECT_EQ(record->integer("amount_cents"), credited);
    EXPECT_EQ(record->text("kind"), "退款");
    EXPECT_EQ(host(recent)["status"], "已退款");

    // A second request is refused, and the balance stays at balance + credited.
    EXPECT_NE(refund(recent).find("已申请过退款"), std::string::npos);
    EXPECT_EQ(
        db().queryOne("SELECT balance_cents FROM accounts WHERE id = 1")->integer("balance_cents"),
        balance + credited);
    // A refunded host takes no further operations.
    const auto restart = nlohmann::json::parse(
        demo.get("/user/data/vpscz?id=" + std::to_string(recent) + "&cz=reset").text);
    EXPECT_EQ(restart["status"], 400);
    // Nor is it offered a renewal.
    const auto quote =
        nlohmann::json::parse(demo.post("/user/xfjgb", "id=" + std::to_string(recent)).text);
    EXPECT_EQ(quote["count"], 0);
    // Renewing a refunded host answers with a plain refusal text, not a code.
    EXPECT_EQ(demo.post("/user/data/xfbuy", "year=month&id=" + std::to_string(recent)).text,
              "该主机已退款，不能续费");
}

TEST_F(HostRoutesTest, RefundPeriodEndsThreeDaysAfterPurchase)
{
    const std::int64_t recent = hostWhere("start_time > datetime('now', 'localtime', '-3 days')");
    // The host started before the test's now, so advancing the clock by the whole period puts now
    // past start plus the period.
    clock().advance(HostRefund::period);
    const std::string answer =
        demo.get("/user/ajax_tk_mng.asp?module=sqtk&id=" + std::to_string(recent)).text;
    EXPECT_EQ(answer.find("错误："), 0u);
    EXPECT_NE(answer.find("期限"), std::string::npos);
}

TEST_F(HostRoutesTest, AnotherAccountsHostIsNeverTouched)
{
    Browser other(service);
    ASSERT_EQ(other.signIn("13900000000", password), "1000");
    const std::string id = std::to_string(hostWhere("account_id = 1 AND start_time > "
                                                    "datetime('now', 'localtime', '-3 days')"));
    const auto before = db().queryOne("SELECT * FROM hosts WHERE id = ?", {std::stoll(id)});

    const auto restart =
        nlohmann::json::parse(other.get("/user/data/vpscz?id=" + id + "&cz=reset").text);
    // Another account's host answers as absent on every route: 404, count 0, 1001, 1003 or the
    // missing-host text. The other account's list holds only its own single host.
    EXPECT_EQ(restart["status"], 404);
    const auto systems = nlohmann::json::parse(other.post("/user/VPSIDos", "id=" + id).text);
    EXPECT_EQ(systems["count"], 0);
    EXPECT_EQ(other.post("/user/data/installos", "osid=1&id=" + id).text, "1001");
    EXPECT_EQ(other.post("/user/data/vpspassword", "password=Good2024pw&id=" + id).text, "1001");
    EXPECT_EQ(other
                  .post("/user/data/vpsbz",
                        "username=13900000000&password=demo1234&id=" + id + "&bz=mine")
                  .text,
              "1003");
    EXPECT_EQ(other.get("/user/ajax_tk_mng.asp?module=sqtk&id=" + id).text, "错误：主机不存在");
    const nlohmann::json othersList = list(other, 1, 50);
    ASSERT_EQ(othersList["data"].size(), 1u);
    for (const auto &item : othersList["data"])
        EXPECT_NE(item["id"].dump(), id);

    const auto after = db().queryOne("SELECT * FROM hosts WHERE id = ?", {std::stoll(id)});
    // Every column an operation could change must match its value from before.
    for (const char *column : {"status", "zt", "password", "remark", "os", "refund_time"})
        EXPECT_EQ(after->text(column), before->text(column)) << column;
}

TEST(HostRefundShare, IsTheUnusedShareInWholeCents)
{
    // A base time 20000 days after the clock's epoch, so the negative offset below still lands
    // after the epoch.
    const auto t0 = ServiceClock::TimePoint{} + std::chrono::hours(24 * 20000);
    const auto day = std::chrono::hours(24);
    struct Case
    {
        std::int64_t paid;
        std::chrono::seconds sinceStart;
        std::chrono::seconds term;
        std::int64_t share;
    };
    // The share is paid times the unused fraction of the term, rounded down: 1000 cents with 2 s
    // of a 3 s term left gives 666. At or past the end it is 0, before the start it is the full
    // amount, and a zero term gives 0.
    const Case cases[] = {
        {3000, 0s, 30 * day, 3000},
        {3000, 1 * day, 30 * day, 2900},
        {1000, 1s, 3s, 666}, // rounded down
        {3000, 30 * day, 30 * day, 0},
        {3000, 31 * day, 30 * day, 0},
        {3000, -1 * day, 30 * day, 3000}, // not started yet: all of it, never more
        {0, 1s, 30 * day, 0},
        {3000, 0s, 0s, 0},
        {INT64_MAX / 2, 1s, 2s, INT64_MAX / 4}, // no overflow on large amounts
    };
    for (const Case &c : cases)
        EXPECT_EQ(HostRefund::unusedShare(c.paid, t0, t0 + c.term, t0 + c.sinceStart), c.share)
            << c.paid << " " << c.sinceStart.count() << " " << c.term.count();
}
