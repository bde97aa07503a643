/*
 * Derives keys, fills random bytes and compares byte strings using OpenSSL: PBKDF2 with
 * HMAC-SHA256, RAND_bytes, and CRYPTO_memcmp.
 */
#include "ServiceCrypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace refservice {

bool ServiceCrypto::deriveKey(std::string_view password, std::string_view salt, int iterations,
                              unsigned char *key, std::size_t size)
{
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                             reinterpret_cast<const unsigned char *>(salt.data()),
                             static_cast<int>(salt.size()), iterations, EVP_sha256(),
                             static_cast<int>(size), key) == 1;
}

bool ServiceCrypto::randomBytes(unsigned char *bytes, std::size_t count)
{
    return RAND_bytes(bytes, static_cast<int>(count)) == 1;
}

bool ServiceCrypto::sameBytes(std::string_view a, std::string_view b)
{
    // Different lengths return false at once; only equal-length contents are compared in constant
    // time.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace refservice
