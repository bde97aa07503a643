/*
 * Asks the service for the catalogue in three steps, each by name: the product type names, the
 * regions of a type, and the products of a region and type. Names become identifiers by posting
 * them and taking the first record's id. An empty reply, the form a failed exchange takes, becomes
 * nullopt or an empty list.
 */
#include "orders/CatalogueRequests.h"

#include "api/ApiClient.h"
#include "api/Endpoints.h"
#include "orders/ListReply.h"

#include <algorithm>

namespace cloud::CatalogueRequests {
namespace {

std::string firstId(const std::string &reply)
{
    return ApiReply::recordText(parsedReply(reply), 0, "id");
}

} // namespace

std::optional<std::vector<std::string>> productTypes()
{
    // A GET with the List limit; posting a name to the same endpoint answers with that type's
    // records instead.
    const std::string reply =
        ApiClient::fromSession().getText(api::kProductTypes, ReplyLimit::List);
    if (reply.empty())
        return std::nullopt;
    const JsonDoc doc = parsedReply(reply);
    std::vector<std::string> names;
    // One name per listed record, in the reply's order, with duplicates kept.
    for (std::size_t i = 0, n = recordsListed(doc); i < n; ++i)
        names.push_back(ApiReply::recordText(doc, i, "cplxmc"));
    return names;
}

std::string typeId(const std::string &typeName)
{
    return firstId(ApiClient::fromSession().postText(api::kProductTypes, "cplxmc=" + typeName,
                                                     ReplyLimit::List));
}

std::string regionId(const std::string &regionName)
{
    return firstId(ApiClient::fromSession().postText(api::kRegionByName, "xlmc=" + regionName,
                                                     ReplyLimit::List));
}

std::optional<std::vector<std::string>> regions(const std::string &typeName)
{
    // An unusable type lookup still asks for the regions, with an empty identifier.
    const std::string lookup = typeId(typeName);
    const std::string reply =
        ApiClient::fromSession().postText(api::kRegions, "lxid=" + lookup, ReplyLimit::List);
    if (reply.empty())
        return std::nullopt;
    const JsonDoc doc = parsedReply(reply);
    std::vector<std::string> names;
    for (std::size_t i = 0, n = recordsListed(doc); i < n; ++i) {
        std::string name = ApiReply::recordText(doc, i, "xlmc");
        // Regions can repeat across records. Only the first of each name is kept, in first-seen
        // order, so A, B, A gives A, B.
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    return names;
}

std::vector<ProductRecord> products(const std::string &regionName, const std::string &typeName)
{
    const ApiClient client = ApiClient::fromSession();
    const std::string regionReply =
        client.postText(api::kRegionByName, "xlmc=" + regionName, ReplyLimit::List);
    const std::string typeReply =
        client.postText(api::kProductTypes, "cplxmc=" + typeName, ReplyLimit::List);
    // If either lookup fails, there are no products and the product request is not sent.
    if (regionReply.empty() || typeReply.empty())
        return {};
    // The two identifiers come from the first record of each lookup.
    const std::string reply = client.postText(
        api::kProducts, "xlid=" + firstId(regionReply) + "&cplxid=" + firstId(typeReply),
        ReplyLimit::List);
    const JsonDoc doc = parsedReply(reply);
    std::vector<ProductRecord> records;
    for (std::size_t i = 0, n = recordsListed(doc); i < n; ++i)
        records.push_back(ProductRecord::fromReply(doc, i));
    return records;
}

} // namespace cloud::CatalogueRequests
