#include "platform/windows/HeldFile.h"

#include "platform/AtomicFile.h"
#include "platform/Pacing.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <chrono>
#include <cstdint>

namespace cloud {

namespace {

constexpr int kTries = 5;
constexpr std::chrono::milliseconds kPauseBetweenTries{250};

bool moveOver(const std::wstring &temporary, const std::wstring &target)
{
    return MoveFileExW(temporary.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// The errors of a file that another program has open.
bool isHeld(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
           error == ERROR_LOCK_VIOLATION;
}

bool isPlainFile(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(file, &info) &&
           !(info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) &&
           info.nNumberOfLinks == 1;
}

// The existing file opened as itself (a reparse point is opened, not followed), its
// content replaced. Whoever holds it open reads the new content from then on.
bool writeInPlace(const std::wstring &target, std::string_view bytes)
{
    const HANDLE file = CreateFileW(
        target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        return false;
    }
    bool ok =
        isPlainFile(file) && writeFully(fd, bytes) && SetEndOfFile(file) && FlushFileBuffers(file);
    ok = _close(fd) == 0 && ok; // closes the handle too
    return ok;
}

} // namespace

bool HeldFile::replace(const std::wstring &temporary, const std::wstring &target,
                       std::string_view bytes)
{
    for (int attempt = 1;; ++attempt) {
        if (moveOver(temporary, target))
            return true;
        if (!isHeld(GetLastError()))
            return false;
        if (attempt == kTries)
            break;
        Pacing::instance().pause(kPauseBetweenTries);
    }
    if (!writeInPlace(target, bytes))
        return false;
    DeleteFileW(temporary.c_str());
    return true;
}

} // namespace cloud
