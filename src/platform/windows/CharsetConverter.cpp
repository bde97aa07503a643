/*
 * Converts text between two named charsets through UTF-16, using the Windows code pages the names
 * map to. The constructor resolves both names once into State, and valid() reports whether both
 * resolved. convert() first tries the whole input at once. When that fails, it walks the input one
 * character at a time, so on failure `input` is left at the first character that could not be
 * converted while `out` keeps everything before it. finish() appends nothing.
 */
#include "platform/CharsetConverter.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace cloud {

namespace {

constexpr unsigned kInvalid = 0;

std::string upper(const char *name)
{
    // A null name becomes an empty string, which matches no table key, so it resolves to kInvalid.
    std::string text(name ? name : "");
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The code page of a charset name, 0 when there is none.
unsigned codePageOf(const char *name)
{
    static const std::map<std::string, unsigned> pages = {
        {"UTF-8", CP_UTF8},     {"UTF8", CP_UTF8},       {"GBK", 936},
        {"GB2312", 936},        {"CP936", 936},          {"MS936", 936},
        {"WINDOWS-936", 936},   {"EUC-CN", 936},         {"X-GBK", 936},
        {"GB18030", 54936},     {"BIG5", 950},           {"BIG-5", 950},
        {"CP950", 950},         {"SHIFT_JIS", 932},      {"SJIS", 932},
        {"CP932", 932},         {"WINDOWS-31J", 932},    {"EUC-KR", 949},
        {"CP949", 949},         {"KS_C_5601-1987", 949}, {"EUC-JP", 20932},
        {"KOI8-R", 20866},      {"KOI8-U", 21866},       {"US-ASCII", 20127},
        {"ASCII", 20127},       {"LATIN1", 28591},       {"ISO-8859-1", 28591},
        {"ISO8859-1", 28591},   {"ISO_8859-1", 28591},   {"ISO-8859-2", 28592},
        {"ISO-8859-5", 28595},  {"ISO-8859-7", 28597},   {"ISO-8859-9", 28599},
        {"ISO-8859-15", 28605}, {"WINDOWS-1250", 1250},  {"WINDOWS-1251", 1251},
        {"WINDOWS-1252", 1252}, {"WINDOWS-1253", 1253},  {"WINDOWS-1254", 1254},
        {"WINDOWS-1255", 1255}, {"WINDOWS-1256", 1256},  {"WINDOWS-1257", 1257},
        {"WINDOWS-1258", 1258}, {"CP1250", 1250},        {"CP1251", 1251},
        {"CP1252", 1252},       {"CP1253", 1253},        {"CP1254", 1254},
    };
    // The lookup ignores case because every key is upper case; IsValidCodePage also rejects a page
    // the system lacks, so a listed name can still give kInvalid.
    const auto found = pages.find(upper(name));
    if (found == pages.end() || !IsValidCodePage(found->second))
        return kInvalid;
    return found->second;
}

// Byte count of a UTF-8 sequence from its lead byte: 0xE4 gives 3 and 0xC3 gives 2, while
// continuation bytes, 0xC0, 0xC1 and 0xF5 upward give 1, so decoding that lone byte then fails.
std::size_t utf8Length(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    return lead >= 0xC2 ? 2 : 1;
}

// The length of the character that starts `input` in code page `page`.
std::size_t sequenceLength(unsigned page, std::string_view input)
{
    // Callers must pass non-empty input, since front() on an empty view is undefined.
    const auto lead = static_cast<unsigned char>(input.front());
    if (page == CP_UTF8)
        return utf8Length(lead);
    // For the page the table gives GB18030, a lead byte followed by an ASCII digit starts a
    // four-byte sequence; other lead bytes are sized by IsDBCSLeadByteEx.
    if (page == 54936 && lead >= 0x81 && lead <= 0xFE && input.size() > 1 && input[1] >= '0' &&
        input[1] <= '9')
        return 4;
    return IsDBCSLeadByteEx(page, lead) ? 2 : 1;
}

// Decodes all of `bytes`; false when any of it is not valid in the code page.
bool decode(unsigned page, std::string_view bytes, std::wstring &wide)
{
    const int size = static_cast<int>(bytes.size());
    const int length =
        MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    // Empty input gives a length of 0 and so counts as failure.
    if (length <= 0)
        return false;
    wide.assign(static_cast<std::size_t>(length), L'\0');
    return MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(),
                               length) == length;
}

// Encodes all of `wide`; false when a character has no form in the code page.
bool encode(unsigned page, std::wstring_view wide, std::string &bytes)
{
    // Best-fit mapping is off, so an unmappable character takes the default character and
    // usedDefault catches it; the API takes no used-default flag for UTF-8 or 54936, so those pass
    // nullptr.
    const bool exact = page != CP_UTF8 && page != 54936;
    const DWORD flags = exact ? WC_NO_BEST_FIT_CHARS : 0;
    BOOL usedDefault = FALSE;
    BOOL *defaultFlag = exact ? &usedDefault : nullptr;
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(page, flags, wide.data(), size, nullptr, 0, nullptr, defaultFlag);
    if (length <= 0 || usedDefault)
        return false;
    bytes.assign(static_cast<std::size_t>(length), '\0');
    return WideCharToMultiByte(page, flags, wide.data(), size, bytes.data(), length, nullptr,
                               defaultFlag) == length &&
           !usedDefault;
}

} // namespace

struct CharsetConverter::State
{
    unsigned to;
    unsigned from;
};

CharsetConverter::CharsetConverter(const char *to, const char *from)
    : m_state(std::make_unique<State>(State{codePageOf(to), codePageOf(from)}))
{}

CharsetConverter::~CharsetConverter() = default;

bool CharsetConverter::valid() const
{
    return m_state->to != kInvalid && m_state->from != kInvalid;
}

bool CharsetConverter::convert(std::string_view &input, std::string &out)
{
    if (!valid())
        return false;
    std::wstring wide;
    std::string bytes;
    // Most text converts as a whole; otherwise character by character up to the fault.
    if (decode(m_state->from, input, wide) && encode(m_state->to, wide, bytes)) {
        out += bytes;
        input.remove_prefix(input.size());
        return true;
    }
    // Empty input also lands here, because decode fails on it, and returns true with nothing
    // added.
    while (!input.empty()) {
        const std::size_t length = sequenceLength(m_state->from, input);
        // A sequence cut off at the end of the input, or a single character that fails either
        // step, stops here with `input` pointing at it.
        if (length > input.size() || !decode(m_state->from, input.substr(0, length), wide) ||
            !encode(m_state->to, wide, bytes))
            return false;
        out += bytes;
        input.remove_prefix(length);
    }
    return true;
}

void CharsetConverter::finish(std::string & /*out*/)
{
    // The code pages in use have no shift states.
}

} // namespace cloud
