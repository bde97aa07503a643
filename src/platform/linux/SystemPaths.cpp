/*
 * Answers the program's path queries on Linux: the executable's folder from /proc/self/exe, the
 * account's home from the password database, and filesystem checks that report failure through
 * their result rather than by throwing.
 */
#include "platform/SystemPaths.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace cloud {

namespace fs = std::filesystem;

std::string SystemPaths::programDirectory()
{
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return exe.parent_path().string();
}

bool SystemPaths::changeDirectory(const std::string &dir)
{
    return chdir(dir.c_str()) == 0;
}

std::string SystemPaths::accountHome()
{
    if (const passwd *entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return {};
}

// No documents folder is known on Linux; callers get an empty string.
std::string SystemPaths::documentsFolder()
{
    return {};
}

std::string SystemPaths::systemDirectory()
{
    return "/usr/bin";
}

bool SystemPaths::makeDirectories(const std::string &dir)
{
    std::error_code error;
    fs::create_directories(dir, error);
    // Success is judged by whether the folder exists afterwards, so one that was already there
    // counts too.
    return fs::is_directory(dir, error);
}

bool SystemPaths::isDirectory(const std::string &path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

std::string SystemPaths::environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

std::string SystemPaths::nativeSeparators(std::string path)
{
    return path;
}

} // namespace cloud
