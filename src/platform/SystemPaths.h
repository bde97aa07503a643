#pragma once

#include <string>

namespace cloud {

// The system's answers about where things are, as UTF-8 paths.
class SystemPaths
{
public:
    // The directory of the running program file; empty when it cannot be found.
    static std::string programDirectory();
    // Makes `dir` the current directory.
    static bool changeDirectory(const std::string &dir);
    // The user's home directory from the account database (Linux) or the profile
    // (Windows); empty when unknown.
    static std::string accountHome();
    // The user's Documents folder as the system names it (the shell's personal folder
    // on Windows); empty where the system has no such call (Linux reads the XDG
    // user-dirs file instead).
    static std::string documentsFolder();
    // The folder of the system's own programs (GetSystemDirectory on Windows, where a
    // program named without a path is looked for in the program's folder and the
    // current one first); "/usr/bin" on Linux.
    static std::string systemDirectory();
    // Creates the directory and its parents when missing; true when it is a directory then.
    static bool makeDirectories(const std::string &dir);
    static bool isDirectory(const std::string &path);
    // An environment variable as UTF-8 (Windows keeps it in UTF-16; getenv() would give
    // it in the system's code page); empty when unset.
    static std::string environment(const char *name);
    // The path with the system's own separators ("\\" on Windows, where the program
    // joins names with "/").
    static std::string nativeSeparators(std::string path);
};

} // namespace cloud
