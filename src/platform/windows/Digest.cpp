/*
 * Computes an MD5 digest as 32 upper-case hex characters through the Windows CryptoAPI, and a
 * CRC-32 checksum through a lookup table built once on first use.
 */
#include "platform/Digest.h"

#include <windows.h>

#include <wincrypt.h>

#include <array>
#include <cstdio>

namespace cloud {

std::string Digest::md5HexUpper(std::string_view data)
{
    // Any CryptoAPI failure returns this text of 32 zeros; otherwise each digest byte becomes two
    // hex digits, with 0xAB giving "AB".
    std::string hex(32, '0');
    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
        return hex;
    HCRYPTHASH hash = 0;
    BYTE digest[16] = {};
    DWORD length = sizeof digest;
    const bool ok = CryptCreateHash(provider, CALG_MD5, 0, 0, &hash) &&
                    CryptHashData(hash, reinterpret_cast<const BYTE *>(data.data()),
                                  static_cast<DWORD>(data.size()), 0) &&
                    CryptGetHashParam(hash, HP_HASHVAL, digest, &length, 0) && length == 16;
    if (hash)
        CryptDestroyHash(hash);
    CryptReleaseContext(provider, 0);
    if (!ok)
        return hex;
    hex.clear();
    for (BYTE b : digest) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", b);
        hex += pair;
    }
    return hex;
}

std::uint32_t Digest::crc32(std::string_view data)
{
    // Each entry is a byte value shifted through eight steps of the reflected CRC-32 polynomial;
    // static initialisation builds the table once.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[i] = c;
        }
        return entries;
    }();
    // Starting at all ones and inverting at the end means that empty data gives 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : data)
        crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

} // namespace cloud
