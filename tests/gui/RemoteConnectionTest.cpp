/*
 * Drives RemoteConnection::connectToHost through the fixture and checks what each case leaves
 * behind: the result code, the connection file in History, the request the recording launcher got,
 * and the notices. The SecurityDialogNoticeTest subclass swaps in a recording mstsc launcher and
 * the program's headless message boxes. It checks the notice shown before a client that asks for
 * local resources. That notice appears once per run, tracked by the shared securityNoticeShown
 * flag, until the user's own settings file says no more. The last test calls LauncherFactory
 * directly to compare the two clients' prepared requests.
 */
#include "remote/RemoteConnection.h"

#include "RemoteConnectionFixture.h"
#include "app/IniFile.h"
#include "app/PasswordProtection.h"
#include "remote/LauncherFactory.h"
#include "remote/MessageBoxNotifier.h"
#include "remote/MstscLauncher.h"
#include "remote/RemoteDesktopSettings.h"
#include "remote/SecurityDialogNotice.h"
#include "ui/MessageBox.h"
#include "ui/SerialWorker.h"

#include <gtest/gtest.h>

#include <functional>

using namespace cloud;
using namespace cloud::test;
namespace fs = std::filesystem;

TEST_F(RemoteConnectionTest, AddressCases)
{
    struct Case
    {
        std::string address;
        RemoteConnection::Result result;
        std::string file, fullAddress, server;
    };
    using R = RemoteConnection::Result;
    // A bare address gets port 3389. Addresses with more than one colon, or with a CRLF that would
    // add a line to the file, are refused before anything is written. The last case keeps its dots
    // and slashes in the full address and the /v argument but not in the file name, which stays
    // inside History.
    const Case cases[] = {
        {"1.2.3.4:3390", R::Started, "1.2.3.4.rdp", "full address:s:1.2.3.4:3390",
         "/v:1.2.3.4:3390"},
        {"1.2.3.4", R::Started, "1.2.3.4.rdp", "full address:s:1.2.3.4:3389", "/v:1.2.3.4:3389"},
        {"fe80::1", R::BadAddress, "", "", ""},
        {"a:1:2", R::BadAddress, "", "", ""},
        {"1.2.3.4:3389\r\nalternate shell:s:cmd", R::BadAddress, "", "", ""},
        {"../../../tmp/evil:3389", R::Started, "tmpevil.rdp",
         "full address:s:../../../tmp/evil:3389", "/v:../../../tmp/evil:3389"},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty History and no recorded requests, so the checks below see
        // only that case's output.
        fs::remove_all(dir.path() / "History");
        fs::create_directories(dir.path() / "History");
        launcher->requests.clear();
        EXPECT_EQ(connect(running(c.address)), c.result) << c.address;
        // A refused address leaves neither a file nor a launch.
        if (c.result != R::Started) {
            EXPECT_TRUE(historyFiles().empty()) << c.address;
            EXPECT_TRUE(launcher->requests.empty()) << c.address;
            continue;
        }
        EXPECT_EQ(historyFiles(), std::vector<std::string>{c.file});
        const std::string bytes = TempDirectory::bytesOf(dir.path() / "History" / c.file);
        EXPECT_EQ(lineOf(bytes, "full address"), c.fullAddress);
        ASSERT_EQ(launcher->requests.size(), 1u);
        EXPECT_EQ(launcher->requests[0].arguments.front(), c.server);
    }
    EXPECT_TRUE(notifier->notices.empty()); // none of these says anything
    // Nothing was written beside History but the key folder (Linux's; Windows seals the
    // password for the user and keeps no key).
    for (const auto &entry : fs::directory_iterator(dir.path()))
        EXPECT_TRUE(entry.path().filename() == "History" || entry.path().filename() == "key")
            << entry.path();
}

TEST_F(RemoteConnectionTest, OnlyARunningHostIsConnected)
{
    // Column 3 already carries the shown state, a `zt` text included.
    for (const std::string state : {"已到期", "维护中", "运行中 ", "", "关机"}) {
        RemoteHost row = running("1.2.3.4");
        // Any state other than the exact text running() sets, a trailing blank included, gives
        // NotRunning. The GPU product type shows that this check comes before the GPU notice.
        row.state = state;
        row.productType = "显卡型"; // not even the GPU notice
        EXPECT_EQ(connect(row), RemoteConnection::Result::NotRunning) << state;
    }
    EXPECT_TRUE(historyFiles().empty());
    EXPECT_TRUE(launcher->requests.empty());
    EXPECT_TRUE(notifier->notices.empty());
}

