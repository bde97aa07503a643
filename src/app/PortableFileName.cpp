/*
 * Turns outside text into a file-name stem by a fixed series of steps. A round trip through UTF-16
 * replaces invalid UTF-8, then forbidden characters are mended, a device name is marked, the stem
 * is cut to kMaxStemBytes, and trailing dots and blanks are mended. The order matters: the cut
 * comes after marking, so an added '_' counts toward the limit, and mending the end comes last, so
 * a cut that leaves a trailing dot or blank is still mended.
 */
#include "app/PortableFileName.h"

#include "data/TextUtil.h"
#include "data/Utf16.h"

#include <array>

namespace cloud {

namespace {

bool isForbidden(unsigned char c)
{
    // Bytes 0x80 and above pass, so multi-byte UTF-8 characters are kept whole.
    return c < 0x20 || c == 0x7F ||
           std::string_view("<>:\"|?*").find(static_cast<char>(c)) != std::string_view::npos;
}

// The C1 control characters U+0080 to U+009F: 0xC2 followed by 0x80 to 0x9F.
bool isC1Control(std::string_view s, std::size_t pos)
{
    return static_cast<unsigned char>(s[pos]) == 0xC2 && pos + 1 < s.size() &&
           static_cast<unsigned char>(s[pos + 1]) >= 0x80 &&
           static_cast<unsigned char>(s[pos + 1]) <= 0x9F;
}

std::string withCharactersMended(std::string_view valid)
{
    std::string out;
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const auto c = static_cast<unsigned char>(valid[i]);
        // Separators are dropped, not replaced: "a/b" gives "ab".
        if (c == '/' || c == '\\')
            continue;
        if (isC1Control(valid, i)) {
            out += '_';
            // Skips the second byte of the C1 sequence, so one '_' stands for the whole two-byte
            // character.
            ++i;
        } else {
            out += isForbidden(c) ? '_' : valid[i];
        }
    }
    return out;
}

bool isDeviceName(std::string_view base)
{
    // "¹", "²" and "³" count as digits of COM and LPT names as well.
    static constexpr std::array<std::string_view, 6> plain = {"con", "prn",    "aux",
                                                              "nul", "conin$", "conout$"};
    static constexpr std::array<std::string_view, 12> digits = {
        "1", "2", "3", "4", "5", "6", "7", "8", "9", "\u00B9", "\u00B2", "\u00B3"};
    const std::string lower = toLowerAscii(base);
    for (std::string_view name : plain) {
        if (lower == name)
            return true;
    }
    for (std::string_view prefix : {std::string_view("com"), std::string_view("lpt")}) {
        for (std::string_view digit : digits) {
            // The exact length check lets "com1" match but not "com10"; with the two-byte "¹",
            // "com¹" is 5 bytes.
            if (lower.size() == prefix.size() + digit.size() && lower.starts_with(prefix) &&
                lower.ends_with(digit))
                return true;
        }
    }
    return false;
}

// Windows looks at the part before the first dot, without its trailing blanks.
void markDeviceName(std::string &stem)
{
    std::size_t end = stem.find('.');
    if (end == std::string::npos)
        end = stem.size();
    // Blanks before the dot are skipped: "con .txt" is tested as "con" and becomes "con_ .txt".
    while (end > 0 && stem[end - 1] == ' ')
        --end;
    if (isDeviceName(std::string_view(stem).substr(0, end)))
        stem.insert(end, 1, '_');
}

void cutToLimit(std::string &stem)
{
    if (stem.size() <= kMaxStemBytes)
        return;
    std::size_t end = kMaxStemBytes;
    // Steps back over continuation bytes (10xxxxxx) so the cut falls at the start of a character;
    // stem[end] is in range because the stem is longer than the limit here.
    while (end > 0 && (static_cast<unsigned char>(stem[end]) & 0xC0) == 0x80)
        --end;
    stem.resize(end);
}

void mendEnd(std::string &stem)
{
    // Walks from the end while the bytes are dots or blanks: "a. ." becomes "a___".
    for (auto it = stem.rbegin(); it != stem.rend() && (*it == '.' || *it == ' '); ++it)
        *it = '_';
}

} // namespace

std::string portableFileStem(std::string_view text)
{
    std::string stem = withCharactersMended(utf16ToUtf8(utf8ToUtf16(text)));
    markDeviceName(stem);
    cutToLimit(stem);
    mendEnd(stem);
    return stem;
}

} // namespace cloud
