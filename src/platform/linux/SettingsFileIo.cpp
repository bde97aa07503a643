#include "platform/SettingsFileIo.h"

#include "platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace cloud {

namespace {

namespace fs = std::filesystem;

// A new file beside `path` that no one else can be using.
int createSibling(const fs::path &path, mode_t mode, std::string &name)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string suffix =
            ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        name = (path.parent_path() / ("." + path.filename().string() + suffix)).string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void syncDirectory(const fs::path &path)
{
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Gives the new file the old one's permission bits and, where allowed, its owner.
bool carryOver(int fd, const SettingsFileContent &old, bool ownerOnly)
{
    if (!old.exists)
        return true;
    mode_t mode = old.mode & 07777;
    if (ownerOnly)
        mode &= ~static_cast<mode_t>(077);
    [[maybe_unused]] const int owned = ::fchown(fd, old.owner, old.group);
    return ::fchmod(fd, mode) == 0;
}

} // namespace

bool SettingsFileIo::read(const std::string &path, SettingsFileContent &content)
{
    // Non-blocking, so that a FIFO in the file's place cannot hang the caller. A link is
    // not followed: a settings file is never read or written through one (someone who
    // could plant it would have the client rewrite its target).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return errno == ENOENT;
    content.exists = true;
    struct stat status = {};
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    content.mode = status.st_mode;
    content.owner = status.st_uid;
    content.group = status.st_gid;
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0 && errno != EINTR)
            ok = false;
        else if (n > 0)
            content.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
}

bool SettingsFileIo::replace(const std::string &target, std::string_view bytes,
                             const SettingsFileContent &old, bool ownerOnly)
{
    const fs::path path(target);
    std::string temp;
    const int fd = createSibling(path, ownerOnly ? 0600 : 0666, temp);
    if (fd < 0)
        return false;
    bool ok = writeFully(fd, bytes) && carryOver(fd, old, ownerOnly) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectory(path);
    return true;
}

} // namespace cloud
