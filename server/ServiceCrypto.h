#pragma once

#include <cstddef>
#include <string_view>

namespace refservice {

// The key derivation and random bytes of the service, from the system's own libraries
// (OpenSSL on Linux, CNG on Windows): both derive the same keys, so a database moves
// between them with its password hashes intact.
class ServiceCrypto
{
public:
    // PBKDF2 with HMAC-SHA-256 into `size` bytes at `key`; false when it could not be made.
    static bool deriveKey(std::string_view password, std::string_view salt, int iterations,
                          unsigned char *key, std::size_t size);
    // `count` bytes from the system's secure generator; false when it failed.
    static bool randomBytes(unsigned char *bytes, std::size_t count);
    // Equal contents, compared in a time that does not depend on where they differ.
    static bool sameBytes(std::string_view a, std::string_view b);
};

} // namespace refservice
