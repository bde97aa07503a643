#include "platform/PasswordProtection.h"

#include "data/Gbk.h"
#include "data/TextCodec.h"

#include <windows.h>

#include <dpapi.h>

namespace cloud {

namespace {

// The description the blob carries, as a wide string.
constexpr const wchar_t *kDescription = L"psw";

std::string toHex(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text += digits[b >> 4];
        text += digits[b & 0x0F];
    }
    return text;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> fromHex(std::string_view text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// The password's UTF-16LE form with its terminating zero, at the start of the
// zero-filled 512-byte buffer.
std::optional<std::string> passwordBuffer(std::string_view password)
{
    std::string buffer = localToUtf16(utf8ToGbk(password.substr(0, password.find('\0'))));
    if (buffer.size() > PasswordProtection::kBufferBytes)
        return std::nullopt;
    buffer.resize(PasswordProtection::kBufferBytes, '\0');
    return buffer;
}

DATA_BLOB blobOf(std::string &bytes)
{
    return {static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE *>(bytes.data())};
}

std::string takeBlob(DATA_BLOB &blob)
{
    std::string bytes(reinterpret_cast<const char *>(blob.pbData), blob.cbData);
    LocalFree(blob.pbData);
    return bytes;
}

// Bound to the current Windows user: no entropy, no prompt, flags 0.
std::string seal(std::string plain)
{
    DATA_BLOB in = blobOf(plain);
    DATA_BLOB out{};
    if (!CryptProtectData(&in, kDescription, nullptr, nullptr, nullptr, 0, &out))
        return {};
    return takeBlob(out);
}

std::optional<std::string> open(std::string sealed)
{
    DATA_BLOB in = blobOf(sealed);
    DATA_BLOB out{};
    LPWSTR description = nullptr;
    if (!CryptUnprotectData(&in, &description, nullptr, nullptr, nullptr, 0, &out))
        return std::nullopt;
    const bool ours = description && std::wstring_view(description) == kDescription;
    LocalFree(description);
    std::string plain = takeBlob(out);
    if (!ours || plain.size() != PasswordProtection::kBufferBytes)
        return std::nullopt;
    return plain;
}

} // namespace

// Windows keeps the key itself, bound to the user's logon: no key file is used.
PasswordProtection::PasswordProtection(std::string keyFile) : m_keyFile(std::move(keyFile))
{}

std::string PasswordProtection::defaultKeyFile()
{
    return {};
}

bool PasswordProtection::fits(std::string_view password)
{
    return passwordBuffer(password).has_value();
}

std::string PasswordProtection::protect(std::string_view password) const
{
    const std::optional<std::string> buffer = passwordBuffer(password);
    return toHex(buffer ? seal(*buffer) : std::string()) + "0";
}

std::optional<std::string> PasswordProtection::unprotect(std::string_view text) const
{
    if (text.empty() || text.back() != '0')
        return std::nullopt;
    const std::optional<std::string> blob = fromHex(text.substr(0, text.size() - 1));
    const std::optional<std::string> plain = blob ? open(*blob) : std::nullopt;
    if (!plain)
        return std::nullopt;
    return utf16ToText(*plain, kCodePageGbk);
}

std::string protectRdpPassword(std::string_view password)
{
    return PasswordProtection(PasswordProtection::defaultKeyFile()).protect(password);
}

std::optional<std::string> unprotectRdpPassword(std::string_view text)
{
    return PasswordProtection(PasswordProtection::defaultKeyFile()).unprotect(text);
}

} // namespace cloud
