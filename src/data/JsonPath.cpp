/*
 * Turns path texts such as "a.b[2]" into Steps and resolves them against a document. A path
 * written from "da" means the root only when its steps reach a real, non-null value. Otherwise the
 * whole text, "da" included, is read as a member path.
 */
#include "data/JsonPath.h"

#include <algorithm>
#include <charconv>

namespace cloud::json {

namespace {

// Accepts only plain decimal digits that fit a size_t. An empty text, a leading zero as in "01", a
// sign or other characters are rejected.
std::optional<std::size_t> indexValue(std::string_view digits)
{
    std::size_t value = 0;
    const char *end = digits.data() + digits.size();
    const bool leadingZero = digits.size() > 1 && digits[0] == '0';
    const auto r = std::from_chars(digits.data(), end, value);
    if (digits.empty() || leadingZero || r.ec != std::errc() || r.ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<Steps> parseSteps(std::string_view text, bool memberFirst)
{
    Steps steps;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '[') {
            const std::size_t close = text.find(']', i);
            const auto index =
                close == text.npos ? std::nullopt : indexValue(text.substr(i + 1, close - i - 1));
            if (!index)
                return std::nullopt;
            // An index step keeps its decimal text as a name too, so walk can read a member "2" on
            // an object.
            steps.push_back({std::to_string(*index), index});
            i = close + 1;
        } else if (text[i] == '.' || (memberFirst && i == 0)) {
            const std::size_t from = (memberFirst && i == 0) ? 0 : i + 1;
            const std::size_t end = std::min(text.find_first_of(".[]", from), text.size());
            // An empty name, as in "a..b" or a trailing ".", makes the path malformed.
            if (end == from)
                return std::nullopt;
            steps.push_back({std::string(text.substr(from, end - from)), std::nullopt});
            i = end;
        } else {
            // Any other character, including a stray "]", rejects the whole path.
            return std::nullopt;
        }
    }
    return steps;
}

bool startsWithRoot(std::string_view path)
{
    return path.starts_with("da") && (path.size() == 2 || path[2] == '.' || path[2] == '[');
}

std::optional<Steps> stepsFor(const Value &root, std::string_view path, std::size_t keep)
{
    if (startsWithRoot(path)) {
        if (auto steps = parseSteps(path.substr(2), false)) {
            // Example: for "da.x" on {"x":1}, root.x is found and the steps are [x]. On
            // {"da":{"x":1}} nothing non-null is found, so the fallback gives [da, x].
            const Value *found = walk(root, *steps, steps->size() - std::min(keep, steps->size()));
            if (found && !found->is_null())
                return steps;
        }
    }
    return parseSteps(path, !path.empty() && path[0] != '[');
}

const Value *find(const Value &root, std::string_view path)
{
    const auto steps = stepsFor(root, path);
    return steps ? walk(root, *steps) : nullptr;
}

} // namespace cloud::json
