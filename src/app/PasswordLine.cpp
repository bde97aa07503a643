/*
 * Converts a password to and from the fixed buffer that is sealed, and a sealed blob to and from
 * its text form. bufferOf goes through GBK to UTF-16LE and zero-pads; textOf and blobOf are
 * inverse upper-case hex codings ending in "0".
 */
#include "app/PasswordLine.h"

#include "data/TextCodec.h"
#include "platform/Gbk.h"

namespace cloud {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Only upper-case digits are accepted, matching what textOf writes; lower-case text is
    // refused.
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::string> PasswordLine::bufferOf(std::string_view password)
{
    std::string buffer = localToUtf16(utf8ToGbk(password.substr(0, password.find('\0'))));
    if (buffer.size() > kBufferBytes)
        return std::nullopt;
    buffer.resize(kBufferBytes, '\0');
    return buffer;
}

std::string PasswordLine::passwordOf(std::string_view buffer)
{
    return utf16ToText(std::string(buffer), kCodePageGbk);
}

std::string PasswordLine::textOf(std::string_view blob)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(blob.size() * 2 + 1);
    for (char c : blob) {
        const auto b = static_cast<unsigned char>(c);
        text += digits[b >> 4];
        text += digits[b & 0x0F];
    }
    return text + "0";
}

std::optional<std::string> PasswordLine::blobOf(std::string_view text)
{
    // A valid text has odd length: two digits per byte plus the final "0". For example, bytes 0x1F
    // 0xA0 give "1FA00" (5 characters), and any text of even length or not ending in "0" is
    // refused.
    if (text.empty() || text.back() != '0' || text.size() % 2 == 0)
        return std::nullopt;
    text.remove_suffix(1);
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

} // namespace cloud
