/*
 * Parses JSON text into a Value tree through the SAX interface instead of the library's own DOM
 * builder. The Builder keeps a stack of open containers, and every scalar or container is placed
 * into the innermost one. Depth is counted on each open, and the parse is cut off past kMaxDepth.
 * parseValue() runs the parse and returns nothing on any failure.
 */
#include "data/JsonBuilder.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cloud::json {

namespace {

// Builds the tree itself so that numbers become doubles as a script engine holds them, and so
// that duplicate member names cost a hash lookup instead of a scan (the last value wins, in
// the first one's place).
class Builder final : public nlohmann::json_sax<Value>
{
public:
    // Filled as the parse goes: the top-level value and the deepest nesting reached.
    Parsed parsed;

    bool null() override { return put(Value()); }
    bool boolean(bool b) override { return put(b); }
    // Every integer is stored as a double, so an integer too large for a double's 53-bit mantissa
    // is rounded as the script engine would round it.
    bool number_integer(number_integer_t n) override { return put(static_cast<double>(n)); }
    bool number_unsigned(number_unsigned_t n) override { return put(static_cast<double>(n)); }
    bool number_float(number_float_t n, const string_t &) override { return put(n); }
    bool string(string_t &s) override { return put(std::move(s)); }
    // Binary values cannot come from a JSON text, and returning false ends the parse.
    bool binary(binary_t &) override { return false; }
    bool start_object(std::size_t) override { return open(Value::object()); }
    bool key(string_t &k) override
    {
        // Held until the member's value arrives; place() then files it under this name.
        open_.back().key = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value::array()); }
    bool end_array() override { return close(); }
    // Returning false makes sax_parse return false, which parseValue turns into nothing.
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override
    {
        return false;
    }

private:
    // One open array or object. node points into its parent's storage; it stays valid because a
    // parent gets no new member while a child is still open.
    struct Container
    {
        Value *node;
        std::string key;
        // Member name to its index in the object's members, for replacing duplicates in place.
        std::unordered_map<std::string, std::size_t> positions;
    };
    std::vector<Container> open_;

    // Stores v in the innermost open container, or as the whole result when none is open, and
    // returns where it now lives so open() can push it.
    Value *place(Value &&v)
    {
        if (open_.empty())
            return &(parsed.value = std::move(v));
        Container &c = open_.back();
        if (c.node->is_array())
            return &c.node->get_ref<Value::array_t &>().emplace_back(std::move(v));
        auto &members = c.node->get_ref<Value::object_t &>();
        // Example: {"a":1,"b":2,"a":3} ends as a:3, b:2, with the second "a" written into the
        // first one's slot.
        auto [it, added] = c.positions.try_emplace(c.key, members.size());
        if (!added)
            return &(std::next(members.begin(), it->second)->second = std::move(v));
        return &members.emplace_back(std::move(c.key), std::move(v)).second;
    }
    bool put(Value &&v)
    {
        place(std::move(v));
        return true;
    }
    bool open(Value &&container)
    {
        // At kMaxDepth open containers a new one is refused, which stops the parse.
        if (open_.size() >= kMaxDepth)
            return false;
        open_.push_back({place(std::move(container)), {}, {}});
        parsed.depth = std::max(parsed.depth, open_.size());
        return true;
    }
    bool close()
    {
        open_.pop_back();
        return true;
    }
};

} // namespace

std::optional<Parsed> parseValue(std::string_view text)
{
    // Cuts at the first zero byte; find gives npos when there is none, and the whole text is kept.
    text = text.substr(0, text.find('\0'));
    Builder builder;
    // Any exception thrown during the parse also yields nothing.
    try {
        if (!Value::sax_parse(text, &builder))
            return std::nullopt;
    } catch (const std::exception &) {
        return std::nullopt;
    }
    return std::move(builder.parsed);
}

} // namespace cloud::json
