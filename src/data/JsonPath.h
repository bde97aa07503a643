#pragma once

#include "data/JsonValue.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cloud::json {

// One step of a path: a member name, or an index (which reads a member of that name on an
// object).
struct Step
{
    std::string name; // a member, or the decimal text of an index
    std::optional<std::size_t> index;
};
using Steps = std::vector<Step>;

// Steps of `text`, which starts with a member name when `memberFirst` and otherwise with
// "." or "[" (or is empty); nothing for a malformed text.
std::optional<Steps> parseSteps(std::string_view text, bool memberFirst);

// True for a path written from the root: "da", "da.x", "da[0]".
bool startsWithRoot(std::string_view path);

// The steps a path stands for. Written from the root ("da..."), it counts as such when that
// finds a non-null value (for a setter: the value's parent); otherwise it is relative to the
// root. `keep` is the number of trailing steps left out of that test.
std::optional<Steps> stepsFor(const Value &root, std::string_view path, std::size_t keep = 0);

// The value a path finds; nullptr for none.
const Value *find(const Value &root, std::string_view path);

// The value the first `count` steps lead to from `root`; nullptr for none.
template <class V> V *walk(V &root, const Steps &steps, std::size_t count)
{
    V *node = &root;
    for (std::size_t i = 0; i < count && node; ++i) {
        const Step &step = steps[i];
        if (step.index && node->is_array())
            node = *step.index < node->size() ? &(*node)[*step.index] : nullptr;
        else if (node->is_object()) {
            const auto it = node->find(step.name);
            node = it != node->end() ? &*it : nullptr;
        } else {
            node = nullptr;
        }
    }
    return node;
}

template <class V> V *walk(V &root, const Steps &steps)
{
    return walk(root, steps, steps.size());
}

} // namespace cloud::json
