/*
 * Sends the renewal requests of the session. offer reads whole-number prices and the host's start
 * and end times from the first record of one reply. renew posts the chosen period for the host and
 * returns the reply text. balanceCovers compares a balance text with a price.
 */
#include "orders/RenewalRequests.h"

#include "api/ApiClient.h"
#include "api/Endpoints.h"
#include "data/TextUtil.h"
#include "net/FieldList.h"
#include "orders/ListReply.h"

namespace cloud::RenewalRequests {

RenewalOffer offer(const std::string &hostId)
{
    FieldList form;
    form.add("id", hostId);
    const JsonDoc doc = parsedReply(
        ApiClient::fromSession().postForm(api::kRenewPrices, form, ReplyLimit::List, true));
    const auto price = [&](const char *field) {
        // Each price field of the first record is read as an integer.
        return integerValue(ApiReply::recordText(doc, 0, field));
    };
    RenewalOffer result;
    result.prices = {price("day"), price("month"), price("Annual")};
    result.startTime = ApiReply::recordText(doc, 0, "starttime");
    result.endTime = ApiReply::recordText(doc, 0, "endtime");
    return result;
}

std::string renew(RentalPeriod period, const std::string &hostId)
{
    FieldList form;
    form.add("year", std::string(periodCode(period)));
    form.add("id", hostId);
    // The reply is returned unparsed; RenewWindow compares it with the success code.
    return ApiClient::fromSession().postForm(api::kRenew, form, ReplyLimit::Text, true);
}

bool balanceCovers(std::string_view balanceText, std::int64_t price)
{
    // Both values are whole and not negative, so the difference cannot overflow.
    return integerValue(balanceText) - price >= 0;
}

} // namespace cloud::RenewalRequests
