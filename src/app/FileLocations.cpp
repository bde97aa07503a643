/*
 * Decides where the client's own files live. decide reads a LocationProbe and keeps everything in
 * the program directory when that directory may hold files and it and the files already kept there
 * are the user's own, or when a user home is unknown; otherwise settings go under the config home
 * and state under the data home. ofThisProcess makes that decision once for the running executable
 * and creates the per-user folders.
 */
#include "app/FileLocations.h"

#include "app/ProgramPaths.h"
#include "platform/PrivateDirectory.h"
#include "platform/UserDirectories.h"

namespace cloud {

namespace {

// The folder and every file of the client already in it are the user's own.
bool isUsersOwn(const LocationProbe &probe)
{
    if (!probe.trust || probe.trust(probe.programDir) != PathTrust::Own)
        return false;
    // Each kept name is checked under the program directory, and only a Foreign answer rules the
    // portable layout out; any other answer lets it stand.
    for (std::string_view name : FileLocations::kKeptNames) {
        if (probe.trust(probe.programDir + "/" + std::string(name)) == PathTrust::Foreign)
            return false;
    }
    return true;
}

} // namespace

LocationProbe systemLocationProbe(const std::string &programDir)
{
    return {programDir, userConfigHome(), userDataHome(),
            [](const std::string &dir) {
                return !isSystemProgramDirectory(dir) && isWritableDirectory(dir);
            },
            pathTrust};
}

FileLocations::FileLocations(Layout layout, std::string settingsDir, std::string stateDir)
    : m_layout(layout), m_settingsDir(std::move(settingsDir)), m_stateDir(std::move(stateDir))
{}

FileLocations FileLocations::portable(const std::string &programDir)
{
    return {Layout::Portable, programDir, programDir};
}

FileLocations FileLocations::decide(const LocationProbe &probe)
{
    const bool mayKeep =
        probe.mayKeepFiles && probe.mayKeepFiles(probe.programDir) && isUsersOwn(probe);
    if (mayKeep || probe.configHome.empty() || probe.dataHome.empty())
        return portable(probe.programDir);
    const std::string folder(kFolderName);
    return {Layout::PerUser, probe.configHome + "/" + folder, probe.dataHome + "/" + folder};
}

const FileLocations &FileLocations::ofThisProcess()
{
    // A function-local static is initialised once, thread-safely by the language, so the probe and
    // folder creation run only at the first call; a failed createFolders is ignored and the
    // decided locations stand.
    static const FileLocations locations = [] {
        FileLocations decided = decide(systemLocationProbe(programDirectory()));
        decided.createFolders();
        return decided;
    }();
    return locations;
}

bool FileLocations::createFolders() const
{
    if (!isPerUser())
        return true;
    // Both folders are attempted even when the first fails, so one failure does not keep the other
    // from being made.
    const bool settings = makePrivateDirectory(m_settingsDir);
    const bool state = makePrivateDirectory(m_stateDir);
    return settings && state;
}

} // namespace cloud
