/*
 * Checks folders and paths before the program relies on them: whether a folder takes new files,
 * whether it is a shared system program folder, and whether a path belongs to this user or root
 * and is closed to group and others.
 */
#include "platform/DirectoryProbe.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace cloud {

bool isWritableDirectory(const std::string &dir)
{
    if (dir.empty())
        return false;
    std::string pattern = dir + "/.write-probe-XXXXXX";
    // Creating a real file with a unique name tests what access bits alone cannot, such as a
    // read-only mount; the probe file is removed at once.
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

PathTrust pathTrust(const std::string &path)
{
    struct stat info = {};
    // Only ENOENT makes a path Missing; any other lstat failure, or an empty path, counts as
    // Foreign.
    if (path.empty() || ::lstat(path.c_str(), &info) != 0)
        return !path.empty() && errno == ENOENT ? PathTrust::Missing : PathTrust::Foreign;
    if (info.st_uid != ::geteuid() && info.st_uid != 0)
        return PathTrust::Foreign;
    // A link's own bits mean nothing; who may change it is the folder's matter.
    if (!S_ISLNK(info.st_mode) && (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return PathTrust::Foreign;
    return PathTrust::Own;
}

} // namespace cloud
