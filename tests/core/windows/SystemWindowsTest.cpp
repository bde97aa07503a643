// The Windows back end against the system itself: the Documents folder, the
// program directory, wide file names, the device key's sources, the drive list.
#include "app/ProgramPaths.h"
#include "platform/AtomicFile.h"
#include "platform/ChildProcess.h"
#include "platform/DeviceKey.h"
#include "platform/DriveList.h"
#include "platform/ProcessStart.h"
#include "platform/SystemPaths.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <regex>

using namespace cloud;
namespace fs = std::filesystem;

namespace {

// Converts in two calls: the first, with no buffer, returns the number of UTF-16 units needed, and
// the second fills that many. The length is passed explicitly, so no terminator is counted.
fs::path wide(const std::string &utf8)
{
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                        length);
    return fs::path(text);
}

std::string contentOf(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(SystemWindows, FoldersComeFromTheSystem)
{
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    // The program directory must equal the folder of the running executable as the system reports
    // it. Both are compared as wide paths, so non-ASCII names compare exactly.
    EXPECT_EQ(wide(programDirectory()), fs::path(exe).parent_path());

    const std::string documents = SystemPaths::documentsFolder();
    ASSERT_FALSE(documents.empty());
    // documentsDirectory must agree with the folder the system back end reports.
    EXPECT_EQ(documentsDirectory(), documents);
    EXPECT_TRUE(fs::is_directory(wide(documents)));
}

TEST(SystemWindows, FilesWithChineseNamesAreReplacedWhole)
{
    // The process id keeps the directories of runs that happen at the same time apart.
    const fs::path dir =
        fs::temp_directory_path() / ("cloud-win-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(dir);
    const std::u8string dirU8 = dir.u8string();
    // The UTF-8 bytes of the temp path are copied into a std::string, because the functions under
    // test take UTF-8 text.
    const std::string dirText(dirU8.begin(), dirU8.end());
    const std::string file = dirText + "/更新配置.ini";
    ASSERT_TRUE(replaceFileAtomically(file, "first", 0600));
    // The second call replaces an existing file, and reading it back must give only the new
    // content.
    ASSERT_TRUE(replaceFileAtomically(file, "second", 0600));
    EXPECT_EQ(contentOf(wide(file)), "second");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1); // no temporary left
    // Replacing a file in a missing folder must fail rather than create the folder.
    EXPECT_FALSE(replaceFileAtomically(dirText + "/missing/x.ini", "x", 0600));
    EXPECT_TRUE(SystemPaths::makeDirectories(dirText + "/History"));
    EXPECT_TRUE(SystemPaths::isDirectory(dirText + "/History"));
    fs::remove_all(dir);
}

TEST(SystemWindows, DeviceKeySources)
{
    const DeviceKeySources sources = collectDeviceKeySources();
    // cpuPart is two decimal numbers, each of which may start with a minus, as in "123-456".
    // diskPart is one decimal number that may start with a minus.
    EXPECT_TRUE(std::regex_match(sources.cpuPart, std::regex("-?[0-9]+-?[0-9]+")))
        << sources.cpuPart;
    EXPECT_TRUE(std::regex_match(sources.diskPart, std::regex("-?[0-9]+"))) << sources.diskPart;
    DWORD serial = 0;
    ASSERT_TRUE(GetVolumeInformationW(L"C:\\", nullptr, 0, &serial, nullptr, nullptr, nullptr, 0));
    // volumePart is the serial of C: read as a signed 32-bit number. For example, a serial of
    // 4294967295 gives "-1".
    EXPECT_EQ(sources.volumePart, std::to_string(static_cast<std::int32_t>(serial)));
    // An empty adapter part is allowed; otherwise it is six upper-case hex pairs joined by
    // hyphens.
    EXPECT_TRUE(sources.adapterPart.empty() ||
                std::regex_match(sources.adapterPart, std::regex("([0-9A-F]{2}-){5}[0-9A-F]{2}")))
        << sources.adapterPart;
    const std::string key = computeDeviceKey();
    EXPECT_TRUE(std::regex_match(key, std::regex("[0-9A-F]{16}"))) << key;
    // A second computation must give the same 16 upper-case hex digits, so the key depends on
    // nothing that changes between calls.
    EXPECT_EQ(computeDeviceKey(), key);
}

TEST(SystemWindows, DriveListShowsFixedDrivesByLetter)
{
    const std::vector<DriveEntry> drives = DriveList::localFixedDrives();
    ASSERT_FALSE(drives.empty());
    for (const DriveEntry &drive : drives) {
        EXPECT_TRUE(std::regex_match(drive.name, std::regex("[A-Z]:"))) << drive.name;
        // Each listed drive must be fixed according to GetDriveTypeW, which is asked about the
        // root with a trailing backslash.
        EXPECT_EQ(GetDriveTypeW(wide(drive.name + "\\").c_str()), static_cast<UINT>(DRIVE_FIXED));
    }
    // C: must come first, which means the list is ordered by letter and includes C:.
    EXPECT_EQ(drives.front().name, "C:");
    EXPECT_FALSE(drives.front().fileSystem.empty());
}

TEST(SystemWindows, ChildProcessExitCodesAndMissingPrograms)
{
    // cmd.exe /c exit 7 ends with exit code 7, and the wait is limited to 30 seconds.
    ChildProcess child = ChildProcess::start("cmd.exe", {"/c", "exit 7"}, "");
    ASSERT_TRUE(child.started());
    const auto exit = child.waitFor(std::chrono::seconds(30));
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->kind, ChildProcess::Exit::Kind::Exited);
    EXPECT_EQ(exit->code, 7);

    const ChildProcess missing = ChildProcess::start("no-such-program-here.exe", {}, "");
    // A program that cannot be found must be reported as NotFound rather than as a general failure
    // to start.
    EXPECT_FALSE(missing.started());
    EXPECT_EQ(missing.error(), ChildProcess::StartError::NotFound);
}

TEST(SystemWindows, ProcessStartIsCountedFromTheProcessCreation)
{
    const long long first = millisecondsSinceProcessStart();
    ASSERT_GE(first, 0);
    // After a 30 ms sleep, at least 20 ms more must be counted, which leaves room for the timer's
    // coarse steps.
    Sleep(30);
    EXPECT_GE(millisecondsSinceProcessStart(), first + 20);
}

// The Wine runs (scripts/wine-customer.sh) are a customer's Chinese Windows: code
// page 936, a user whose name has Chinese characters, and the programs in a folder
// whose name has Chinese characters and a blank.
TEST(SystemWindows, RunsAsACustomersWindows)
{
    // Code page 936 is checked directly. The checks on the program directory and the Documents
    // folder then show that Chinese names arrive intact in UTF-8.
    EXPECT_EQ(GetACP(), 936u);
    EXPECT_NE(programDirectory().find("云 客户端"), std::string::npos) << programDirectory();
    const std::string documents = SystemPaths::documentsFolder();
    EXPECT_NE(documents.find("\\张三\\"), std::string::npos) << documents;
}
