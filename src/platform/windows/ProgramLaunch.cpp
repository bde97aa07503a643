#include "platform/ProgramLaunch.h"

#include "platform/SystemPaths.h"
#include "platform/windows/WideText.h"

#include <windows.h>

#include <shellapi.h>

namespace cloud {

ProgramLaunch::RemoteDesktopClient ProgramLaunch::remoteDesktopClient()
{
    return RemoteDesktopClient::Mstsc;
}

bool ProgramLaunch::startCommandLine(const std::string &commandLine,
                                     std::chrono::milliseconds readyWait)
{
    std::wstring line = WideText::fromUtf8(commandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    WaitForInputIdle(process.hProcess, static_cast<DWORD>(readyWait.count()));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

bool ProgramLaunch::startProgramFile(const std::string &path)
{
    const std::wstring file = WideText::fromUtf8(SystemPaths::nativeSeparators(path));
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

} // namespace cloud
