#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cloud {

// The checksums the device key is made with, from the system's libraries.
class Digest
{
public:
    // MD5 of `data` as 32 upper-case hexadecimal digits; 32 zeros when it cannot be had.
    static std::string md5HexUpper(std::string_view data);
    // The CRC-32 of zip and PNG (reflected polynomial 0xEDB88320).
    static std::uint32_t crc32(std::string_view data);
};

} // namespace cloud
