/*
 * Writes a Value either as compact JSON or as script-engine plain text, and maps placeholder
 * characters back to backslashes in both forms. Numbers are written through scriptNumber in both
 * cases.
 */
#include "data/JsonWriter.h"

#include "data/ScriptNumber.h"
#include "data/TextUtil.h"

#include <cmath>
#include <string_view>

namespace cloud::json {

namespace {

// Strings may carry this character in place of a backslash; every output turns it back.
constexpr std::string_view kBackslashPlaceholder = "\xE2\x90\x80"; // U+2400

// The letter of JSON's two-character escape for `c`, or 0.
char shortEscape(char c)
{
    switch (c) {
    case '"':
        return '"';
    case '\\':
        return '\\';
    case '\b':
        return 'b';
    case '\f':
        return 'f';
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    case '\t':
        return 't';
    default:
        return 0;
    }
}

// The U+2400 placeholder is turned into the backslash it stands for before escaping, so the
// JSON text stays valid and says what textAt says.
void writeQuoted(std::string_view raw, std::string &out)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char ch : restoreBackslashes(std::string(raw))) {
        const auto c = static_cast<unsigned char>(ch);
        if (const char letter = shortEscape(ch))
            out += {'\\', letter};
        else if (c < 0x20)
            out += {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
        else
            out += ch;
    }
    out += '"';
}

template <class Write> void writeElements(const Value &array, std::string &out, Write write)
{
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (i > 0)
            out += ',';
        write(array[i], out);
    }
}

void writeJson(const Value &v, std::string &out)
{
    if (v.is_string()) {
        writeQuoted(v.get_ref<const std::string &>(), out);
    } else if (v.is_number()) {
        const double x = v.get<double>();
        // JSON has no NaN or Infinity, so they are written as null.
        out += std::isfinite(x) ? scriptNumber(x) : "null";
    } else if (v.is_boolean()) {
        out += v.get<bool>() ? "true" : "false";
    } else if (v.is_array()) {
        out += '[';
        writeElements(v, out, writeJson);
        out += ']';
    } else if (v.is_object()) {
        out += '{';
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it != v.begin())
                out += ',';
            // Keys get the same escaping and placeholder handling as string values.
            writeQuoted(it.key(), out);
            out += ':';
            writeJson(it.value(), out);
        }
        out += '}';
    } else {
        // Null and any other kind write "null".
        out += "null";
    }
}

// The script engine's string conversion; arrays flatten, null elements stay empty.
void writePlain(const Value &v, std::string &out)
{
    // Null writes nothing. Example: [1,[2,3],null] flattens to "1,2,3," and {"a":1} gives "[object
    // Object]".
    if (v.is_string())
        out += v.get_ref<const std::string &>();
    else if (v.is_number())
        out += scriptNumber(v.get<double>());
    else if (v.is_boolean())
        out += v.get<bool>() ? "true" : "false";
    else if (v.is_object())
        out += "[object Object]";
    else if (v.is_array())
        writeElements(v, out, writePlain);
}

} // namespace

std::string plainText(const Value &v)
{
    std::string out;
    writePlain(v, out);
    // The text is built first and placeholders are restored afterward, since writePlain copies
    // strings raw.
    return restoreBackslashes(std::move(out));
}

std::string jsonText(const Value &v)
{
    std::string out;
    writeJson(v, out);
    return out;
}

std::string restoreBackslashes(std::string text)
{
    // A text without placeholders is returned as it is, skipping replaceAll.
    if (text.find(kBackslashPlaceholder) == std::string::npos)
        return text;
    return replaceAll(text, kBackslashPlaceholder, "\\");
}

} // namespace cloud::json
