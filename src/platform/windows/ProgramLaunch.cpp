#include "platform/ProgramLaunch.h"

#include "platform/SystemPaths.h"
#include "platform/windows/WideText.h"

#include <windows.h>

#include <shellapi.h>

namespace cloud {

namespace {

// Puts `dir` in front of the environment variable `name` (a ";" list).
void prependToVariable(const wchar_t *name, const std::wstring &dir)
{
    std::wstring value = dir;
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size > 1) {
        std::wstring old(size, L'\0');
        old.resize(GetEnvironmentVariableW(name, old.data(), size));
        value += L";" + old;
    }
    SetEnvironmentVariableW(name, value.c_str());
}

// The programs started from a file are the client's own (the updater it writes out).
// An installed client writes them into the per-user data folder, where none of the
// libraries they need lie beside them: they inherit a search path that starts with the
// client's directory, and Qt looks for its plugins there too.
void lendLibrariesToStartedPrograms()
{
    const std::string programDir = SystemPaths::programDirectory();
    if (programDir.empty())
        return;
    const std::wstring dir = WideText::fromUtf8(SystemPaths::nativeSeparators(programDir));
    prependToVariable(L"PATH", dir);
    prependToVariable(L"QT_PLUGIN_PATH", dir);
}

} // namespace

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
    lendLibrariesToStartedPrograms();
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

} // namespace cloud
