#include "platform/DirectoryProbe.h"

#include "platform/windows/WideText.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <string>

namespace cloud {

namespace {

std::wstring lowered(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    std::replace(text.begin(), text.end(), L'/', L'\\');
    while (!text.empty() && text.back() == L'\\')
        text.pop_back();
    return text;
}

std::wstring environment(const wchar_t *name)
{
    wchar_t value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(value, length) : std::wstring();
}

} // namespace

// Probed by creating a file that the system removes when its handle closes, because
// the folder's access rules (or virtualisation under Program Files) decide, not its
// attributes.
bool isWritableDirectory(const std::string &dir)
{
    if (dir.empty())
        return false;
    const std::wstring probe = WideText::fromUtf8(dir) + L"\\.write-probe-" +
                               std::to_wstring(GetCurrentProcessId()) + L"-" +
                               std::to_wstring(GetTickCount64());
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

// Programs installed for every user live below Program Files (or the system folder);
// they keep no files of their own next to themselves.
bool isSystemProgramDirectory(const std::string &dir)
{
    const std::wstring path = lowered(WideText::fromUtf8(dir));
    for (const wchar_t *name : {L"ProgramFiles", L"ProgramFiles(x86)", L"SystemRoot"}) {
        const std::wstring root = lowered(environment(name));
        if (!root.empty() && (path == root || path.starts_with(root + L"\\")))
            return true;
    }
    return false;
}

} // namespace cloud
