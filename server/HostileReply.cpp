#include "HostileReply.h"

#include "PngEncoder.h"
#include "Replies.h"

#include "platform/Gbk.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>

namespace refservice {

namespace {

using Json = nlohmann::json;

// Codes, identifiers, amounts and times stay as they are, so the client still gets as far
// as showing the texts around them.
bool isPlainValue(std::string_view text)
{
    return text.find_first_not_of("0123456789.-: ") == std::string_view::npos;
}

std::string oversized(std::string_view text)
{
    std::string out = HostileReply::spoiledText(text);
    while (out.size() < HostileReply::oversizedText)
        out += HostileReply::markup;
    return out;
}

// Every list of records gets many rows, copies of its first one.
void lengthenLists(Json &value)
{
    if (value.is_array() && !value.empty() && value.front().is_object()) {
        const Json first = value.front();
        while (value.size() < HostileReply::manyRows)
            value.push_back(first);
    }
    if (value.is_structured()) {
        for (Json &child : value)
            lengthenLists(child);
    }
}

// Every text gets the markup; the first one, when `oversized` is still set, becomes huge.
void spoilStrings(Json &value, bool &oversizedLeft)
{
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (isPlainValue(text))
            return;
        value = oversizedLeft ? oversized(text) : HostileReply::spoiledText(text);
        oversizedLeft = false;
        return;
    }
    if (value.is_structured()) {
        for (Json &child : value)
            spoilStrings(child, oversizedLeft);
    }
}

} // namespace

std::string HostileReply::spoiledText(std::string_view text)
{
    std::string out(markup);
    out += controls;
    out += text;
    out += "</a>";
    out += controls;
    return out;
}

const std::string &HostileReply::picture(int side)
{
    static std::mutex mutex;
    static std::map<int, std::string> made;
    std::lock_guard lock(mutex);
    std::string &png = made[side];
    if (png.empty())
        png = PngEncoder::encodeFlat(side, side, 0x33, 0x99, 0xFF);
    return png;
}

void HostileReply::spoil(httplib::Response &res, std::uint32_t draw)
{
    // Redirects and errors keep their pages: only what the client takes as an answer changes.
    if (res.status != 200)
        return;
    const std::string type = res.get_header_value("Content-Type");
    const bool oversize = draw % 4 == 0;
    if (type.rfind("image/", 0) == 0)
        replyPng(res, picture(draw % 2 == 0 ? pictureLimit : pictureAbove));
    else if (type.find("json") != std::string::npos)
        spoilJson(res, oversize);
    else
        spoilText(res, oversize);
}

void HostileReply::spoilText(httplib::Response &res, bool oversize)
{
    const std::string text = cloud::gbkToUtf8(res.body);
    // A bare result code stays one.
    if (isPlainValue(text))
        return;
    const std::string type = res.get_header_value("Content-Type");
    res.set_content(cloud::utf8ToGbk(oversize ? oversized(text) : spoiledText(text)), type);
}

void HostileReply::spoilJson(httplib::Response &res, bool oversize)
{
    Json value = Json::parse(cloud::gbkToUtf8(res.body), nullptr, false);
    if (value.is_discarded())
        return;
    lengthenLists(value);
    spoilStrings(value, oversize);
    const std::string type = res.get_header_value("Content-Type");
    res.set_content(cloud::utf8ToGbk(value.dump(-1, ' ', false, Json::error_handler_t::replace)),
                    type);
}

} // namespace refservice
