#pragma once

#include "platform/DirectoryProbe.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace cloud {

// What the location decision looks at; tests give their own.
struct LocationProbe
{
    std::string programDir; // the directory of the executable
    std::string configHome; // the user's base directory for settings
    std::string dataHome;   // the user's base directory for data
    // Whether the program may keep its files in a directory: it can write there, and
    // the directory is not one the system shares among its programs.
    std::function<bool(const std::string &dir)> mayKeepFiles;
    // Whether a folder or file is the user's own (pathTrust).
    std::function<PathTrust(const std::string &path)> trust;
};

// The probe of this system for a program directory: the user's config and data homes,
// the real writability test and the real owner and permission check.
LocationProbe systemLocationProbe(const std::string &programDir);

// Where the client keeps the files of its own: the remote desktop options
// ("config.ini"), the connection files ("History"), and the updater with its settings
// file ("update.exe", "更新配置.ini"). The account settings file is not among them: it
// is always in the Documents folder.
//
// A client whose program directory is the user's own keeps everything there (a portable
// directory, or a build tree): the client may write it, the folder and the files the
// client keeps in it are the user's (or the administrators'), and no one else may write
// them. Anything else is treated as an installed client (a read-only program directory
// such as /usr/bin, or one that other users may write, where they could plant
// "update.exe" or a "config.ini" of their own): it keeps the options in a folder of the
// user's config home and the rest in a folder of the user's data home, both readable by
// the user alone.
class FileLocations
{
public:
    enum class Layout { Portable, PerUser };

    // The folder under the user's config and data homes.
    static constexpr std::string_view kFolderName = "cloudclient";

    // The names the client keeps in a portable program directory.
    static constexpr std::array<std::string_view, 4> kKeptNames = {"config.ini", "更新配置.ini",
                                                                   "update.exe", "History"};

    // The decision: portable when the program directory may keep the files and it and
    // the files already kept there are the user's own, or when the user's directories
    // are unknown (the writes then fail silently, as any failed settings write does);
    // per-user otherwise. A probe that is missing answers "no".
    static FileLocations decide(const LocationProbe &probe);
    // Everything in one directory.
    static FileLocations portable(const std::string &programDir);

    // The locations of this process, decided at the first call from the executable's
    // directory and the user's directories; every later call gives the same answer.
    // The per-user folders are created owner-only at that first call.
    static const FileLocations &ofThisProcess();

    Layout layout() const { return m_layout; }
    bool isPerUser() const { return m_layout == Layout::PerUser; }
    // Holds "config.ini".
    const std::string &settingsDir() const { return m_settingsDir; }
    // Holds "History", "update.exe" and "更新配置.ini".
    const std::string &stateDir() const { return m_stateDir; }

    // Creates the per-user folders owner-only; nothing to do for a portable layout.
    // False when a folder could not be made.
    bool createFolders() const;

private:
    FileLocations(Layout layout, std::string settingsDir, std::string stateDir);

    Layout m_layout;
    std::string m_settingsDir;
    std::string m_stateDir;
};

} // namespace cloud
