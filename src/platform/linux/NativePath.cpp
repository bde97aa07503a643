#include "platform/NativePath.h"

namespace cloud {

// Linux paths are bytes, and the program's UTF-8 text is taken as it is.
std::filesystem::path NativePath::fromUtf8(std::string_view utf8)
{
    return std::filesystem::path(std::string(utf8));
}

std::string NativePath::toUtf8(const std::filesystem::path &path)
{
    return path.string();
}

std::FILE *NativePath::open(const std::string &utf8, const char *mode)
{
    return std::fopen(utf8.c_str(), mode);
}

} // namespace cloud
