#include "platform/DataSealing.h"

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
std::string sealBytes(std::string plain)
{
    DATA_BLOB in = blobOf(plain);
    DATA_BLOB out{};
    if (!CryptProtectData(&in, kDescription, nullptr, nullptr, nullptr, 0, &out))
        return {};
    return takeBlob(out);
}

std::optional<std::string> openBytes(std::string sealed)
{
    DATA_BLOB in = blobOf(sealed);
    DATA_BLOB out{};
    LPWSTR description = nullptr;
    if (!CryptUnprotectData(&in, &description, nullptr, nullptr, nullptr, 0, &out))
        return std::nullopt;
    const bool ours = description && std::wstring_view(description) == kDescription;
    LocalFree(description);
    std::string plain = takeBlob(out);
    if (!ours)
        return std::nullopt;
    return plain;
}

} // namespace

DataSealing::DataSealing(std::string keyFile) : m_keyFile(std::move(keyFile))
{}

// Windows keeps the key itself, bound to the user's logon: no key file is used.
std::string DataSealing::defaultKeyFile()
{
    return {};
}

std::string DataSealing::seal(const std::string &plain) const
{
    return sealBytes(plain);
}

std::optional<std::string> DataSealing::open(const std::string &blob) const
{
    return openBytes(blob);
}

} // namespace cloud
