// The connection file's password line as the Windows remote desktop client reads it:
// a CryptProtectData blob of the 512-byte buffer with the description "psw".
#include "app/PasswordProtection.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <dpapi.h>

#include <optional>
#include <string>

using namespace cloud;

namespace {

// Turns each pair of hex digits into one byte. The i + 1 bound means a trailing odd digit is
// skipped.
std::optional<std::string> bytesOfHex(std::string_view hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

struct Opened
{
    std::wstring description;
    std::string plain;
};

// Opens a blob the way the remote desktop client does, without this program's code.
std::optional<Opened> openBlob(std::string blob)
{
    // DPAPI takes a non-const buffer, which is why the blob is taken by value.
    DATA_BLOB in{static_cast<DWORD>(blob.size()), reinterpret_cast<BYTE *>(blob.data())};
    DATA_BLOB out{};
    LPWSTR description = nullptr;
    // Uses no entropy and no flags, as the client does, so only a blob sealed that way for this
    // user opens. Any changed blob fails the system's integrity check.
    if (!CryptUnprotectData(&in, &description, nullptr, nullptr, nullptr, 0, &out))
        return std::nullopt;
    // Both the description and the plaintext buffer are allocated by the system, and each goes
    // back through LocalFree.
    Opened opened{description ? description : L"",
                  std::string(reinterpret_cast<const char *>(out.pbData), out.cbData)};
    LocalFree(description);
    LocalFree(out.pbData);
    return opened;
}

} // namespace

TEST(PasswordProtectionWindows, LineTextIsTheSystemBlobInUpperCaseHexAndAZero)
{
    struct Case
    {
        const char *password;
        std::string utf16; // UTF-16LE with the terminating zero
    };
    // Each expected buffer is UTF-16LE with a two-byte terminator. For example, nine characters
    // give 18 bytes plus 2, which is 20.
    const Case cases[] = {
        {"Pa55word!", std::string("P\0a\0"
                                  "5\0"
                                  "5\0w\0o\0r\0d\0!\0\0\0",
                                  20)},
        {"云主机", std::string("\x91\x4e\x3b\x4e\x3a\x67\0\0", 8)},
        {"", std::string("\0\0", 2)},
    };
    const PasswordProtection protection(PasswordProtection::defaultKeyFile());
    for (const Case &c : cases) {
        // The hex text of the blob has even length, and the single '0' appended after it makes the
        // whole length odd.
        const std::string text = protection.protect(c.password);
        ASSERT_GT(text.size(), 1u) << c.password;
        EXPECT_EQ(text.size() % 2, 1u) << c.password;
        EXPECT_EQ(text.back(), '0');
        EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos) << text;

        const std::optional<Opened> opened =
            openBlob(*bytesOfHex(std::string_view(text).substr(0, text.size() - 1)));
        ASSERT_TRUE(opened) << c.password;
        EXPECT_EQ(opened->description, L"psw");
        // The sealed plaintext is the whole kBufferBytes buffer: the UTF-16 text and its
        // terminator, followed only by zero bytes.
        ASSERT_EQ(opened->plain.size(), PasswordProtection::kBufferBytes);
        EXPECT_EQ(opened->plain.substr(0, c.utf16.size()), c.utf16) << c.password;
        EXPECT_EQ(opened->plain.find_first_not_of('\0', c.utf16.size()), std::string::npos);

        // Unprotecting the line text must give back the original UTF-8 password.
        EXPECT_EQ(protection.unprotect(text), std::string(c.password));
    }
}

TEST(PasswordProtectionWindows, TooLongOrChangedBlobs)
{
    const PasswordProtection protection(PasswordProtection::defaultKeyFile());
    // 256 characters and the terminating zero do not fit 512 bytes.
    EXPECT_EQ(protection.protect(std::string(256, 'x')), "0");
    EXPECT_NE(protection.protect(std::string(255, 'x')), "0");

    std::string text = protection.protect("secret");
    // Changing one hex digit in the middle alters one blob byte, so the blob no longer opens and
    // unprotect gives nullopt.
    text[text.size() / 2] = text[text.size() / 2] == 'A' ? 'B' : 'A';
    EXPECT_EQ(protection.unprotect(text), std::nullopt);
    // The bare "0" that protect returns on failure, and an odd fragment of hex, also fail to open.
    EXPECT_EQ(protection.unprotect("0"), std::nullopt);
    EXPECT_EQ(protection.unprotect("ABC"), std::nullopt);
}
