#include "data/JsonEdit.h"

#include "data/JsonPath.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace cloud::json {

namespace {

void assign(Value &slot, Value &&v, bool merge)
{
    if (merge && slot.is_object() && v.is_object()) {
        for (auto &[key, member] : v.items())
            slot[key] = std::move(member);
    } else if (merge && slot.is_array()) {
        if (v.is_array())
            std::move(v.begin(), v.end(), std::back_inserter(slot.get_ref<Value::array_t &>()));
        else
            slot.push_back(std::move(v));
    } else {
        slot = std::move(v);
    }
}

// The place a value goes to: an existing member or element, a new member, or the end of an
// array.
Value *slotFor(Value &parent, const Step &step)
{
    if (step.index && parent.is_array()) {
        if (*step.index == parent.size())
            parent.push_back(nullptr);
        return *step.index < parent.size() ? &parent[*step.index] : nullptr;
    }
    return parent.is_object() ? &parent[step.name] : nullptr;
}

} // namespace

bool setAt(Value &root, std::string_view path, Parsed &&parsed, bool merge)
{
    const auto steps = stepsFor(root, path, 1);
    // One level more than the path, for a value appended to an array in place.
    if (!steps || !fitsDepth(steps->size() + 1, parsed.depth))
        return false;
    Value *slot = &root;
    if (!steps->empty()) {
        Value *parent = walk(root, *steps, steps->size() - 1);
        slot = parent ? slotFor(*parent, steps->back()) : nullptr;
    }
    if (!slot)
        return false;
    assign(*slot, std::move(parsed.value), merge);
    return true;
}

Value::array_t *arrayAt(Value &root, std::string_view path, std::size_t &level)
{
    const auto steps = stepsFor(root, path);
    Value *node = steps ? walk(root, *steps) : nullptr;
    if (!node || !node->is_array())
        return nullptr;
    level = steps->size() + 1;
    return &node->get_ref<Value::array_t &>();
}

} // namespace cloud::json
