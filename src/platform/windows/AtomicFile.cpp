#include "platform/AtomicFile.h"

#include "platform/windows/HeldFile.h"
#include "platform/windows/WideText.h"

#include <windows.h>

#include <io.h>

#include <algorithm>
#include <atomic>
#include <string>

namespace cloud {

namespace {

// Writes the whole of `bytes` to an open file handle.
bool writeHandle(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

} // namespace

bool writeFully(int fd, std::string_view bytes)
{
    const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return file != INVALID_HANDLE_VALUE && writeHandle(file, bytes);
}

// The permission bits have no Windows meaning: a file takes the access rules of its
// folder, and the program directory and the Documents folder are the user's own.
bool replaceFileAtomically(const std::string &path, std::string_view bytes, unsigned /*mode*/)
{
    static std::atomic<unsigned> counter{0};
    const std::wstring target = WideText::fromUtf8(path);
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = target + L".tmp" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                    std::to_wstring(counter++);
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = writeHandle(file, bytes) && FlushFileBuffers(file);
    ok = CloseHandle(file) && ok;
    ok = ok && HeldFile::replace(temporary, target, bytes);
    if (!ok)
        DeleteFileW(temporary.c_str());
    return ok;
}

} // namespace cloud