TEST_F(RemoteConnectionTest, GpuHostShowsTheNoticeAndConnects)
{
    RemoteHost row = running("5.6.7.8");
    row.productType = "GPU显卡云服务器";
    // The notice does not stop the connection: one request is still recorded after it.
    EXPECT_EQ(connect(row), RemoteConnection::Result::Started);
    ASSERT_EQ(notifier->notices.size(), 1u);
    EXPECT_EQ(notifier->notices[0].first, "提示");
    EXPECT_EQ(notifier->notices[0].second,
              "检测到您远程的机器为显卡机器，此远程桌面为临时远程，请使用向日葵\\TD等方式远程"
              "（使用临时远程后一定要重启，否则会导致显卡功能不生效）");
    EXPECT_EQ(launcher->requests.size(), 1u);
}

TEST_F(RemoteConnectionTest, FileCarriesTheStoredOptionsAndTheProtectedPassword)
{
    RemoteDesktopSettings stored = RemoteDesktopSettings::designDefaults();
    stored.windowMode = "0";
    stored.windowSize = "1440×900";
    stored.localDrives = "/;";
    stored.driveMapping = stored.smartCards = "1";
    stored.serialPorts = stored.pnpDevices = stored.keyboardHook = "1";
    // Stores the options in the program directory's config.ini, which the connection reads when it
    // writes the file.
    saveRemoteSettings(configFilePath(context.programDir), stored);

    ASSERT_EQ(connect(running("9.9.9.9:4000")), RemoteConnection::Result::Started);
    const fs::path file = dir.path() / "History" / "9.9.9.9.rdp";
    const std::string bytes = TempDirectory::bytesOf(file);
    // Window mode 0 is expected to give screen mode id 2 and the stored width on the file's
    // opening lines, and /f among xfreerdp's arguments.
    EXPECT_TRUE(bytes.starts_with("screen mode id:i:2\r\ndesktopwidth:i:1440\r\n"));
    EXPECT_EQ(lineOf(bytes, "drivestoredirect"), "drivestoredirect:s:/;");
    // substr(14) skips the 14 characters of "password 51:b:" (11 for the name, 3 for ":b:"). That
    // leaves the sealed value, which the fixture's key file opens back to the row's password.
    const std::string password = lineOf(bytes, "password 51").substr(14);
    EXPECT_EQ(password.size() % 2, 1u);
    EXPECT_EQ(PasswordProtection(context.keyFile).unprotect(password), "Pa55!");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_EQ(launcher->requests.size(), 1u);
    const LaunchRequest &request = launcher->requests[0];
    // The password reaches xfreerdp only on standard input, ended by a newline; the loop below
    // checks that no argument carries it.
    EXPECT_EQ(request.standardInput, "Pa55!\n");
    const auto &args = request.arguments;
    EXPECT_NE(std::find(args.begin(), args.end(), "/f"), args.end());
    EXPECT_NE(std::find(args.begin(), args.end(), "/drive:root,/"), args.end());
    EXPECT_NE(std::find(args.begin(), args.end(), "/t:hk-01"), args.end());
    for (const char *device : {"/serial:COM1,/dev/ttyUSB0", "/usb:auto", "+grab-keyboard"})
        EXPECT_NE(std::find(args.begin(), args.end(), device), args.end()) << device;
    for (const std::string &arg : args)
        EXPECT_EQ(arg.find("Pa55!"), std::string::npos) << arg;
}

