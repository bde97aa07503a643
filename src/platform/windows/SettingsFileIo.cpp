#include "platform/SettingsFileIo.h"

#include "platform/AtomicFile.h"
#include "platform/windows/WideText.h"

#include <windows.h>

namespace cloud {

bool SettingsFileIo::read(const std::string &path, SettingsFileContent &content)
{
    const HANDLE file = CreateFileW(WideText::fromUtf8(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    content.exists = true;
    bool ok = GetFileType(file) == FILE_TYPE_DISK;
    char buffer[65536];
    while (ok) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr))
            ok = false;
        else if (got == 0)
            break;
        else
            content.bytes.append(buffer, got);
    }
    CloseHandle(file);
    return ok;
}

// The file takes the access rules of its folder; the Documents folder and the
// program directory keep other users out on their own, so `ownerOnly` adds nothing.
bool SettingsFileIo::replace(const std::string &path, std::string_view bytes,
                             const SettingsFileContent & /*old*/, bool /*ownerOnly*/)
{
    return replaceFileAtomically(path, bytes, 0600);
}

// Windows settings files are not reached through links.
std::string SettingsFileIo::resolved(const std::string &path)
{
    return path;
}

} // namespace cloud
