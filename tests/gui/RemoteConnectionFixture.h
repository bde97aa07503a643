/*
 * Gives the connection tests a fixture whose RemoteConnectionContext points at a scratch program
 * directory with an empty History folder, a recording xfreerdp launcher and a recording notifier.
 * With these, connectToHost runs its whole path without starting a client or showing a box. Tests
 * call connect(), which returns connectToHost's immediate result and then waits for the workers
 * and lets their messages through, so the recorded requests and notices are complete when checked.
 * TearDown joins the workers before it removes the test pacing.
 */
#pragma once

// The fixture of the connection tests: a recording launcher and notifier, a scratch
// program directory, and instant pacing.
#include "RemoteGuiApp.h"
#include "remote/MstscLauncher.h"
#include "remote/RemoteConnection.h"
#include "remote/XfreerdpLauncher.h"
#include "support/TestDirectory.h"
#include "support/TestPacing.h"
#include "support/TestWorkers.h"
#include "ui/Workers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

namespace cloud::test {

namespace fs = std::filesystem;

using Notice = std::pair<std::string, std::string>;

// Builds xfreerdp's input from fixed drives and ports, and records it instead of
// starting the client.
class RecordingLauncher : public XfreerdpLauncher
{
public:
    // The drive lister and the port lister each return one fixed entry, which the tests look for
    // as "/drive:root,/" and "/serial:COM1,/dev/ttyUSB0" among xfreerdp's arguments.
    RecordingLauncher()
        : XfreerdpLauncher(
              [] {
                  return std::vector<DriveEntry>{{"/", "", "ext4"}};
              },
              [] { return std::vector<std::string>{"/dev/ttyUSB0"}; })
    {}
    LaunchOutcome run(const LaunchRequest &request) override
    {
        // The lock serializes pushes into requests if run is called from more than one worker;
        // tests read requests only after settle.
        std::lock_guard lock(mutex);
        requests.push_back(request);
        return outcome;
    }
    std::mutex mutex;
    std::vector<LaunchRequest> requests;
    // Default-constructed unless a test sets it; every recorded run reports this same value back.
    LaunchOutcome outcome;
};

// Records mstsc's input instead of starting it.
class RecordingMstsc : public MstscLauncher
{
public:
    LaunchOutcome run(const LaunchRequest &request) override
    {
        std::lock_guard lock(mutex);
        requests.push_back(request);
        return {};
    }
    std::mutex mutex;
    std::vector<LaunchRequest> requests;
};

class RecordingNotifier : public RemoteNotifier
{
public:
    void notice(const std::string &title, const std::string &text) override
    {
        notices.emplace_back(title, text);
    }
    bool noticeWithOptOut(const std::string &title, const std::string &text,
                          const std::string &) override
    {
        notices.emplace_back(title, text);
        // Always returns false; the third argument is not recorded, so only title and text can be
        // checked.
        return false;
    }
    std::vector<Notice> notices;
};

class RemoteConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud::test::remoteGuiApp();
        Pacing::install(std::make_shared<TestPacing>());
        fs::create_directories(dir.path() / "History");
        context.programDir = dir.path().string();
        context.keyFile = dir.file("key/rdp.key");
        context.launcher = launcher;
        context.notifier = notifier;
        context.owner = &owner;
    }
    void TearDown() override
    {
        workers.joinAll();
        Pacing::install(nullptr);
    }

    // Lets the workers end and their messages arrive.
    void settle()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Polls every 5 ms until no worker runs or 20 seconds pass; the single processEvents
        // afterwards lets the workers' messages reach the notifier.
        while (Workers::running() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QCoreApplication::processEvents();
    }

    static RemoteHost running(const std::string &address)
    {
        // A running host whose password is Pa55!; tests change one field of it at a time.
        return RemoteHost{"标准型", "hk-01", address, "运行中", "Pa55!"};
    }

    RemoteConnection::Result connect(const RemoteHost &row)
    {
        const RemoteConnection::Result result = RemoteConnection::connectToHost(row, context);
        settle();
        return result;
    }

    std::vector<std::string> historyFiles() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(dir.path() / "History"))
            names.push_back(entry.path().filename().string());
        return names;
    }

    TestWorkers workers;
    TempDirectory dir;
    QObject owner;
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    RemoteConnectionContext context;
};

inline std::string lineOf(const std::string &fileBytes, const std::string &name)
{
    // Searches for the name after a CRLF, so the file's first line is never found; tests check
    // that line with starts_with instead. With no CRLF after the line, npos makes the count huge
    // and substr takes the rest of the file.
    const std::size_t start = fileBytes.find("\r\n" + name + ":");
    if (start == std::string::npos)
        return {};
    const std::size_t end = fileBytes.find("\r\n", start + 2);
    return fileBytes.substr(start + 2, end - start - 2);
}

} // namespace cloud::test
