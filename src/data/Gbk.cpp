#include "data/Gbk.h"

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

} // namespace

std::string utf8ToGbk(std::string_view utf8)
{
    return convertText("GBK", "UTF-8", utf8, utf8SequenceLength);
}

std::string gbkToUtf8(std::string_view gbk)
{
    return convertText("UTF-8", "GBK", gbk, gbkSequenceLength);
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
