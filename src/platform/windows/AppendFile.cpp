#include "platform/AppendFile.h"

#include "platform/windows/UserSid.h"
#include "platform/windows/WideText.h"

#include <windows.h>

#include <aclapi.h>
#include <fcntl.h>
#include <io.h>
#include <sddl.h>

#include <vector>

namespace cloud {

namespace {

// Access for the user alone, not inherited from the folder: what 0600 is on Linux.
class OwnerOnlyAttributes
{
public:
    explicit OwnerOnlyAttributes(PSID user)
    {
        LPWSTR userText = nullptr;
        if (!user || !ConvertSidToStringSidW(user, &userText))
            return;
        const std::wstring sddl = L"D:P(A;;FA;;;" + std::wstring(userText) + L")";
        LocalFree(userText);
        if (ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                                 &m_descriptor, nullptr))
            m_attributes = {sizeof(SECURITY_ATTRIBUTES), m_descriptor, FALSE};
    }
    ~OwnerOnlyAttributes() { LocalFree(m_descriptor); }
    OwnerOnlyAttributes(const OwnerOnlyAttributes &) = delete;
    OwnerOnlyAttributes &operator=(const OwnerOnlyAttributes &) = delete;

    SECURITY_ATTRIBUTES *get() { return m_descriptor ? &m_attributes : nullptr; }

private:
    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
    SECURITY_ATTRIBUTES m_attributes{};
};

// The file's owner is the user, or a group the user acts as (Administrators, elevated). A
// file system that keeps no owner (FAT) passes: there is nothing to tell users apart by.
bool ownedByUser(HANDLE file, PSID user)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                        nullptr, &descriptor) != ERROR_SUCCESS)
        return true;
    BOOL member = FALSE;
    const bool mine = !owner || (user && EqualSid(owner, user)) ||
                      (CheckTokenMembership(nullptr, owner, &member) && member);
    LocalFree(descriptor);
    return mine;
}

// Why an opened file must not be written; empty when it may.
std::string refusal(HANDLE file, PSID user)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info))
        return "not a regular file";
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return "it is a link (a reparse point)";
    if (info.nNumberOfLinks > 1)
        return "it has another name (a hard link)";
    if (!ownedByUser(file, user))
        return "it belongs to another user";
    return {};
}

} // namespace

std::FILE *AppendFile::open(const std::string &path, std::string &error)
{
    std::vector<BYTE> user = currentUserSid();
    const PSID userSid = user.empty() ? nullptr : static_cast<PSID>(user.data());
    OwnerOnlyAttributes attributes(userSid);
    // The reparse point itself is opened, never what it points to, so that it can be refused.
    const HANDLE file =
        CreateFileW(WideText::fromUtf8(path).c_str(), FILE_APPEND_DATA | READ_CONTROL,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, attributes.get(), OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = "cannot open it (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    error = refusal(file, userSid);
    if (!error.empty()) {
        CloseHandle(file);
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_APPEND);
    if (fd < 0) {
        CloseHandle(file);
        error = "cannot open it";
        return nullptr;
    }
    std::FILE *stream = _fdopen(fd, "a");
    if (!stream) {
        _close(fd);
        error = "cannot open it";
    }
    return stream;
}

} // namespace cloud
