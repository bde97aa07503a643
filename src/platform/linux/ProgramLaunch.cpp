#include "platform/ProgramLaunch.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char **environ;

namespace cloud {

namespace {

// Spawns `argv` in a session of its own; a child that ends is collected by a waiter
// of its own, so that nothing is left behind as a zombie.
bool spawnDetached(std::vector<std::string> arguments)
{
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0)
        return false;
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int result = posix_spawn(&pid, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (result != 0)
        return false;
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace

ProgramLaunch::RemoteDesktopClient ProgramLaunch::remoteDesktopClient()
{
    return RemoteDesktopClient::Xfreerdp;
}

bool ProgramLaunch::startCommandLine(const std::string &commandLine,
                                     std::chrono::milliseconds /*readyWait*/)
{
    return spawnDetached({"/bin/sh", "-c", commandLine});
}

bool ProgramLaunch::startProgramFile(const std::string &path)
{
    return spawnDetached({path});
}

} // namespace cloud
