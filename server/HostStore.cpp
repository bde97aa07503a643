/*
 * Reads an account's hosts for the host routes and shapes them into the client's JSON replies.
 * Every query carries the account id next to the host id, so owned() and osList() treat another
 * account's host exactly like a missing one. page() counts the account's hosts and reads one
 * window of them joined with their product. It then turns each row into a reply record through
 * record(), using one clock reading for every host's state and the account's verification to
 * decide whether passwords go out.
 */
#include "HostStore.h"

#include "Database.h"
#include "HostState.h"
#include "ServiceClock.h"

#include <algorithm>

namespace refservice {

namespace {

// Shared select for owned() and page(). It ends in a space so a WHERE clause can be appended
// directly, and the LEFT JOIN keeps a host whose product row is gone, with NULL product columns.
constexpr const char *hostColumns =
    "SELECT hosts.*, products.name AS product_name, products.cpu, products.memory, "
    "products.bandwidth, products.type_id FROM hosts LEFT JOIN products ON products.id = "
    "hosts.product_id ";

// "YYYY-MM-DD", the date part of a stored local time.
constexpr std::size_t dateLength = 10;

} // namespace

std::int64_t HostStore::parseId(std::string_view idText)
{
    // Eighteen digits at most keep the value below the int64 limit: 999999999999999999 is under
    // 9223372036854775807, so the loop never overflows. Signs, blanks and empty text all give 0.
    if (idText.empty() || idText.size() > 18 ||
        !std::all_of(idText.begin(), idText.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    std::int64_t id = 0;
    for (const char c : idText)
        id = id * 10 + (c - '0');
    return id;
}

std::optional<DbRow> HostStore::owned(std::int64_t accountId, std::string_view idText)
{
    const std::int64_t id = parseId(idText);
    // Id 0 doubles as the parse failure, and account 0 is never looked up.
    if (id == 0 || accountId == 0)
        return std::nullopt;
    return m_db.queryOne(std::string(hostColumns) + "WHERE hosts.id = ? AND hosts.account_id = ?",
                         {id, accountId});
}

nlohmann::json HostStore::record(const DbRow &host, const std::string &nowText,
                                 bool withPassword) const
{
    // The state depends on the current time, so page() reads the clock once and passes the same
    // text to every row.
    const HostState state = HostState::of(host, nowText);
    nlohmann::json item = {
        {"id", host.integer("id")},
        {"VPStype", host.text("type_name")},
        {"vpsname", host.text("after_sales")},
        {"ycdz", host.text("name")},
        {"VPSpassword", withPassword ? host.text("password") : std::string()},
        {"CpuNum", host.text("cpu")},
        {"MaxRAM", host.text("memory")},
        {"Maxmbps8", host.text("bandwidth")},
        // The list has room for the date; the renewal dialog shows the full time.
        {"endtime", host.text("end_time").substr(0, dateLength)},
        {"status", state.status},
    };
    // zt is present only while the host is busy, so a reader of the record must accept its
    // absence.
    if (state.busy())
        item["zt"] = state.zt;
    item["corewhatuser"] = host.text("remark");
    item["VPStypeID"] = host.integer("type_id");
    return item;
}

nlohmann::json HostStore::page(std::int64_t accountId, std::int64_t page, std::int64_t limit)
{
    const auto total =
        m_db.queryOne("SELECT COUNT(*) AS n FROM hosts WHERE account_id = ?", {accountId});
    // Page 1 starts at offset 0; page 3 with limit 10 skips 20 rows and returns the 21st to 30th
    // host in id order, and ordering by id keeps pages stable between requests.
    const std::vector<DbRow> rows = m_db.query(
        std::string(hostColumns) + "WHERE hosts.account_id = ? ORDER BY hosts.id LIMIT ? OFFSET ?",
        {accountId, limit, (page - 1) * limit});
    const std::string nowText = m_clock.nowText();
    // The client keeps an unverified account from connecting, but what it is sent it can
    // show: the hosts' passwords go only to accounts that passed the real-name check.
    const auto account = m_db.queryOne("SELECT verified FROM accounts WHERE id = ?", {accountId});
    // A missing account, or any verified value other than 1, counts as unverified.
    const bool verified = account && account->integer("verified") == 1;
    nlohmann::json data = nlohmann::json::array();
    for (const DbRow &host : rows)
        data.push_back(record(host, nowText, verified));
    // count is every host of the account, not the rows on this page.
    return {{"count", total ? total->integer("n") : 0}, {"data", data}};
}

nlohmann::json HostStore::osList(std::int64_t accountId, std::string_view idText)
{
    nlohmann::json data = nlohmann::json::array();
    // A host the account does not own yields the empty list rather than an error.
    if (const auto host = owned(accountId, idText)) {
        const std::vector<DbRow> images =
            m_db.query("SELECT id, name FROM os_images WHERE product_id = ? ORDER BY sort, id",
                       {host->integer("product_id")});
        for (const DbRow &image : images)
            data.push_back({{"osid", image.integer("id")}, {"osname", image.text("name")}});
    }
    return {{"count", data.size()}, {"data", data}};
}

} // namespace refservice
