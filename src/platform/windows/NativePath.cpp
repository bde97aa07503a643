#include "platform/NativePath.h"

#include "platform/windows/WideText.h"

namespace cloud {

// Windows paths are UTF-16; a narrow std::string would be taken byte by byte.
std::filesystem::path NativePath::fromUtf8(std::string_view utf8)
{
    return std::filesystem::path(WideText::fromUtf8(utf8));
}

std::string NativePath::toUtf8(const std::filesystem::path &path)
{
    return WideText::toUtf8(path.native());
}

std::FILE *NativePath::open(const std::string &utf8, const char *mode)
{
    return _wfopen(WideText::fromUtf8(utf8).c_str(), WideText::fromUtf8(mode).c_str());
}

} // namespace cloud
