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

} // namespace

std::string userConfigHome()
{
    return configHomeFrom(homeDirectory(), environment("XDG_CONFIG_HOME"));
}

std::string userDataHome()
{
    return dataHomeFrom(homeDirectory(), environment("XDG_DATA_HOME"));
}

} // namespace cloud
