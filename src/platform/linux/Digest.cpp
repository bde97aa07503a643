/*
 * Gives an uppercase hex MD5 through OpenSSL's one-shot EVP_Digest and a standard CRC-32 through
 * zlib, both over the raw bytes of the view.
 */
#include "platform/Digest.h"

#include <cstdio>
#include <openssl/evp.h>
#include <zlib.h>

namespace cloud {

std::string Digest::md5HexUpper(std::string_view data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed digest still yields 32 characters, all '0', the length of an MD5 in hex.
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr) != 1)
        return std::string(32, '0');
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", digest[i]);
        hex += pair;
    }
    return hex;
}

std::uint32_t Digest::crc32(std::string_view data)
{
    const auto *bytes = reinterpret_cast<const Bytef *>(data.data());
    return static_cast<std::uint32_t>(
        ::crc32(::crc32(0L, Z_NULL, 0), bytes, static_cast<uInt>(data.size())));
}

} // namespace cloud
