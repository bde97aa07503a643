#pragma once

#include "data/JsonValue.h"

#include <optional>
#include <string_view>

namespace cloud::json {

struct Parsed
{
    Value value;
    std::size_t depth = 0; // levels of nested arrays and objects
};

// A strict JSON text as a tree; nothing for a text that does not parse or nests deeper than
// kMaxDepth. The text ends at its first zero byte.
std::optional<Parsed> parseValue(std::string_view text);

} // namespace cloud::json
