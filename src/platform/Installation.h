#pragma once

#include <string>

namespace cloud {

// How this copy of the client came onto the machine, which decides how it is updated.
enum class Installation {
    Unpacked,     // copied or unzipped by the user, who replaces it with a newer copy
    LinuxPackage, // the package manager owns the program files: a new package replaces them
    WindowsSetup  // the setup program installed it: the next setup program replaces it
};

// The setup program's uninstaller, which it leaves in the program directory.
inline constexpr const char *kSetupUninstaller = "uninstall.exe";

// Decided from the program directory and from whether the client keeps its files in
// the per-user folders (a read-only program directory): on Linux that means a package;
// on Windows the setup program's uninstaller beside the program tells.
Installation installationOf(const std::string &programDir, bool perUserLayout);

} // namespace cloud
