/*
 * Starts a program whose standard input is a pipe that already holds the given bytes, with its
 * output and error going to this process's own handles. The program and its arguments are joined
 * into one command line by quoting each the way the C runtime splits it back. The process handle
 * is shared through m_process. The first exit observed is cached in m_exit, so later waits return
 * it without asking the system again.
 */
#include "platform/ChildProcess.h"

#include "platform/windows/WideText.h"

#include <windows.h>

#include <utility>

namespace cloud {

namespace {

// One argument as the C runtime's command-line splitting gives it back: quoted when
// it is empty or holds blanks or quotes, with the backslashes before a quote doubled.
std::wstring quoted(const std::wstring &argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes matter only before a quote: `a\"b` becomes `"a\\\"b"`, with the pending
        // backslash doubled and one more added to escape the quote.
        text.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    // Trailing backslashes are doubled so that the closing quote stays a quote: `C:\my dir\`
    // becomes `"C:\my dir\\"`.
    text.append(backslashes * 2, L'\\');
    return text + L"\"";
}

struct Handle
{
    HANDLE value = nullptr;
    ~Handle()
    {
        if (value)
            CloseHandle(value);
    }
};

// The read end of a pipe that already holds all of `input`, its write end closed.
bool inputPipe(std::string_view input, Handle &readEnd)
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Handle writeEnd;
    if (!CreatePipe(&readEnd.value, &writeEnd.value, &inherit, 65536))
        return false;
    // Only the read end is inherited, and the write end closes when this function returns, so the
    // child reads the input and then end of file.
    SetHandleInformation(writeEnd.value, HANDLE_FLAG_INHERIT, 0);
    DWORD written = 0;
    return input.empty() || (WriteFile(writeEnd.value, input.data(),
                                       static_cast<DWORD>(input.size()), &written, nullptr) &&
                             written == input.size());
}

} // namespace

ChildProcess::ChildProcess(ChildProcess &&other) noexcept
    : m_pid(std::exchange(other.m_pid, 0)), m_error(other.m_error), m_exit(other.m_exit),
      m_process(std::move(other.m_process))
{}

ChildProcess &ChildProcess::operator=(ChildProcess &&other) noexcept
{
    m_pid = std::exchange(other.m_pid, 0);
    m_error = other.m_error;
    m_exit = other.m_exit;
    m_process = std::move(other.m_process);
    return *this;
}

ChildProcess ChildProcess::start(const std::string &program,
                                 const std::vector<std::string> &arguments, std::string_view input)
{
    ChildProcess child;
    Handle readEnd;
    if (program.empty() || !inputPipe(input, readEnd))
        return child;
    std::wstring commandLine = quoted(WideText::fromUtf8(program));
    for (const std::string &argument : arguments)
        commandLine += L" " + quoted(WideText::fromUtf8(argument));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = readEnd.value;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    // The command line buffer is passed writable, as CreateProcessW requires. Inheritance is on so
    // the pipe's read end reaches the child, and the parent's copy of that end closes when start
    // returns.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                        CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup, &process)) {
        const DWORD error = GetLastError();
        child.m_error = (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
                            ? StartError::NotFound
                            : StartError::Failed;
        return child;
    }
    CloseHandle(process.hThread);
    child.m_pid = static_cast<pid_t>(process.dwProcessId);
    child.m_process = std::shared_ptr<void>(process.hProcess, [](void *h) { CloseHandle(h); });
    child.m_error = StartError::None;
    return child;
}

std::optional<ChildProcess::Exit> ChildProcess::waitFor(std::chrono::milliseconds timeout)
{
    // A cached exit, or a child that never started, returns whatever m_exit holds without waiting.
    if (m_exit || m_pid <= 0 || !m_process)
        return m_exit;
    const DWORD waited = WaitForSingleObject(m_process.get(), static_cast<DWORD>(timeout.count()));
    if (waited == WAIT_TIMEOUT)
        return std::nullopt;
    DWORD code = 0;
    // A failed wait or an unreadable exit code is recorded as Lost, so it is never retried.
    if (waited != WAIT_OBJECT_0 || !GetExitCodeProcess(m_process.get(), &code))
        m_exit = Exit{Exit::Kind::Lost, 0};
    else
        m_exit = Exit{Exit::Kind::Exited, static_cast<int>(code)};
    return m_exit;
}

} // namespace cloud
