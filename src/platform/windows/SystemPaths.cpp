/*
 * Finds where the program, the user's profile, Documents and the system folder lie, changes the
 * working directory, makes and tests directories and reads environment variables, all through the
 * UTF-16 Windows calls with WideText converting at each edge. Each text result comes back empty
 * when its call fails or its buffer is too small.
 */
#include "platform/SystemPaths.h"

#include "platform/windows/WideText.h"

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <filesystem>

namespace cloud {

namespace fs = std::filesystem;

std::string SystemPaths::programDirectory()
{
    std::wstring path(MAX_PATH, L'\0');
    // GetModuleFileNameW fills the whole buffer when the path is longer, so a length equal to the
    // size means the path was cut: 260 becomes 520, then 1040, until it fits.
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            // The directory is the part before the last separator, without that separator; a path
            // with no separator gives an empty text.
            const std::size_t separator = path.find_last_of(L"\\/");
            return separator == std::wstring::npos ? std::string()
                                                   : WideText::toUtf8(path.substr(0, separator));
        }
        path.resize(path.size() * 2);
    }
}

bool SystemPaths::changeDirectory(const std::string &dir)
{
    return SetCurrentDirectoryW(WideText::fromUtf8(dir).c_str()) != 0;
}

std::string SystemPaths::accountHome()
{
    wchar_t profile[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"USERPROFILE", profile, MAX_PATH);
    return length > 0 && length < MAX_PATH ? WideText::toUtf8(std::wstring_view(profile, length))
                                           : std::string();
}

std::string SystemPaths::documentsFolder()
{
    wchar_t folder[MAX_PATH] = {};
    // FALSE: a missing folder is not created.
    if (!SHGetSpecialFolderPathW(nullptr, folder, CSIDL_PERSONAL, FALSE))
        return {};
    return WideText::toUtf8(folder);
}

std::string SystemPaths::systemDirectory()
{
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? WideText::toUtf8(std::wstring_view(folder, length))
                                           : std::string();
}

bool SystemPaths::makeDirectories(const std::string &dir)
{
    const fs::path path(WideText::fromUtf8(dir));
    std::error_code error;
    // The error is ignored, and success is judged by whether the directory stands afterwards, so
    // one that already exists also counts.
    fs::create_directories(path, error);
    return fs::is_directory(path, error);
}

bool SystemPaths::isDirectory(const std::string &path)
{
    std::error_code error;
    return fs::is_directory(fs::path(WideText::fromUtf8(path)), error);
}

std::string SystemPaths::environment(const char *name)
{
    const std::wstring wideName = WideText::fromUtf8(name);
    const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
    // A length not below size means the variable grew between the two calls; the value then comes
    // back empty.
    value.resize(length < size ? length : 0);
    return WideText::toUtf8(value);
}

std::string SystemPaths::nativeSeparators(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

} // namespace cloud
