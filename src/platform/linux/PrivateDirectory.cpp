#include "platform/PrivateDirectory.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace cloud {

namespace fs = std::filesystem;

bool makePrivateDirectory(const std::string &dir)
{
    if (dir.empty())
        return false;
    const fs::path target(dir);
    // Parents first, each made owner-only only when this call creates it: existing
    // ones (the user's ~/.config) keep their modes.
    fs::path partial;
    for (const fs::path &part : target) {
        partial /= part;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat info
    {
    };
    if (stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    // An existing folder of ours may have been made with the default mode.
    if (info.st_uid == geteuid() && (info.st_mode & 077) != 0)
        chmod(dir.c_str(), 0700);
    return true;
}

} // namespace cloud
