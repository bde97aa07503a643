#pragma once

#include "data/JsonBuilder.h"
#include "data/JsonValue.h"

#include <cstddef>
#include <string_view>

namespace cloud::json {

// Keeps the nesting of an edited document within kMaxDepth: a value placed below `level`
// enclosing containers may add `depth` more.
inline bool fitsDepth(std::size_t level, std::size_t depth)
{
    return level + depth <= kMaxDepth;
}

// Puts a value at a path whose parent exists; an array index may be one past the end to
// append. With `merge`, an object adds its members to an object in place, and a value for an
// array in place is appended to it (an array's elements one by one).
bool setAt(Value &root, std::string_view path, Parsed &&parsed, bool merge);

// The array a path names and, in `level`, how deep its elements sit; nullptr for none.
Value::array_t *arrayAt(Value &root, std::string_view path, std::size_t &level);

// Runs `edit` on the array a path names and the value a JSON text holds; false when either is
// missing or the edit refuses.
template <class Edit>
bool editArray(Value &root, std::string_view path, std::string_view json, Edit edit)
{
    std::size_t level = 0;
    Value::array_t *array = arrayAt(root, path, level);
    auto parsed = parseValue(json);
    if (!array || !parsed || !fitsDepth(level, parsed->depth))
        return false;
    return edit(*array, std::move(parsed->value));
}

} // namespace cloud::json
