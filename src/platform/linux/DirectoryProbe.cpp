#include "platform/DirectoryProbe.h"

#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <unistd.h>

namespace cloud {

bool isWritableDirectory(const std::string &dir)
{
    if (dir.empty())
        return false;
    std::string pattern = dir + "/.write-probe-XXXXXX";
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    close(fd);
    unlink(pattern.c_str());
    return true;
}

bool isSystemProgramDirectory(const std::string &dir)
{
    static constexpr std::array<std::string_view, 8> shared = {
        "/bin",           "/sbin",      "/usr/bin",     "/usr/sbin",
        "/usr/local/bin", "/usr/games", "/usr/libexec", "/usr/local/sbin"};
    std::error_code error;
    // /bin is a link to /usr/bin on merged systems; compare where the path leads.
    const std::filesystem::path real = std::filesystem::weakly_canonical(dir, error);
    for (const std::string_view candidate : shared) {
        if (dir == candidate || (!error && real == candidate))
            return true;
    }
    return false;
}

} // namespace cloud
