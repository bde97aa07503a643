/*
 * Works out the client's directories and file paths as UTF-8 strings. The Documents folder comes
 * from the platform first, else from the XDG user-dirs file under the config home, with an empty
 * $HOME falling back to the account's home. documentsDirectory creates the folder, while
 * documentsDirectoryFrom only computes it. The program-directory paths are plain appends to the
 * directory the caller passes.
 */
#include "app/ProgramPaths.h"

#include "app/PortableFileName.h"
#include "data/TextUtil.h"
#include "platform/NativePath.h"
#include "platform/SystemPaths.h"

#include <filesystem>
#include <fstream>

namespace cloud {

namespace fs = std::filesystem;

namespace {

std::string homeDirectory()
{
    std::string home = SystemPaths::environment("HOME");
    if (home.empty())
        home = SystemPaths::accountHome();
    return home;
}

// The value of XDG_DOCUMENTS_DIR in a user-dirs file: "$HOME/..." or an absolute
// path, in double quotes. Empty when the file or the line is missing or unusable.
std::string documentsEntry(const fs::path &userDirs, const std::string &home)
{
    std::ifstream in(userDirs);
    std::string line;
    while (std::getline(in, line)) {
        const std::string entry = trimmed(line);
        if (!entry.starts_with("XDG_DOCUMENTS_DIR="))
            continue;
        // Only the first XDG_DOCUMENTS_DIR line counts, since every branch below returns.
        std::string value = trimmed(entry.substr(entry.find('=') + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // "$HOME/Docs" with home "/home/u" gives "/home/u/Docs": substr(5) keeps the slash after
        // "$HOME".
        if (value == "$HOME" || value.starts_with("$HOME/"))
            return home + value.substr(5);
        if (value.starts_with("/"))
            return value;
        // A relative path or another variable gives empty, so the caller falls back to
        // $HOME/Documents.
        return {};
    }
    return {};
}

std::string withoutTrailingSeparator(std::string path)
{
    // Stops at one character, so the root "/" stays "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string programDirectory()
{
    return SystemPaths::programDirectory();
}

bool enterProgramDirectory()
{
    const std::string dir = programDirectory();
    // An empty directory never reaches changeDirectory and counts as failure.
    return !dir.empty() && SystemPaths::changeDirectory(dir);
}

std::string documentsDirectoryFrom(const std::string &home, const std::string &configHome)
{
    const fs::path config =
        NativePath::fromUtf8(configHome.empty() ? home + "/.config" : configHome);
    std::string documents = documentsEntry(config / "user-dirs.dirs", home);
    // Reached when the file is missing or its entry is unusable.
    if (documents.empty())
        documents = home + "/Documents";
    return withoutTrailingSeparator(documents);
}

std::string documentsDirectory()
{
    std::string documents = SystemPaths::documentsFolder();
    if (documents.empty())
        documents =
            documentsDirectoryFrom(homeDirectory(), SystemPaths::environment("XDG_CONFIG_HOME"));
    SystemPaths::makeDirectories(documents);
    return documents;
}

std::string accountIniPathFor(const std::string &documentsDir, std::string_view titleText)
{
    // The stem is one path component, and with ".ini" appended it can be neither "."
    // nor "..".
    return documentsDir + "/" + portableFileStem(titleText) + ".ini";
}

std::string historyDirectory(const std::string &programDir)
{
    return programDir + "/History";
}

bool ensureHistoryDirectory(const std::string &programDir)
{
    return SystemPaths::makeDirectories(historyDirectory(programDir));
}

std::string updateConfigPath(const std::string &programDir)
{
    return programDir + "/更新配置.ini";
}

std::string updaterPath(const std::string &programDir)
{
    return programDir + "/update.exe";
}

} // namespace cloud
