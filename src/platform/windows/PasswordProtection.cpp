#include "platform/PasswordProtection.h"

#include "platform/PasswordLine.h"

#include <windows.h>

#include <dpapi.h>

namespace cloud {

namespace {

// The description the blob carries, as a wide string.
constexpr const wchar_t *kDescription = L"psw";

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
std::string PasswordProtection::defaultKeyFile()
{
    return {};
}

std::string PasswordProtection::protect(std::string_view password) const
{
    const std::optional<std::string> buffer = PasswordLine::bufferOf(password);
    return PasswordLine::textOf(buffer ? seal(*buffer) : std::string());
}

std::optional<std::string> PasswordProtection::unprotect(std::string_view text) const
{
    const std::optional<std::string> blob = PasswordLine::blobOf(text);
    const std::optional<std::string> plain = blob ? open(*blob) : std::nullopt;
    if (!plain)
        return std::nullopt;
    return PasswordLine::passwordOf(*plain);
}

} // namespace cloud
