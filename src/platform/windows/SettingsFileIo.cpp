#include "platform/SettingsFileIo.h"

#include "platform/AtomicFile.h"
#include "platform/windows/WideText.h"

#include <windows.h>

namespace cloud {

namespace {

// Symbolic links and junctions name another file: a settings file is never read or
// written through one, so that a planted link never has its target rewritten. Other
// reparse points (a file that a cloud service keeps in sync) are ordinary files here.
bool isLink(const std::string &path)
{
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(WideText::fromUtf8(path).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
           IsReparseTagNameSurrogate(found.dwReserved0);
}

} // namespace

bool SettingsFileIo::read(const std::string &path, SettingsFileContent &content)
{
    if (isLink(path)) {
        content.exists = true;
        return false;
    }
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

} // namespace cloud
