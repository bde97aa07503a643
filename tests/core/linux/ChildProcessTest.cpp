/*
 * Starts real child processes through ChildProcess and checks them with small shell scripts placed
 * in a per-test temporary directory. It covers argument and input passing, exit and signal
 * reporting, lookup on PATH, separation from the client's session, descriptors and ignored
 * signals, and refusal of oversized input. Each script writes what it observes into files beside
 * it, and the test reads those back only after waiting for the child. finish bounds every wait to
 * ten seconds, so a hung child fails the test instead of blocking it.
 */
#include "platform/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <unistd.h>

using namespace cloud;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class ChildProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "child-XXXXXX").string();
        // mkdtemp replaces XXXXXX in the buffer itself, so the string then names the created
        // directory; a null return stops the test.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string script(const std::string &name, const std::string &body)
    {
        const fs::path path = dir / name;
        // The shebang lets the file run through /bin/sh; owner_all sets read, write and execute
        // for the owner alone, enough to run it.
        std::ofstream(path) << "#!/bin/sh\n" << body;
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }

    // A file the script never wrote opens as a failed stream and reads as an empty string.
    std::string read(const std::string &name) const
    {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static ChildProcess::Exit finish(ChildProcess &child)
    {
        // An empty optional means the child was still running after ten seconds. EXPECT records
        // that, and the Lost/-1 fallback lets the caller keep checking without touching an empty
        // value.
        const std::optional<ChildProcess::Exit> exit = child.waitFor(10s);
        EXPECT_TRUE(exit.has_value());
        return exit.value_or(ChildProcess::Exit{ChildProcess::Exit::Kind::Lost, -1});
    }

    fs::path dir;
};

} // namespace

TEST_F(ChildProcessTest, PassesArgumentsAndInputAndReportsTheExitCode)
{
    const std::string out = (dir / "args").string();
    // The script writes each argument on its own line, copies its standard input to a second file
    // and exits with 7.
    const std::string program =
        script("record", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + out +
                             "\"\ncat > \"" + out + ".in\"\nexit 7\n");
    // The arguments must arrive verbatim: a colon form, a space inside one argument, "$HOME"
    // unexpanded and an empty argument that shows up as a blank line.
    ChildProcess child =
        ChildProcess::start(program, {"/v:host:3389", "two words", "$HOME", ""}, "secret\n");
    ASSERT_TRUE(child.started());
    const ChildProcess::Exit exit = finish(child);
    EXPECT_EQ(exit.kind, ChildProcess::Exit::Kind::Exited);
    EXPECT_EQ(exit.code, 7);
    EXPECT_EQ(read("args"), "/v:host:3389\ntwo words\n$HOME\n\n");
    EXPECT_EQ(read("args.in"), "secret\n");
    // Once ended, the exit stays known.
    EXPECT_EQ(child.waitFor(0ms)->code, 7);
}

TEST_F(ChildProcessTest, FindsProgramsOnPathAndTellsWhenMissing)
{
    // A bare name is looked up on PATH; one found nowhere reports NotFound instead of a started
    // child.
    ChildProcess missing = ChildProcess::start("no-such-program-here-xyz", {}, "");
    EXPECT_FALSE(missing.started());
    EXPECT_EQ(missing.error(), ChildProcess::StartError::NotFound);

    // An absolute path to a file that does not exist is reported the same way.
    ChildProcess absent = ChildProcess::start((dir / "absent").string(), {}, "");
    EXPECT_EQ(absent.error(), ChildProcess::StartError::NotFound);

    ChildProcess found = ChildProcess::start("true", {}, "");
    ASSERT_TRUE(found.started());
    EXPECT_EQ(finish(found).code, 0);
}

