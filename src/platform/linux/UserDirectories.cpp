/*
 * Finds the user's configuration and data folders: HOME, or else the account's home, goes with the
 * matching XDG variable to configHomeFrom or dataHomeFrom.
 */
#include "platform/UserDirectories.h"

#include "platform/SystemPaths.h"

#include <cstdlib>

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
    if (home.empty())
        home = SystemPaths::accountHome();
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
