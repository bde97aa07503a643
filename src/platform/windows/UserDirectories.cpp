#include "platform/UserDirectories.h"

#include "platform/windows/WideText.h"

#include <windows.h>

namespace cloud {

namespace {

// The user's own application-data folders: settings roam with the profile
// (%APPDATA%), connection files and the updater stay on this machine (%LOCALAPPDATA%).
std::string folderOf(const wchar_t *variable)
{
    wchar_t value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(variable, value, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return {};
    return WideText::toUtf8(std::wstring_view(value, length));
}

} // namespace

std::string userConfigHome()
{
    return folderOf(L"APPDATA");
}

std::string userDataHome()
{
    return folderOf(L"LOCALAPPDATA");
}

} // namespace cloud