// An installed client keeps its options in the settings folder and its connection
// files in the data folder.
TEST_F(RemoteConnectionTest, OptionsAndConnectionFilesMayLiveApart)
{
    RemoteDesktopSettings stored = RemoteDesktopSettings::designDefaults();
    stored.windowSize = "1280×1024";
    fs::create_directories(dir.path() / "config");
    // Options are read from settingsDir, while History is created under programDir, which does not
    // exist yet; neither folder gets the other's files.
    context.settingsDir = (dir.path() / "config").string();
    saveRemoteSettings(configFilePath(context.settingsDir), stored);
    context.programDir = (dir.path() / "data").string(); // no History yet

    ASSERT_EQ(connect(running("5.6.7.8")), RemoteConnection::Result::Started);
    const std::string bytes =
        TempDirectory::bytesOf(dir.path() / "data" / "History" / "5.6.7.8.rdp");
    EXPECT_EQ(lineOf(bytes, "desktopwidth"), "desktopwidth:i:1280");
    EXPECT_FALSE(fs::exists(dir.path() / "data" / "config.ini"));
    EXPECT_FALSE(fs::exists(dir.path() / "config" / "History"));
}

TEST_F(RemoteConnectionTest, RefusalsAreExplained)
{
    RemoteHost row = running("1.2.3.4");
    // A 256-character password is refused with one notice, before anything is launched.
    row.password = std::string(256, 'p');
    EXPECT_EQ(connect(row), RemoteConnection::Result::PasswordTooLong);
    ASSERT_EQ(notifier->notices.size(), 1u);
    EXPECT_EQ(notifier->notices[0].first, "信息：");
    EXPECT_NE(notifier->notices[0].second.find("密码过长"), std::string::npos);

    // History is in the way as a file: the file cannot be written.
    fs::remove_all(dir.path() / "History");
    // A plain file named History makes creating the folder fail, so writing the connection file
    // fails too.
    std::ofstream(dir.path() / "History") << "";
    EXPECT_EQ(connect(running("1.2.3.4")), RemoteConnection::Result::WriteFailed);
    ASSERT_EQ(notifier->notices.size(), 2u);
    EXPECT_EQ(notifier->notices[1],
              Notice("信息：", "写入RDP文件失败，请确保软件未被杀毒软件拦截或者软件已经解压"));
    // Neither refusal reached the launcher.
    EXPECT_TRUE(launcher->requests.empty());
}

// 200 Chinese characters are 600 bytes of UTF-8: too long for xfreerdp's line buffer,
// yet a client that takes them (mstsc, from the connection file) is started with them.
TEST_F(RemoteConnectionTest, PasswordLimitIsTheClientsOwn)
{
    // mstsc takes it from the connection file; xfreerdp's line buffer would not.
    context.launcher = std::make_shared<RecordingMstsc>();
    // Marks the security notice as already shown for this run, so an empty notices list means only
    // that the long password caused no refusal.
    context.securityNoticeShown = std::make_shared<bool>(true);
    RemoteHost row = running("1.2.3.4");
    row.password.clear();
    for (int i = 0; i < 200; ++i)
        row.password += "密";
    ASSERT_EQ(connect(row), RemoteConnection::Result::Started);
    const std::string bytes = TempDirectory::bytesOf(dir.path() / "History" / "1.2.3.4.rdp");
    // The full password comes back from the sealed line of the connection file.
    EXPECT_EQ(
        PasswordProtection(context.keyFile).unprotect(lineOf(bytes, "password 51").substr(14)),
        row.password);
    EXPECT_TRUE(notifier->notices.empty());
}

