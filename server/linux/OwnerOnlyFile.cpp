#include "OwnerOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace refservice {

// A missing file is made empty (an empty file is a valid database) with mode 0600 before SQLite
// opens it, and SQLite gives its -wal, -shm and -journal files the mode of the database. A file
// left readable by an older service is narrowed, with its companions.
bool OwnerOnlyFile::make(const std::string &path, std::string &error)
{
    if (path.empty() || path == ":memory:" || path.starts_with("file:"))
        return true;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info
    {
    };
    const bool narrowed = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                          ((info.st_mode & 077) == 0 || ::fchmod(fd, 0600) == 0);
    ::close(fd);
    if (!narrowed) {
        error = "cannot make " + path + " private to its owner";
        return false;
    }
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        const std::string companion = path + suffix;
        struct stat side
        {
        };
        if (::lstat(companion.c_str(), &side) == 0 && S_ISREG(side.st_mode) &&
            (side.st_mode & 077) != 0)
            ::chmod(companion.c_str(), 0600);
    }
    return true;
}

} // namespace refservice
