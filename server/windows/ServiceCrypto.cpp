/*
 * Derives keys, fills random bytes and compares byte strings using Windows CNG, with the same
 * results as the OpenSSL build: PBKDF2 over HMAC-SHA256 and the system-preferred generator.
 */
#include "ServiceCrypto.h"

#include <windows.h>

#include <bcrypt.h>

namespace refservice {

namespace {

bool succeeded(NTSTATUS status)
{
    // An NTSTATUS counts as success when it is not negative, informational codes included.
    return status >= 0;
}

} // namespace

bool ServiceCrypto::deriveKey(std::string_view password, std::string_view salt, int iterations,
                              unsigned char *key, std::size_t size)
{
    BCRYPT_ALG_HANDLE hmac = nullptr;
    if (!succeeded(BCryptOpenAlgorithmProvider(&hmac, BCRYPT_SHA256_ALGORITHM, nullptr,
                                               BCRYPT_ALG_HANDLE_HMAC_FLAG)))
        return false;
    // CNG takes the password and salt as writable buffers but does not change them.
    auto *passwordBytes = reinterpret_cast<PUCHAR>(const_cast<char *>(password.data()));
    auto *saltBytes = reinterpret_cast<PUCHAR>(const_cast<char *>(salt.data()));
    const bool ok = succeeded(
        BCryptDeriveKeyPBKDF2(hmac, passwordBytes, static_cast<ULONG>(password.size()), saltBytes,
                              static_cast<ULONG>(salt.size()), static_cast<ULONGLONG>(iterations),
                              key, static_cast<ULONG>(size), 0));
    // The provider is closed whether or not the derivation succeeded.
    BCryptCloseAlgorithmProvider(hmac, 0);
    return ok;
}

bool ServiceCrypto::randomBytes(unsigned char *bytes, std::size_t count)
{
    // With BCRYPT_USE_SYSTEM_PREFERRED_RNG no algorithm handle is opened, hence nullptr.
    return succeeded(BCryptGenRandom(nullptr, bytes, static_cast<ULONG>(count),
                                     BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

bool ServiceCrypto::sameBytes(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // Every byte pair is XORed into one accumulator with no early exit, so the time taken does not
    // depend on where the strings differ; volatile keeps the loop from being cut short.
    volatile unsigned char differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differ = differ | static_cast<unsigned char>(a[i] ^ b[i]);
    return differ == 0;
}

} // namespace refservice