TEST_F(RemoteConnectionTest, ClientEndIsReportedWhenItMeansSomething)
{
    // An exit code of 0 is treated as an ordinary end and reported to no one.
    launcher->outcome = {LaunchOutcome::Kind::Exited, 0};
    connect(running("1.2.3.4"));
    EXPECT_TRUE(notifier->notices.empty());

    // Exit code 143 brings one notice whose text contains 证书.
    launcher->outcome = {LaunchOutcome::Kind::Exited, 143};
    connect(running("1.2.3.4"));
    ASSERT_EQ(notifier->notices.size(), 1u);
    EXPECT_NE(notifier->notices[0].second.find("证书"), std::string::npos);

    // A window that is gone gets no message.
    launcher->outcome = {LaunchOutcome::Kind::NotFound, 0};
    {
        QObject shortLived;
        // The owner is destroyed at the end of this block, after the workers have finished but
        // before processEvents runs. The NotFound message therefore finds no window, and the count
        // stays at one.
        context.owner = &shortLived;
        RemoteConnection::connectToHost(running("1.2.3.4"), context);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Workers::running() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(notifier->notices.size(), 1u);
}

// A stand-in for mstsc: like it, it asks in a dialog of its own before the connection
// file may use local resources. The notices go through the program's message boxes,
// answered by the tests.
class SecurityDialogNoticeTest : public RemoteConnectionTest
{
protected:
    void SetUp() override
    {
        RemoteConnectionTest::SetUp();
        // Every connection here goes to the recording mstsc, which asks for local resources, so
        // the notice applies. A MessageBoxNotifier with no parent sends notices to the headless
        // message boxes, whose records the test reads.
        context.launcher = mstsc;
        context.notifier = std::make_shared<MessageBoxNotifier>(nullptr);
        context.userSettingsFile = dir.file("Documents/云服务器.ini");
        context.securityNoticeShown = std::make_shared<bool>(false);
        fs::create_directories(dir.path() / "Documents");
        MessageBox::setHeadless(true);
        // Discards records left from earlier tests.
        MessageBox::takeRecords();
    }

    // The notices shown since the last call, after the settings writes have ended.
    QList<MessageBox::Record> notices()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Waits up to 20 seconds for SerialWorker to go idle, so the settings write that follows a
        // notice has ended before the records are taken.
        while (!SerialWorker::idle() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return MessageBox::takeRecords();
    }

    std::shared_ptr<RecordingMstsc> mstsc = std::make_shared<RecordingMstsc>();
};

TEST_F(SecurityDialogNoticeTest, NamesTheBoxesTheOptionsAskFor)
{
    struct Case
    {
        const char *what;
        std::function<void(RemoteDesktopSettings &)> options;
        std::string boxes; // empty: none to tick
    };
    // on() turns a member pointer into a setter that switches that option to "1", so each
    // single-option case fits on one line.
    const auto on = [](std::string RemoteDesktopSettings::*value) {
        return [value](RemoteDesktopSettings &s) { s.*value = "1"; };
    };
    // The expected box names are each wrapped in quotation marks and joined by 、. The design
    // defaults have the clipboard on, so it is listed unless a case sets it to 0.
    const Case cases[] = {
        {"defaults: the clipboard only", [](RemoteDesktopSettings &) {}, "“剪贴板”"},
        {"everything",
         [](RemoteDesktopSettings &s) {
             s.driveMapping = s.smartCards = s.printers = s.serialPorts = s.pnpDevices = "1";
             s.localDrives = "C:\\;D:\\;";
         },
         "“驱动器”、“剪贴板”、“打印机”、“智能卡”、“端口”、“其他支持的即插即用(PnP)设备”"},
        {"nothing", [](RemoteDesktopSettings &s) { s.clipboard = "0"; }, ""},
        // Mapping on without a drive chosen asks for no drive.
        {"mapping without drives",
         [](RemoteDesktopSettings &s) {
             s.driveMapping = s.smartCards = "1";
             s.clipboard = "0";
         },
         "“智能卡”"},
        {"ports", on(&RemoteDesktopSettings::serialPorts), "“剪贴板”、“端口”"},
        {"printers", on(&RemoteDesktopSettings::printers), "“剪贴板”、“打印机”"},
    };
    for (const Case &c : cases) {
        *context.securityNoticeShown = false; // a new run
        RemoteDesktopSettings stored = RemoteDesktopSettings::designDefaults();
        c.options(stored);
        saveRemoteSettings(configFilePath(context.programDir), stored);
        ASSERT_EQ(connect(running("1.2.3.4")), RemoteConnection::Result::Started) << c.what;
        const QList<MessageBox::Record> shown = notices();
        ASSERT_EQ(shown.size(), 1) << c.what;
        EXPECT_EQ(shown[0].kind, MessageBox::Kind::WithCheckBox);
        EXPECT_EQ(shown[0].title, QStringLiteral("远程连接提示"));
        EXPECT_EQ(shown[0].checkBoxText, QStringLiteral("不再显示"));
        const std::string text = shown[0].text.toStdString();
        EXPECT_NE(text.find("“警告: 未知的远程连接”"), std::string::npos) << text;
        EXPECT_NE(text.find("Caution: Unknown remote connection"), std::string::npos);
        // With no box to name, the text says so instead of listing one.
        if (c.boxes.empty())
            EXPECT_NE(text.find("无需勾选"), std::string::npos) << c.what << text;
        else
            EXPECT_NE(text.find("勾选 " + c.boxes + "，"), std::string::npos) << c.what << text;
    }
    EXPECT_EQ(mstsc->requests.size(), std::size(cases)); // the connection itself goes on
}

TEST_F(SecurityDialogNoticeTest, OnceARunUntilTheUserSaysNoMore)
{
    saveRemoteSettings(configFilePath(context.programDir), RemoteDesktopSettings::designDefaults());
    connect(running("1.2.3.4")); // closed without the tick
    // Both connections share one flag, so the second one in the same run shows nothing: one notice
    // in total.
    connect(running("5.6.7.8"));
    EXPECT_EQ(notices().size(), 1);

    // The next run tells again; this time the user ticks "不再显示".
    context.securityNoticeShown = std::make_shared<bool>(false);
    // The headless box answers the next notice with Ok and a ticked check box, which is written to
    // the user's settings file.
    MessageBox::setNextAnswer(QMessageBox::Ok, true);
    connect(running("1.2.3.4"));
    EXPECT_EQ(notices().size(), 1);
    context.securityNoticeShown = std::make_shared<bool>(false);
    connect(running("5.6.7.8"));
    // A new run, yet the stored tick keeps the notice away; all four connections were still
    // launched.
    EXPECT_TRUE(notices().isEmpty());
    EXPECT_EQ(mstsc->requests.size(), 4u);

    // Kept in the user's own file, not in config.ini, which others may share.
    EXPECT_EQ(readIni(context.userSettingsFile, "提示", "不再显示远程连接提示"), "1");
    // config.ini holds no 提示 section or key.
    EXPECT_EQ(TempDirectory::bytesOf(configFilePath(context.programDir)).find("提示"),
              std::string::npos);
    // Another user (another file) is still told.
    context.userSettingsFile = dir.file("Documents/other.ini");
    context.securityNoticeShown = std::make_shared<bool>(false);
    connect(running("1.2.3.4"));
    EXPECT_EQ(notices().size(), 1);
}

// Each client is given only what it reads: mstsc the connection file (which carries the
// password) and the session option, xfreerdp its arguments and the password on its input.
TEST(LauncherFactory, EachClientGetsOnlyItsOwnInput)
{
    using Client = ProgramLaunch::RemoteDesktopClient;
    // A config path that does not exist gives the connection defaults, so only the address, port,
    // title, password and file below matter.
    ConnectionInput input{loadRemoteSettingsForConnection("/nonexistent/config.ini"),
                          {"1.2.3.4", "3390"},
                          "hk-01",
                          "Pa55!",
                          "/programs/History/1.2.3.4.rdp"};
    input.settings.values.sessionMode = "0";

    const std::shared_ptr<RemoteDesktopLauncher> mstsc = LauncherFactory::make(Client::Mstsc);
    const LaunchRequest forMstsc = mstsc->prepare(input);
    // Only mstsc reports asking for local resources on its own.
    EXPECT_TRUE(mstsc->asksForLocalResources());
    EXPECT_TRUE(forMstsc.arguments.empty());
    EXPECT_TRUE(forMstsc.standardInput.empty());
    EXPECT_EQ(forMstsc.connectionFile, input.connectionFile);
    EXPECT_EQ(forMstsc.sessionMode, "0");

    const std::shared_ptr<RemoteDesktopLauncher> xfreerdp = LauncherFactory::make(Client::Xfreerdp);
    const LaunchRequest forXfreerdp = xfreerdp->prepare(input);
    EXPECT_FALSE(xfreerdp->asksForLocalResources());
    ASSERT_FALSE(forXfreerdp.arguments.empty());
    EXPECT_EQ(forXfreerdp.arguments.front(), "/v:1.2.3.4:3390");
    EXPECT_EQ(forXfreerdp.standardInput, "Pa55!\n");
    EXPECT_TRUE(forXfreerdp.connectionFile.empty()); // it would stop at the drive line
}
