/*
 * Builds the product requests of the session. The offer comes from two replies: prices are read
 * from the first record of the price list, and systems from every record of the operating-system
 * list. An order is posted as a form and judged by the status of its reply.
 */
#include "orders/PurchaseRequests.h"

#include "api/ApiClient.h"
#include "api/Endpoints.h"
#include "data/TextUtil.h"
#include "net/FieldList.h"
#include "orders/ListReply.h"

namespace cloud {

// A period is offered only when its price text is neither empty nor "0".
bool PurchaseOffer::offers(RentalPeriod period) const
{
    const std::string &text = price(period);
    return !text.empty() && text != "0";
}

namespace PurchaseRequests {
namespace {

FieldList idForm(const std::string &productId)
{
    FieldList form;
    form.add("id", productId);
    return form;
}

FieldList orderFields(const OrderRequest &request)
{
    FieldList form;
    form.add("year", request.periodCode);
    // The product id is sent as the integer read from its text, not as the text itself.
    form.add("id", std::to_string(integerValue(request.productId)));
    form.add("osid", request.osId);
    // The duration field is always 1.
    form.add("duration", "1");
    return form;
}

} // namespace

PurchaseOffer offer(const std::string &productId)
{
    const ApiClient client = ApiClient::fromSession();
    const std::string priceReply =
        client.postForm(api::kProductPrices, idForm(productId), ReplyLimit::List, true);
    const std::string osReply =
        client.postForm(api::kProductOs, idForm(productId), ReplyLimit::List, true);

    PurchaseOffer result;
    const JsonDoc prices = parsedReply(priceReply);
    result.prices = {ApiReply::recordText(prices, 0, "day"),
                     ApiReply::recordText(prices, 0, "month"),
                     ApiReply::recordText(prices, 0, "Annual")};
    const JsonDoc systems = parsedReply(osReply);
    for (std::size_t i = 0, n = recordsListed(systems); i < n; ++i)
        result.systems.push_back(
            {ApiReply::recordText(systems, i, "osid"), ApiReply::recordText(systems, i, "osname")});
    return result;
}

std::string orderForm(const OrderRequest &request)
{
    // The same fields that placeOrder posts, as form text.
    return orderFields(request).toForm();
}

OrderOutcome placeOrder(const OrderRequest &request)
{
    return judgeOrderReply(
        ApiClient::fromSession().postForm(api::kBuy, orderFields(request), ReplyLimit::Text));
}

OrderOutcome judgeOrderReply(const std::string &reply)
{
    const JsonDoc doc = parsedReply(reply);
    // The outcome's message is the reply's data field, whether or not the order succeeded.
    return {ApiReply::statusSucceeded(doc), doc.textAt("data")};
}

} // namespace PurchaseRequests
} // namespace cloud
