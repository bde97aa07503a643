#include "platform/AppendFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cloud {

namespace {

// Why an opened file must not be written; empty when it may.
std::string refusal(int fd)
{
    struct stat status = {};
    if (::fstat(fd, &status) != 0)
        return std::strerror(errno);
    if (!S_ISREG(status.st_mode))
        return "not a regular file";
    if (status.st_uid != ::geteuid())
        return "it belongs to another user";
    if (status.st_nlink > 1)
        return "it has another name (a hard link)";
    // A file of ours that others could read is narrowed to the owner.
    if ((status.st_mode & 077) != 0 && ::fchmod(fd, status.st_mode & 0700) != 0)
        return std::strerror(errno);
    return {};
}

} // namespace

std::FILE *AppendFile::open(const std::string &path, std::string &error)
{
    // Non-blocking, so that a FIFO in the file's place cannot hang the caller.
    const int fd = ::open(
        path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        error = errno == ELOOP ? std::string("it is a symbolic link") : std::strerror(errno);
        return nullptr;
    }
    error = refusal(fd);
    std::FILE *file = error.empty() ? ::fdopen(fd, "a") : nullptr;
    if (!file) {
        if (error.empty())
            error = std::strerror(errno);
        ::close(fd);
    }
    return file;
}

} // namespace cloud
