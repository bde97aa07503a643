#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cloud {

// The parts of the connection file's password line that do not depend on how the
// system seals it: the buffer that is sealed and the text form of the sealed blob.
// Both back ends of PasswordProtection use them, so the line reads the same everywhere.
class PasswordLine
{
public:
    // Size of the sealed buffer, in bytes.
    static constexpr std::size_t kBufferBytes = 512;

    // The password's UTF-16LE form with its terminating zero, at the start of a
    // zero-filled buffer of kBufferBytes; nothing when it does not fit.
    static std::optional<std::string> bufferOf(std::string_view password);
    // The password (program text) back from such a buffer.
    static std::string passwordOf(std::string_view buffer);

    // Every blob byte as two upper-case hexadecimal digits, followed by one "0"; just "0"
    // for an empty blob.
    static std::string textOf(std::string_view blob);
    // The blob back from such a text; nothing when the text is not one.
    static std::optional<std::string> blobOf(std::string_view text);
};

} // namespace cloud
