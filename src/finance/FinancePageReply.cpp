/*
 * Turns the service's money-list reply into one page of finance records with the sums of their
 * income and expense columns, and formats sums and amounts for display. request fetches the raw
 * list text for a page through the session's client; parse reads it as JSON, takes the row count
 * from the record marks in the raw text, reads five fields per row and adds income and expense
 * into saturating sums.
 */
#include "finance/FinancePageReply.h"

#include "api/ApiClient.h"
#include "api/ApiReply.h"
#include "api/Endpoints.h"
#include "data/JsonDoc.h"
#include "data/TextUtil.h"

#include <limits>

namespace cloud {
namespace {

constexpr std::string_view kRecordMark = "attime";

std::size_t countRecordMarks(std::string_view reply, std::size_t limit)
{
    std::size_t count = 0;
    std::size_t at = findNoCase(reply, kRecordMark);
    while (at != std::string_view::npos && count < limit) {
        ++count;
        // The next search starts past the mark just counted, so overlapping matches are never
        // counted twice.
        at = findNoCase(reply, kRecordMark, at + kRecordMark.size());
    }
    return count;
}

FinanceRecord recordAt(const JsonDoc &doc, std::size_t index)
{
    return {ApiReply::recordText(doc, index, "attime"), ApiReply::recordText(doc, index, "shouru"),
            ApiReply::recordText(doc, index, "zhichu"), ApiReply::recordText(doc, index, "zt"),
            ApiReply::recordText(doc, index, "forwhat")};
}

// A reply cannot make the sums wrap around.
std::int64_t saturatingAdd(std::int64_t sum, std::int64_t amount)
{
    constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
    // With sum = top − 10 and amount = 25, 25 > 10, so the result stays at top instead of wrapping
    // negative.
    return amount > top - sum ? top : sum + amount;
}

} // namespace

std::string FinancePageReply::request(const std::string &pageText)
{
    // The page text goes into the address as given, between the list prefix and its tail.
    return ApiClient::fromSession().getText(std::string(api::kMoneyList) + pageText +
                                                std::string(api::kMoneyListTail),
                                            ReplyLimit::List);
}

FinancePageReply FinancePageReply::parse(std::string_view reply)
{
    FinancePageReply page;
    JsonDoc doc;
    doc.parse(reply);
    // The row count comes from the marks in the raw text, not from the parsed document; with more
    // marks than maxRows only the first maxRows rows are read.
    const std::size_t rows = countRecordMarks(reply, maxRows);
    page.m_records.reserve(rows);
    for (std::size_t r = 0; r < rows; ++r) {
        FinanceRecord record = recordAt(doc, r);
        page.m_incomeSum = saturatingAdd(page.m_incomeSum, integerValue(record.shouru));
        page.m_expenseSum = saturatingAdd(page.m_expenseSum, integerValue(record.zhichu));
        page.m_records.push_back(std::move(record));
    }
    return page;
}

std::string FinancePageReply::totalText(std::int64_t sum)
{
    return "￥" + std::to_string(sum) + "元";
}

std::string FinancePageReply::amountText(const std::string &amount)
{
    return "￥" + amount;
}

} // namespace cloud
