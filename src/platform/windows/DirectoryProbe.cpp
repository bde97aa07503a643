#include "platform/DirectoryProbe.h"

#include "platform/windows/UserSid.h"
#include "platform/windows/WideText.h"

#include <windows.h>

#include <aclapi.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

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

// The rights that let someone change what a folder or file holds.
constexpr ACCESS_MASK kWriteRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_DELETE_CHILD |
                                     DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

bool isTrustedOwner(PSID owner)
{
    std::vector<BYTE> user = currentUserSid();
    return (!user.empty() && EqualSid(owner, user.data())) ||
           IsWellKnownSid(owner, WinBuiltinAdministratorsSid) ||
           IsWellKnownSid(owner, WinLocalSystemSid);
}

bool isEveryoneGroup(PSID sid)
{
    return IsWellKnownSid(sid, WinWorldSid) || IsWellKnownSid(sid, WinBuiltinUsersSid) ||
           IsWellKnownSid(sid, WinAuthenticatedUserSid);
}

// Entries that only pass down to what is made inside do not count for the object itself.
// Denying entries are not weighed: a list that needs them to keep others out counts as open.
bool othersMayWrite(PACL list)
{
    if (!list)
        return true; // no list at all lets everybody in
    for (DWORD i = 0; i < list->AceCount; ++i) {
        void *entry = nullptr;
        if (!GetAce(list, i, &entry))
            return true;
        const auto *header = static_cast<const ACE_HEADER *>(entry);
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE))
            continue;
        auto *allowed = static_cast<ACCESS_ALLOWED_ACE *>(entry);
        if ((allowed->Mask & kWriteRights) != 0 && isEveryoneGroup(&allowed->SidStart))
            return true;
    }
    return false;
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

PathTrust pathTrust(const std::string &path)
{
    if (path.empty())
        return PathTrust::Foreign;
    std::wstring wide = WideText::fromUtf8(path);
    if (GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return missing ? PathTrust::Missing : PathTrust::Foreign;
    }
    PSID owner = nullptr;
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(wide.data(), SE_FILE_OBJECT,
                              OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                              nullptr, &list, nullptr, &descriptor) != ERROR_SUCCESS)
        return PathTrust::Foreign;
    const bool own = owner && isTrustedOwner(owner) && !othersMayWrite(list);
    LocalFree(descriptor);
    return own ? PathTrust::Own : PathTrust::Foreign;
}

} // namespace cloud
