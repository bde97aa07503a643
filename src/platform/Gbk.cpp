#include "platform/Gbk.h"

#include "platform/CharsetConverter.h"

#include <algorithm>

namespace cloud {

namespace {

// Length of the UTF-8 sequence that starts with `lead`, 1 for a stray byte.
std::size_t utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2)
        return 2;
    return 1;
}

// Length of the GBK character that starts with `lead`.
std::size_t gbkSequenceLength(unsigned char lead)
{
    return (lead >= 0x81 && lead <= 0xFE) ? 2 : 1;
}

// Converts `input`; an unconvertible or invalid sequence is replaced by "?" and
// skipped by the length `skip` gives for its first byte.
template <typename SkipFn>
std::string convertText(const char *to, const char *from, std::string_view input, SkipFn skip)
{
    std::string out;
    CharsetConverter converter(to, from);
    if (!converter.valid())
        return out;
    out.reserve(input.size() * 2 + 4);
    while (!converter.convert(input, out) && !input.empty()) {
        out.push_back('?');
        input.remove_prefix(
            std::min(input.size(), skip(static_cast<unsigned char>(input.front()))));
    }
    return out;
}

// The private use area U+E000..U+F8FF, three bytes EE 80 80..EF A3 BF in UTF-8.
bool isPrivateUse(std::string_view utf8)
{
    if (utf8.size() < 3)
        return false;
    const auto lead = static_cast<unsigned char>(utf8[0]);
    const auto next = static_cast<unsigned char>(utf8[1]);
    const auto last = static_cast<unsigned char>(utf8[2]);
    const bool continued = (next & 0xC0) == 0x80 && (last & 0xC0) == 0x80;
    return continued && (lead == 0xEE || (lead == 0xEF && next <= 0xA3));
}

// Replaces every private-use character of `utf8` by "?".
std::string withoutPrivateUse(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::size_t length =
            std::min(utf8.size(), utf8SequenceLength(static_cast<unsigned char>(utf8.front())));
        if (isPrivateUse(utf8.substr(0, length)))
            out.push_back('?');
        else
            out.append(utf8.substr(0, length));
        utf8.remove_prefix(length);
    }
    return out;
}

} // namespace

// The user-defined areas of GBK (AAA1..AFFE, F8A1..FEFE, A140..A7A0, and a few
// codes beside them) and the byte FF are private-use characters in code page 936
// and no characters at all to iconv. The program keeps to what both systems share:
// private-use characters have no GBK form, and those codes read as "?", so the wire
// and the files are the same whichever system wrote them.
std::string utf8ToGbk(std::string_view utf8)
{
    return convertText("GBK", "UTF-8", withoutPrivateUse(utf8), utf8SequenceLength);
}

std::string gbkToUtf8(std::string_view gbk)
{
    return withoutPrivateUse(convertText("UTF-8", "GBK", gbk, gbkSequenceLength));
}

std::string gbkTextToUtf8(std::string_view gbkBytes)
{
    const std::size_t nul = gbkBytes.find('\0');
    return gbkToUtf8(nul == std::string_view::npos ? gbkBytes : gbkBytes.substr(0, nul));
}

bool fitsGbk(std::string_view utf8)
{
    return gbkToUtf8(utf8ToGbk(utf8)) == utf8;
}

} // namespace cloud
