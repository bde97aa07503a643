/*
 * Reads the file once in binary mode into a fixed buffer, so bytes past 512 are dropped, while
 * blanks inside the text are kept.
 */
#include "platform/linux/SysfsText.h"

#include <array>
#include <fstream>
#include <string_view>

namespace cloud {

std::string readSysfsText(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::array<char, 512> buffer{};
    in.read(buffer.data(), buffer.size());
    // gcount is the number of bytes actually read, so a short file gives a short view rather than
    // trailing zeros.
    std::string_view text(buffer.data(), static_cast<std::size_t>(in.gcount()));
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace cloud
