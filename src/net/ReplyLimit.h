#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>

namespace cloud {

// How much a reply may hold, by what the request expects back. A reply over its limit is a
// failed exchange (the empty result every flow already reads as failure), so that whoever
// answers in the service's place cannot make the client hold more than the largest honest
// reply of that kind. Each is several times the largest the service sends.
enum class ReplyLimit : std::size_t {
    Code = std::size_t{4} << 10,    // a result code, a one-line message or an address
    Text = std::size_t{256} << 10,  // a text to read: the help, tips, the announcement
    List = std::size_t{256} << 10,  // a page of rows: hosts, money records, the catalogue
    Picture = std::size_t{2} << 20, // a PNG, JPEG, GIF or BMP file
};

// The bytes a reply may hold: its kind's limit, never more than the engine's own bound.
inline std::size_t replyBytesAllowed(std::optional<ReplyLimit> limit, std::size_t engineBound)
{
    return limit ? std::min(static_cast<std::size_t>(*limit), engineBound) : engineBound;
}

} // namespace cloud
