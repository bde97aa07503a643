/*
 * Implements JsonDoc, a path-addressed JSON document held behind a pimpl. Paths go through
 * find/stepsFor, edits through setAt and editArray, and output through plainText or jsonText. A
 * default document holds an empty object. A document that failed to parse or was moved from holds
 * null instead, and reads on it find nothing.
 */
#include "data/JsonDoc.h"

#include "data/JsonBuilder.h"
#include "data/JsonEdit.h"
#include "data/JsonPath.h"
#include "data/JsonValue.h"
#include "data/JsonWriter.h"

#include <algorithm>
#include <utility>

namespace cloud {

using namespace json;

struct JsonDoc::Impl
{
    // An empty object, so setters work on a fresh document without a prior parse.
    Value root = Value::object();
};

namespace {

// Skips nulls. Nested arrays and objects are entered only when recursive, and are otherwise left
// out.
void collectLeaves(const Value &v, bool recursive, std::vector<std::string> &out)
{
    for (const Value &child : v) {
        if (child.is_primitive() && !child.is_null())
            out.push_back(plainText(child));
        else if (recursive && child.is_structured())
            collectLeaves(child, true, out);
    }
}

} // namespace

JsonDoc::JsonDoc() : d(std::make_unique<Impl>())
{}
JsonDoc::~JsonDoc() = default;
// Goes through other.impl(), so copying a moved-from document gives a null-rooted copy instead of
// touching a null pointer.
JsonDoc::JsonDoc(const JsonDoc &other) : d(std::make_unique<Impl>(other.impl()))
{}
JsonDoc &JsonDoc::operator=(const JsonDoc &other)
{
    // Copies into a temporary and moves it in, so the old state is released only once the copy has
    // succeeded.
    if (this != &other)
        *this = JsonDoc(other);
    return *this;
}
JsonDoc::JsonDoc(JsonDoc &&other) noexcept = default;
JsonDoc &JsonDoc::operator=(JsonDoc &&other) noexcept = default;

const JsonDoc::Impl &JsonDoc::impl() const
{
    // A moved-from document reads as this shared null root.
    static const Impl null{Value()};
    return d ? *d : null;
}

JsonDoc::Impl &JsonDoc::impl()
{
    // A moved-from document is revived with a null root, not an empty object, so a later setter on
    // a path has no parent and fails.
    if (!d)
        d = std::make_unique<Impl>(Impl{Value()});
    return *d;
}

bool JsonDoc::parse(std::string_view text)
{
    auto parsed = parseValue(text);
    // A failed parse leaves a null root. The text "null" also parses to null, so it counts as a
    // failure too.
    impl().root = parsed ? std::move(parsed->value) : Value();
    return !impl().root.is_null();
}

std::string JsonDoc::textAt(std::string_view path, bool json) const
{
    if (json)
        return jsonAt(path);
    const Value *v = find(impl().root, path);
    return v ? plainText(*v) : std::string();
}

std::string JsonDoc::jsonAt(std::string_view path) const
{
    const Value *v = find(impl().root, path);
    return v ? jsonText(*v) : std::string();
}

// A null value reports Absent, the same as a missing one. Other covers any kind not tested here.
int JsonDoc::typeAt(std::string_view path) const
{
    const Value *v = find(impl().root, path);
    if (!v || v->is_null())
        return Absent;
    if (v->is_boolean())
        return Boolean;
    if (v->is_number())
        return Number;
    if (v->is_object())
        return Object;
    if (v->is_array())
        return Array;
    return v->is_string() ? String : Other;
}

JsonDoc JsonDoc::subDocument(std::string_view path) const
{
    JsonDoc doc;
    const Value *v = find(impl().root, path);
    doc.impl().root = v ? *v : Value();
    return doc;
}

std::string JsonDoc::toJson() const
{
    // An empty path parses to no steps, which walk resolves to the root.
    return jsonAt({});
}

std::string JsonDoc::valueText(std::string &reply, std::string_view path)
{
    // Strips CR and LF from the caller's string in place before parsing it. A failed parse returns
    // a fixed error text instead of a value.
    std::erase_if(reply, [](char c) { return c == '\r' || c == '\n'; });
    JsonDoc doc;
    if (!doc.parse(reply))
        return "JSON解析失败";
    // A number's JSON text is its bare digits, as is a boolean's; null reads "null".
    return doc.typeAt(path) == String ? doc.textAt(path) : doc.jsonAt(path);
}

void JsonDoc::reset()
{
    impl().root = Value::object();
}

bool JsonDoc::setText(std::string_view path, std::string_view text)
{
    // A plain string adds no nesting, hence depth 0.
    return setAt(impl().root, path, Parsed{Value(std::string(text)), 0}, false);
}

bool JsonDoc::setJson(std::string_view path, std::string_view json, bool merge)
{
    auto parsed = parseValue(json);
    return parsed && setAt(impl().root, path, std::move(*parsed), merge);
}

bool JsonDoc::exists(std::string_view path) const
{
    return find(impl().root, path) != nullptr;
}

std::string JsonDoc::memberNames(std::string_view path) const
{
    const Value *v = find(impl().root, path);
    std::string names;
    if (!v || !v->is_object())
        return names;
    for (auto it = v->begin(); it != v->end(); ++it)
        names += (it == v->begin() ? "" : "\r\n") + it.key();
    // Names are joined by CRLF with placeholders turned back into backslashes, and the result is
    // empty for a non-object.
    return restoreBackslashes(std::move(names));
}

std::size_t JsonDoc::count(std::string_view path) const
{
    const Value *v = find(impl().root, path);
    // Zero both for an empty array and for anything that is not an array.
    return v && v->is_array() ? v->size() : 0;
}

bool JsonDoc::append(std::string_view path, std::string_view json)
{
    return editArray(impl().root, path, json, [](Value::array_t &a, Value &&v) {
        a.push_back(std::move(v));
        return true;
    });
}

bool JsonDoc::prepend(std::string_view path, std::string_view json)
{
    return editArray(impl().root, path, json, [](Value::array_t &a, Value &&v) {
        a.insert(a.begin(), std::move(v));
        return true;
    });
}

// Only replaces an existing element. An index at or past the end fails.
bool JsonDoc::setElement(std::string_view path, std::size_t index, std::string_view json)
{
    return editArray(impl().root, path, json, [index](Value::array_t &a, Value &&v) {
        if (index >= a.size())
            return false;
        a[index] = std::move(v);
        return true;
    });
}

// An index equal to the size is accepted and appends.
bool JsonDoc::insertElement(std::string_view path, std::size_t index, std::string_view json)
{
    return editArray(impl().root, path, json, [index](Value::array_t &a, Value &&v) {
        if (index > a.size())
            return false;
        a.insert(a.begin() + static_cast<std::ptrdiff_t>(index), std::move(v));
        return true;
    });
}

bool JsonDoc::removeElement(std::string_view path, std::size_t index)
{
    std::size_t level = 0;
    // The level is not needed here, because removing an element adds no depth.
    Value::array_t *array = arrayAt(impl().root, path, level);
    if (!array || index >= array->size())
        return false;
    array->erase(array->begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool JsonDoc::removeMember(std::string_view path)
{
    Value &root = impl().root;
    // keep=1 tests only the parent when resolving a "da" path. The bare path "da" gives no steps,
    // so the root itself cannot be removed.
    const auto steps = stepsFor(root, path, 1);
    if (!steps || steps->empty())
        return false;
    Value *parent = walk(root, *steps, steps->size() - 1);
    // Erases by the last step's name, so an index step on an array parent fails here.
    return parent && parent->is_object() && parent->erase(steps->back().name) > 0;
}

std::string JsonDoc::evaluate(std::string_view expression) const
{
    // Accepts only paths written from the root ("da..."), with no fallback to a member named "da"
    // as find has. A plain "da" yields the root itself.
    const auto steps =
        startsWithRoot(expression) ? parseSteps(expression.substr(2), false) : std::nullopt;
    const Value *v = steps ? walk(impl().root, *steps) : nullptr;
    return v ? plainText(*v) : std::string();
}

std::vector<std::string> JsonDoc::leaves(std::string_view path, bool recursive) const
{
    std::vector<std::string> out;
    const Value *v = find(impl().root, path);
    // A primitive at the path gives a single entry, and null or a missing value gives none.
    if (v && v->is_primitive() && !v->is_null())
        out.push_back(plainText(*v));
    else if (v && v->is_structured())
        collectLeaves(*v, recursive, out);
    return out;
}

} // namespace cloud
