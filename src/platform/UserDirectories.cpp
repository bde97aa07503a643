#include "platform/UserDirectories.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace cloud {

namespace {

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

std::string homeDirectory()
{
    std::string home = environment("HOME");
    if (home.empty()) {
        if (const passwd *entry = getpwuid(getuid()); entry && entry->pw_dir)
            home = entry->pw_dir;
    }
    return home;
}

std::string withoutTrailingSeparator(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string baseDirectoryFrom(const std::string &home, const std::string &xdgValue,
                              const char *underHome)
{
    if (xdgValue.starts_with('/'))
        return withoutTrailingSeparator(xdgValue);
    if (home.empty())
        return {};
    return withoutTrailingSeparator(home) + underHome;
}

} // namespace

std::string configHomeFrom(const std::string &home, const std::string &xdgValue)
{
    return baseDirectoryFrom(home, xdgValue, "/.config");
}

std::string dataHomeFrom(const std::string &home, const std::string &xdgValue)
{
    return baseDirectoryFrom(home, xdgValue, "/.local/share");
}

std::string userConfigHome()
{
    return configHomeFrom(homeDirectory(), environment("XDG_CONFIG_HOME"));
}

std::string userDataHome()
{
    return dataHomeFrom(homeDirectory(), environment("XDG_DATA_HOME"));
}

} // namespace cloud
