/*
 * Holds an ordered list of name/value fields, each with a flag for how it is encoded, and writes
 * it out as a form body, a block of header lines or a JSON object. Three parallel vectors hold the
 * names, the values and the flags, and every mutating method changes all three at the same index,
 * so field i is the same entry in each. Lookups match exact names and act on the first match only.
 * Only the form and header writers percent-encode text, and they convert UTF-8 to GBK first for
 * fields whose flag is false.
 */
#include "net/FieldList.h"

#include "data/TextUtil.h"
#include "platform/Gbk.h"

namespace cloud {

namespace {

// Letters, digits and the six marks below stay literal in a form; any other byte is escaped by the
// caller.
bool isUnreserved(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '-':
    case '.':
    case '_':
    case '*':
    case '\'':
    case '(':
    case ')':
        return true;
    default:
        return false;
    }
}

// Form encoding of raw bytes: unreserved characters kept, a space as "+", zero bytes
// dropped, everything else as "%XX".
std::string percentEncodeBytes(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0)
            continue;
        if (isUnreserved(c)) {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            // The high and low nibbles index the digit table, so byte 0xC4 gives 12 and 4, written
            // as "%C4".
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

// Quote, backslash and control characters would break the object text.
std::string jsonQuoted(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (c < 0x20) {
            out += "\\u00";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        } else {
            out.push_back(ch);
        }
    }
    out.push_back('"');
    return out;
}

} // namespace

// Appends to all three vectors together, which keeps their lengths equal for the index-based
// methods below.
void FieldList::add(std::string name, std::string value, bool convert)
{
    m_names.push_back(std::move(name));
    m_values.push_back(std::move(value));
    m_utf8.push_back(convert);
}

// Splits only on '&' and stores each name and value as written, with no percent-decoding. Each
// piece goes through add, so "a=1&&b=2" also adds a field for the empty piece in the middle.
void FieldList::parseForm(std::string_view form, bool convert)
{
    if (form.empty())
        return;
    std::size_t start = 0;
    while (true) {
        const std::size_t amp = form.find('&', start);
        const std::string_view piece = form.substr(
            start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
        add(textBefore(piece, "="), textAfter(piece, "="), convert);
        if (amp == std::string_view::npos)
            break;
        start = amp + 1;
    }
}

// Returns the size of the list as the not-found value, so callers test it with "i < size". With
// duplicate names, only the first one is found.
std::size_t FieldList::indexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i] == name)
            return i;
    }
    return m_names.size();
}

std::string FieldList::get(std::string_view name) const
{
    const std::size_t i = indexOf(name);
    return i < m_values.size() ? m_values[i] : std::string();
}

// Replaces the first field with this name in place, keeping its position and flag. A new name is
// appended at the end.
void FieldList::set(std::string_view name, std::string value)
{
    const std::size_t i = indexOf(name);
    if (i < m_values.size())
        m_values[i] = std::move(value);
    else
        add(std::string(name), std::move(value));
}

void FieldList::remove(std::string_view name)
{
    const std::size_t i = indexOf(name);
    if (i >= m_names.size())
        return;
    const auto offset = static_cast<std::ptrdiff_t>(i);
    m_names.erase(m_names.begin() + offset);
    m_values.erase(m_values.begin() + offset);
    m_utf8.erase(m_utf8.begin() + offset);
}

void FieldList::clear()
{
    m_names.clear();
    m_values.clear();
    m_utf8.clear();
}

// A true flag sends the text's bytes as they are; a false flag converts UTF-8 to GBK before
// percent-encoding.
std::string FieldList::encoded(std::size_t index, const std::string &text) const
{
    return percentEncodeBytes(m_utf8[index] ? text : utf8ToGbk(text));
}

std::string FieldList::toForm(bool encode) const
{
    std::string out;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (i > 0)
            out.push_back('&');
        // The name and the value of field i are both encoded by that field's flag.
        out += encode ? encoded(i, m_names[i]) : m_names[i];
        out.push_back('=');
        out += encode ? encoded(i, m_values[i]) : m_values[i];
    }
    return out;
}

// Names are never encoded, only values are. Lines are joined by CRLF, with no CRLF after the last
// one.
std::string FieldList::toHeaderBlock(bool encode) const
{
    std::string out;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (i > 0)
            out += "\r\n";
        out += m_names[i];
        out += ": ";
        out += encode ? encoded(i, m_values[i]) : m_values[i];
    }
    return out;
}

// The flags play no part here; names and values are only JSON-escaped, for example a"b becomes
// "a\"b".
std::string FieldList::toJson() const
{
    std::string out = "{";
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        out += jsonQuoted(m_names[i]);
        out.push_back(':');
        out += jsonQuoted(m_values[i]);
    }
    out.push_back('}');
    return out;
}

} // namespace cloud
