/*
 * Salted password hashing over ServiceCrypto's key derivation. make() draws a fresh random salt
 * and stores the 32-byte key, derived with 4096 iterations, as 64 hex digits. matches() derives
 * again from the stored salt and compares the result with the stored hash.
 */
#include "PasswordHash.h"

#include "RandomText.h"
#include "ServiceCrypto.h"

namespace refservice {

namespace {

constexpr int iterations = 4096;

std::string toHex(const unsigned char *bytes, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        // High nibble first, so byte 0xA7 becomes "a7".
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0x0F]);
    }
    return out;
}

} // namespace

std::string PasswordHash::derive(std::string_view password, std::string_view salt)
{
    unsigned char key[32];
    // A failed derivation gives empty text, which matches() treats as no match.
    if (!ServiceCrypto::deriveKey(password, salt, iterations, key, sizeof key))
        return {};
    return toHex(key, sizeof key);
}

PasswordHash::Digest PasswordHash::make(std::string_view password)
{
    Digest digest;
    digest.salt = RandomText::hex(32);
    digest.hash = derive(password, digest.salt);
    return digest;
}

bool PasswordHash::matches(std::string_view password, std::string_view salt, std::string_view hash)
{
    const std::string derived = derive(password, salt);
    // An empty derivation never matches, even against an empty stored hash.
    return !derived.empty() && ServiceCrypto::sameBytes(derived, hash);
}

} // namespace refservice