TEST_F(ChildProcessTest, RunsApartFromTheClient)
{
    // Its own session, no inherited descriptors beyond the three standard ones,
    // and default signal handling even where the client ignores a signal.
    const int stray = ::open("/dev/null", O_RDONLY); // not close-on-exec
    ASSERT_GE(stray, 0);
    // An ignored signal stays ignored across exec, so the child inherits SIG_IGN for SIGPIPE
    // unless start restores the default; the SigIgn check below detects that.
    std::signal(SIGPIPE, SIG_IGN);
    const std::string out = (dir / "state").string();
    // The script records field 6 of its /proc stat line (the session id), then its own pid, then
    // its SigIgn line, then its open descriptors. Cutting at spaces is right because the script's
    // name has none.
    const std::string program = script("state", "cut -d' ' -f6 /proc/$$/stat > \"" + out +
                                                    "\"\n"
                                                    "echo $$ >> \"" +
                                                    out +
                                                    "\"\n"
                                                    "grep SigIgn /proc/$$/status >> \"" +
                                                    out +
                                                    "\"\n"
                                                    // No pipeline: while the shell sets one up it
                                                    // holds the pipe's descriptors itself.
                                                    "ls /proc/$$/fd > \"" +
                                                    out + ".fds\"\n");
    ChildProcess child = ChildProcess::start(program, {}, "");
    ASSERT_TRUE(child.started());
    finish(child);
    // The parent's handling is restored and the stray descriptor closed as soon as the child is
    // done, before any check can fail.
    std::signal(SIGPIPE, SIG_DFL);
    ::close(stray);

    std::istringstream lines(read("state"));
    std::string sid, pid, ignored;
    std::getline(lines, sid);
    std::getline(lines, pid);
    std::getline(lines, ignored);
    std::istringstream listed(read("state.fds"));
    // The set sorts numerically, e.g. "0 1 2 10 ". The space after each number lets the search
    // below match whole numbers only, so " 3 " is not found inside " 13 ".
    std::set<int> descriptors{std::istream_iterator<int>(listed), std::istream_iterator<int>()};
    std::string fds;
    for (int fd : descriptors)
        fds += std::to_string(fd) + " ";
    // A session leader's session id equals its pid, which shows the child started a session of its
    // own.
    EXPECT_EQ(sid, pid); // session leader
    // The shell holds its script open on a descriptor of its own; nothing else is open.
    EXPECT_TRUE(fds.starts_with("0 1 2 ")) << fds;
    EXPECT_EQ(fds.find(" " + std::to_string(stray) + " "), std::string::npos) << fds;
    // SigIgn is a hexadecimal mask in which signal n is bit n-1; on Linux SIGPIPE is 13, so bit 12
    // (0x1000) must be clear.
    const unsigned long long mask = std::stoull(ignored.substr(ignored.find(':') + 1), nullptr, 16);
    EXPECT_EQ(mask & (1ULL << (SIGPIPE - 1)), 0u) << ignored;
}

TEST_F(ChildProcessTest, SignalsAndWaitingLimits)
{
    ChildProcess sleeper = ChildProcess::start("sleep", {"30"}, "");
    ASSERT_TRUE(sleeper.started());
    // 50 ms is far short of the 30-second sleep, so an empty result shows waitFor returns when its
    // limit runs out.
    EXPECT_FALSE(sleeper.waitFor(50ms).has_value()); // still running: no waiting forever
    ::kill(sleeper.pid(), SIGTERM);
    const ChildProcess::Exit exit = finish(sleeper);
    // A child ended by a signal is reported as Signalled, with the signal number as its code.
    EXPECT_EQ(exit.kind, ChildProcess::Exit::Kind::Signalled);
    EXPECT_EQ(exit.code, SIGTERM);
}

TEST_F(ChildProcessTest, InputThatDoesNotFitThePipeIsRefused)
{
    // 4 << 20 is 4 MiB of input, meant to be more than the pipe to the child can take; start
    // refuses it with Failed instead of starting.
    ChildProcess child = ChildProcess::start("cat", {}, std::string(4 << 20, 'x'));
    EXPECT_FALSE(child.started());
    EXPECT_EQ(child.error(), ChildProcess::StartError::Failed);
}
