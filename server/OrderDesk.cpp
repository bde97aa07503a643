/*
 * Buys and renews hosts paid from an account's balance. buy() and renew() each wrap a try function
 * in one database transaction. The try function first calls a plan function that validates the
 * request and fills a Plan with price, times, money note and item, then checks the balance and
 * applies the writes. Any refusal returned inside the transaction rolls back every earlier write,
 * so a stock decrement or debit never survives a later failure such as no free address. The
 * returned messages are the texts the client shows.
 */
#include "OrderDesk.h"

#include "Database.h"
#include "Ledger.h"
#include "LocalTime.h"
#include "RandomText.h"
#include "RecordId.h"
#include "RentalPeriod.h"
#include "ServiceContext.h"

#include <algorithm>

namespace refservice {

namespace {

// Upper bound on the period count of one purchase, checked before the date limit.
constexpr std::int64_t maxPeriods = 99;

// Generic message for failures after validation passed: a write that did not take or a commit that
// failed.
constexpr const char *failedText = "操作失败，请稍后再试";

OrderOutcome refused(std::string message)
{
    return {false, std::move(message)};
}

// Runs `attempt` in one transaction, which commits only when the attempt succeeds. The
// reads and checks happen inside it too, so two orders of one account cannot both spend
// the same balance, nor two renewals both start from the same end time.
template <typename Attempt> OrderOutcome inTransaction(Database &db, Attempt attempt)
{
    OrderOutcome outcome;
    // The lambda's return value tells transaction() whether to commit: a refused attempt returns
    // false and its writes are discarded.
    const bool committed = db.transaction([&] {
        outcome = attempt();
        return outcome.ok;
    });
    // An attempt can succeed and still fail to commit; the caller must then see a refusal, not the
    // success message.
    if (outcome.ok && !committed)
        return refused(failedText);
    return outcome;
}

// The number of periods; the client always sends "1".
std::optional<int> periodCount(const std::string &duration)
{
    if (duration.empty())
        return 1;
    // Any text RecordId::parse rejects, or a count above 99, makes the whole purchase a parameter
    // error.
    const auto count = RecordId::parse(duration);
    if (!count || *count > maxPeriods)
        return std::nullopt;
    return static_cast<int>(*count);
}

// Addresses of the documentation ranges, so a demo host never names a real machine. A new
// host gets an IP that no host holds yet, on any port: two hosts on one IP would be one
// machine to the user and to the remote desktop. Empty when every IP is taken.
std::string newHostAddress(Database &db)
{
    static const char *const networks[] = {"192.0.2.", "198.51.100.", "203.0.113."};
    constexpr std::uint32_t perNetwork = 253; // .2 to .254
    constexpr std::uint32_t total = 3 * perNetwork;
    // A random starting point spreads new hosts over the three ranges instead of filling the first
    // one in order.
    const std::uint32_t first = RandomText::below(total);
    for (std::uint32_t i = 0; i < total; ++i) {
        const std::uint32_t n = (first + i) % total;
        const std::string ip = networks[n / perNetwork] + std::to_string(2 + n % perNetwork);
        if (!db.queryOne("SELECT 1 AS taken FROM hosts WHERE name = ?1 OR "
                         "substr(name, 1, length(?1) + 1) = ?1 || ':'",
                         {ip}))
            return ip + ":3389";
    }
    // Reached only once all 759 addresses are held; insertHost turns this empty text into a failed
    // purchase.
    return {};
}

// Letters and digits without the look-alikes 0/O, 1/l/I; upper, lower and digit each at
// least once, as the hosts' password rule asks.
std::string newHostPassword()
{
    static const std::string upper = "ABCDEFGHJKLMNPQRSTUVWXYZ";
    static const std::string lower = "abcdefghijkmnpqrstuvwxyz";
    static const std::string digits = "23456789";
    const std::string all = upper + lower + digits;
    std::string password;
    password += upper[RandomText::below(static_cast<std::uint32_t>(upper.size()))];
    password += lower[RandomText::below(static_cast<std::uint32_t>(lower.size()))];
    password += digits[RandomText::below(static_cast<std::uint32_t>(digits.size()))];
    // Ten characters: the three fixed class picks plus seven from the 56-character combined
    // alphabet.
    while (password.size() < 10)
        password += all[RandomText::below(static_cast<std::uint32_t>(all.size()))];
    // The fixed classes would otherwise always lead.
    for (std::size_t i = password.size() - 1; i > 0; --i)
        std::swap(password[i], password[RandomText::below(static_cast<std::uint32_t>(i + 1))]);
    return password;
}

std::optional<DbRow> findProduct(Database &db, const std::string &productId)
{
    // An unparseable product id is reported the same way as a product that does not exist.
    const auto id = RecordId::parse(productId);
    if (!id)
        return std::nullopt;
    return db.queryOne("SELECT p.id, p.name, p.price_day_cents, p.price_month_cents, "
                       "p.price_year_cents, t.name AS type_name "
                       "FROM products p JOIN product_types t ON t.id = p.type_id WHERE p.id = ?1",
                       {*id});
}

std::optional<DbRow> findOs(Database &db, std::int64_t productId, const std::string &osId)
{
    const auto id = RecordId::parse(osId);
    if (!id)
        return std::nullopt;
    // Constraining on product_id stops an order from pairing a product with another product's
    // image.
    return db.queryOne("SELECT id, name FROM os_images WHERE id = ?1 AND product_id = ?2",
                       {*id, productId});
}

} // namespace

OrderOutcome OrderDesk::buy(std::int64_t accountId, const PurchaseRequest &request)
{
    return inTransaction(m_context.db, [&] { return tryBuy(accountId, request); });
}

OrderOutcome OrderDesk::renew(std::int64_t accountId, const std::string &periodCode,
                              const std::string &hostId)
{
    return inTransaction(m_context.db, [&] { return tryRenew(accountId, periodCode, hostId); });
}

std::optional<DbRow> OrderDesk::ownedHost(std::int64_t accountId, const std::string &hostId)
{
    const auto id = RecordId::parse(hostId);
    if (!id)
        return std::nullopt;
    return m_context.db.queryOne(
        "SELECT h.id, h.status, h.start_time, h.end_time, h.refund_time, "
        "p.name AS product_name, p.price_day_cents, p.price_month_cents, p.price_year_cents "
        "FROM hosts h LEFT JOIN products p ON p.id = h.product_id "
        "WHERE h.id = ?1 AND h.account_id = ?2",
        {*id, accountId});
}

// A refunded host has been paid back; it is offered no renewal.
std::optional<DbRow> OrderDesk::renewalQuote(std::int64_t accountId, const std::string &hostId)
{
    auto host = ownedHost(accountId, hostId);
    // A missing host passes through as nullopt; only an existing refunded host is filtered out
    // here.
    if (host && !host->isNull("refund_time"))
        return std::nullopt;
    return host;
}

std::optional<OrderOutcome> OrderDesk::planPurchase(const PurchaseRequest &request, Plan &plan)
{
    const auto period = RentalPeriod::fromCode(request.periodCode);
    const auto count = periodCount(request.duration);
    if (!period || !count)
        return refused("购买时长参数错误");
    const auto product = findProduct(m_context.db, request.productId);
    if (!product)
        return refused("产品不存在");
    const auto os = findOs(m_context.db, product->integer("id"), request.osId);
    if (!os)
        return refused("请选择该产品支持的操作系统");
    // A NULL price column means the product does not offer that period, even though the period
    // code itself is valid.
    if (product->isNull(period->priceColumn()))
        return refused("该产品不支持此购买时长");
    // Taken only after all lookups succeed; the same time stamps the money record and starts the
    // host.
    plan.start = LocalTime::fromEpoch(m_context.clock());
    plan.end = period->after(plan.start, *count);
    // The count cap alone is not enough: eleven yearly periods pass the 99 limit but end past ten
    // years ahead and are refused here.
    if (plan.end > plan.start.plusYears(maxYearsAhead))
        return refused("购买时长超出上限");
    // Total is the per-period price times the count; a month at 6800 cents bought 3 times costs
    // 20400 cents.
    plan.cents = product->integer(period->priceColumn()) * *count;
    plan.note = "购买 " + product->text("name") + " " + period->label(*count);
    plan.item = *product;
    plan.os = os->text("name");
    return std::nullopt;
}

OrderOutcome OrderDesk::tryBuy(std::int64_t accountId, const PurchaseRequest &request)
{
    Plan plan;
    if (auto refusal = planPurchase(request, plan))
        return *refusal;
    Ledger ledger(m_context.db);
    // A missing balance counts as zero.
    if (ledger.balance(accountId).value_or(0) < plan.cents)
        return refused("余额不足，请先充值");
    // The stock > 0 condition makes the check and the decrement one statement; exactly one changed
    // row means a unit was reserved.
    if (m_context.db.modify("UPDATE products SET stock = stock - 1 WHERE id = ?1 AND stock > 0",
                            {plan.item.integer("id")}) != 1)
        return refused("该产品库存不足");
    // A failure here returns a refusal, which rolls back the stock decrement above together with
    // any debit already written.
    if (!ledger.debit(accountId, plan.cents, "购买", plan.note, plan.start.text()) ||
        !insertHost(accountId, plan))
        return refused(failedText);
    return {true, "开通成功"};
}

bool OrderDesk::insertHost(std::int64_t accountId, const Plan &plan)
{
    const std::string address = newHostAddress(m_context.db);
    // An empty address skips the insert, and an insert returning 0 counts as failure; either way
    // the purchase is refused.
    return !address.empty() &&
           m_context.db.insert(
               "INSERT INTO hosts(account_id, product_id, name, password, os, status, "
               "after_sales, type_name, start_time, end_time, paid_cents) "
               "VALUES(?1, ?2, ?3, ?4, ?5, '运行中', '小云', ?6, ?7, ?8, ?9)",
               {accountId, plan.item.integer("id"), address, newHostPassword(), plan.os,
                plan.item.text("type_name"), plan.start.text(), plan.end.text(), plan.cents}) != 0;
}

std::optional<OrderOutcome> OrderDesk::planRenewal(std::int64_t accountId,
                                                   const std::string &periodCode,
                                                   const std::string &hostId, Plan &plan)
{
    const auto host = ownedHost(accountId, hostId);
    if (!host)
        return refused("主机不存在");
    if (!host->isNull("refund_time"))
        return refused("该主机已退款，不能续费");
    const auto period = RentalPeriod::fromCode(periodCode);
    if (!period)
        return refused("续费时长参数错误");
    // A host whose product is gone, or a period the product does not offer, has no price.
    if (host->isNull(period->priceColumn()))
        return refused("该主机不支持此续费时长");
    plan.start = LocalTime::fromEpoch(m_context.clock());
    // An end time that cannot be parsed is treated as now, so the renewal then starts from the
    // present.
    const LocalTime currentEnd = LocalTime::parse(host->text("end_time")).value_or(plan.start);
    // Renewing before expiry extends from the current end, after expiry from now; a host ending in
    // 20 days renewed by one month ends a month after that end.
    plan.end = period->after(std::max(plan.start, currentEnd), 1);
    // The cap is measured from now, not from the current end, so repeated renewals stop once the
    // end would pass ten years ahead.
    if (plan.end > plan.start.plusYears(maxYearsAhead))
        return refused("续费后的到期时间不能超过" + std::to_string(maxYearsAhead) + "年");
    // Renewals always charge exactly one period.
    plan.cents = host->integer(period->priceColumn());
    plan.note = "续费 " + host->text("product_name") + " " + period->label(1);
    plan.item = *host;
    return std::nullopt;
}

OrderOutcome OrderDesk::tryRenew(std::int64_t accountId, const std::string &periodCode,
                                 const std::string &hostId)
{
    Plan plan;
    if (auto refusal = planRenewal(accountId, periodCode, hostId, plan))
        return *refusal;
    Ledger ledger(m_context.db);
    if (ledger.balance(accountId).value_or(0) < plan.cents)
        return refused("余额不足");
    // A host that had run out comes back with the renewal.
    if (!ledger.debit(accountId, plan.cents, "续费", plan.note, plan.start.text()) ||
        m_context.db.modify("UPDATE hosts SET end_time = ?2, paid_cents = paid_cents + ?3, "
                            "status = CASE status WHEN '已到期' THEN '运行中' ELSE status END "
                            "WHERE id = ?1",
                            {plan.item.integer("id"), plan.end.text(), plan.cents}) != 1)
        return refused(failedText);
    // On success the message is the text "1000" rather than a readable confirmation.
    return {true, "1000"};
}

} // namespace refservice
