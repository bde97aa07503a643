/*
 * Checks how FreeRdpArguments turns connection settings, a host and port, a window title, the
 * local drives and the serial ports into the client's switch list, and how FreeRdpExit turns a
 * finished launch into a message for the user. Every argument test starts from designSettings()
 * and changes only the settings it is about. Most tests filter the built list down to the switches
 * they check. The first two compare the whole list, so there the order of the switches matters
 * too.
 */
#include "remote/FreeRdpArguments.h"
#include "remote/FreeRdpExit.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace cloud;

namespace {

using Args = std::vector<std::string>;

// Design defaults at 800x600; the mending test below expects this same size when a width or height
// is unusable.
ConnectionSettings designSettings()
{
    ConnectionSettings s;
    s.values = RemoteDesktopSettings::designDefaults();
    s.width = "800";
    s.height = "600";
    return s;
}

// Whole-argument match only, so "/admin" does not match "/admin-x".
bool has(const Args &args, const std::string &arg)
{
    return std::find(args.begin(), args.end(), arg) != args.end();
}

} // namespace

TEST(FreeRdpArguments, DesignOptions)
{
    // The trailing argument is the list of local drives; with the optional serial-port list left
    // out, no "/serial" switch appears. The title is passed through unchanged, Chinese characters
    // included.
    const Args args =
        FreeRdpArguments::build(designSettings(), {"1.2.3.4", "3390"}, "香港云-01", {});
    // The password goes in on standard input ("/from-stdin:force"), and the certificate is trusted
    // on first use ("/cert:tofu"); both come before the display switches.
    EXPECT_EQ(args, (Args{"/v:1.2.3.4:3390", "/u:administrator", "/from-stdin:force", "/cert:tofu",
                          "/t:香港云-01", "/size:800x600", "/bpp:32", "/floatbar", "+clipboard",
                          "/audio-mode:2", "+auto-reconnect", "-themes", "-grab-keyboard"}));
}

TEST(FreeRdpArguments, EveryOptionHasItsSwitch)
{
    ConnectionSettings s = designSettings();
    RemoteDesktopSettings &v = s.values;
    // Each value below turns a design default around. "0" here gives "/f" (full screen) in place
    // of "/size:...", connection bar "0" drops "/floatbar", audio "0" gives "/audio-mode:0",
    // reconnect "0" drops "+auto-reconnect", and themes "1" drops "-themes".
    v.windowMode = "0";
    v.colorDepth = "16";
    v.connectionBar = "0";
    v.clipboard = "0";
    v.printers = "1";
    v.serialPorts = "1";
    v.smartCards = "1";
    v.pnpDevices = "1";
    v.audioPlayback = "0";
    v.audioCapture = "1";
    v.reconnect = "0";
    v.compression = "0";
    v.wallpaper = "0";
    v.themes = "1";
    v.keyboardHook = "0";
    v.sessionMode = "1";
    // The serial ports are numbered COM1, COM2, … in the order they are given.
    const Args args =
        FreeRdpArguments::build(s, {"h", "3389"}, "t", {}, {"/dev/ttyS0", "/dev/ttyUSB0"});
    EXPECT_EQ(args,
              (Args{"/v:h:3389", "/u:administrator", "/from-stdin:force", "/cert:tofu", "/t:t",
                    "/f", "/bpp:16", "-clipboard", "/printer", "/serial:COM1,/dev/ttyS0",
                    "/serial:COM2,/dev/ttyUSB0", "/smartcard", "/usb:auto", "/audio-mode:0",
                    "/microphone", "-compression", "-wallpaper", "-grab-keyboard", "/admin"}));
    // Never the switches that would weaken the connection or show the password.
    for (const std::string &arg : args) {
        EXPECT_FALSE(arg.starts_with("/p:")) << arg;
        EXPECT_NE(arg, "/cert:ignore");
        EXPECT_NE(arg, "/cert-ignore");
    }
    // Session mode "0" still adds "/admin", the same as "1"; only "2" leaves it out.
    v.sessionMode = "0";
    EXPECT_TRUE(has(FreeRdpArguments::build(s, {"h", "1"}, "t", {}), "/admin"));
    v.sessionMode = "2";
    EXPECT_FALSE(has(FreeRdpArguments::build(s, {"h", "1"}, "t", {}), "/admin"));
}

// 组合键 decides whether the client holds the keyboard, so that key combinations reach the
// remote computer: "1" always, "2" only in full screen, "0" never.
TEST(FreeRdpArguments, KeyCombinationsFollowTheKeyboardGrab)
{
    struct Case
    {
        const char *hook, *windowMode, *grab;
    };
    // Hook "2" grabs only when the window mode is "0" (full screen); an empty window mode counts
    // as windowed. An empty or unknown hook ("", "3") emits no grab switch at all, neither + nor
    // -.
    const Case cases[] = {{"0", "1", "-grab-keyboard"},
                          {"0", "0", "-grab-keyboard"},
                          {"1", "1", "+grab-keyboard"},
                          {"1", "0", "+grab-keyboard"},
                          {"2", "1", "-grab-keyboard"},
                          {"2", "0", "+grab-keyboard"},
                          {"2", "", "-grab-keyboard"},
                          {"", "0", ""},
                          {"3", "0", ""}};
    for (const Case &c : cases) {
        ConnectionSettings s = designSettings();
        s.values.keyboardHook = c.hook;
        s.values.windowMode = c.windowMode;
        Args grabs;
        for (const std::string &arg : FreeRdpArguments::build(s, {"h", "1"}, "t", {})) {
            if (arg.ends_with("grab-keyboard"))
                grabs.push_back(arg);
        }
        // An empty expected string stands for "no grab switch"; otherwise exactly one is expected.
        EXPECT_EQ(grabs, *c.grab ? Args{c.grab} : Args{}) << c.hook << "/" << c.windowMode;
    }
}

// 串行口 shares every serial port of this machine, PnP设备 the USB devices plugged in during
// the session; off, neither is shared.
TEST(FreeRdpArguments, SerialPortsAndPlugAndPlayDevices)
{
    struct Case
    {
        const char *serial, *pnp;
        std::vector<std::string> ports;
        Args expected;
    };
    // Only an enabled flag "1" shares anything. The comma case shows that numbering counts only
    // the ports kept: the skipped path takes no number, so "/dev/ttyS1" becomes COM1.
    const Case cases[] = {
        {"1", "0", {"/dev/ttyS0"}, {"/serial:COM1,/dev/ttyS0"}},
        {"1",
         "1",
         {"/dev/ttyS0", "/dev/ttyACM0"},
         {"/serial:COM1,/dev/ttyS0", "/serial:COM2,/dev/ttyACM0", "/usb:auto"}},
        {"0", "1", {"/dev/ttyS0"}, {"/usb:auto"}},
        {"0", "0", {"/dev/ttyS0"}, {}},
        {"1", "", {}, {}},
        // A comma would end the path and start the client's next field.
        {"1", "0", {"/dev/odd,name", "/dev/ttyS1"}, {"/serial:COM1,/dev/ttyS1"}},
    };
    for (const Case &c : cases) {
        ConnectionSettings s = designSettings();
        s.values.serialPorts = c.serial;
        s.values.pnpDevices = c.pnp;
        Args devices;
        for (const std::string &arg : FreeRdpArguments::build(s, {"h", "1"}, "t", {}, c.ports)) {
            if (arg.starts_with("/serial") || arg.starts_with("/usb"))
                devices.push_back(arg);
        }
        EXPECT_EQ(devices, c.expected) << c.serial << c.pnp;
    }
}

TEST(FreeRdpArguments, SharesTheStoredDrivesThatStillExist)
{
    ConnectionSettings s = designSettings();
    // The stored drives form a semicolon list. "/gone" is stored but no longer exists, "/home"
    // exists but is not stored, and the trailing ";" adds nothing. So only "/", "/data" and "/srv"
    // are shared, in stored order.
    s.values.localDrives = "/;/gone;/data;/srv;";
    const std::vector<DriveEntry> drives = {{"/", "", "ext4"},
                                            {"/data", "Big, Disk", "xfs"},
                                            {"/home", "", "ext4"},
                                            {"/srv", "", "ext4"}};
    Args shares;
    for (const std::string &arg : FreeRdpArguments::build(s, {"h", "1"}, "t", drives)) {
        if (arg.starts_with("/drive:"))
            shares.push_back(arg);
    }
    // The share name is "root" for "/", otherwise the label with each comma replaced by "_" ("Big,
    // Disk" → "Big_ Disk"), or else the last path part when there is no label ("/srv" → "srv").
    EXPECT_EQ(shares, (Args{"/drive:root,/", "/drive:Big_ Disk,/data", "/drive:srv,/srv"}));
}

TEST(FreeRdpArguments, ValuesTheClientWouldRejectAreMended)
{
    struct Case
    {
        const char *bits, *bpp;
    };
    // Depths are rounded up to a depth the client takes and capped at 32 (4→8, 12→15, 64→32).
    // Empty or non-numeric text gives "", so no depth is chosen.
    for (const Case &c :
         {Case{"4", "8"}, Case{"8", "8"}, Case{"12", "15"}, Case{"15", "15"}, Case{"24", "24"},
          Case{"32", "32"}, Case{"64", "32"}, Case{"", ""}, Case{"x", ""}})
        EXPECT_EQ(FreeRdpArguments::colorDepth(c.bits), c.bpp) << c.bits;

    ConnectionSettings s = designSettings();
    // Empty, non-numeric, zero and oversized values each leave the switch at 800x600 rather than
    // passing the bad number on.
    for (const auto &[w, h] : std::vector<std::pair<std::string, std::string>>{
             {"", "600"}, {"1440", ""}, {"abc", "1"}, {"0", "600"}, {"99999999", "1"}}) {
        s.width = w;
        s.height = h;
        EXPECT_TRUE(has(FreeRdpArguments::build(s, {"h", "1"}, "t", {}), "/size:800x600"))
            << w << h;
    }
    // An empty port is left to the client's own default.
    EXPECT_EQ(FreeRdpArguments::build(s, {"h", ""}, "t", {}).front(), "/v:h");
}

TEST(FreeRdpExit, Meanings)
{
    using K = LaunchOutcome::Kind;
    // These exit codes count as an ordinary end of the session, so no message is shown.
    for (int normal : {0, 1, 2, 11, 145})
        EXPECT_EQ(FreeRdpExit::message({K::Exited, normal}), "") << normal;
    EXPECT_NE(FreeRdpExit::message({K::Exited, 147}).find("无法连接"), std::string::npos);
    EXPECT_NE(FreeRdpExit::message({K::Exited, 131}).find("无法连接"), std::string::npos);
    EXPECT_NE(FreeRdpExit::message({K::Exited, 134}).find("密码"), std::string::npos);
    EXPECT_NE(FreeRdpExit::message({K::Exited, 143}).find("证书"), std::string::npos);
    EXPECT_NE(FreeRdpExit::message({K::Exited, 140}).find("找不到"), std::string::npos);
    // An unknown code is reported with its number in the text.
    EXPECT_NE(FreeRdpExit::message({K::Exited, 99}).find("代码 99"), std::string::npos);
    // A client that cannot be started names the package to install.
    EXPECT_NE(FreeRdpExit::message({K::NotFound, 0}).find("freerdp2-x11"), std::string::npos);
    EXPECT_NE(FreeRdpExit::message({K::Signalled, 11}).find("意外终止"), std::string::npos);
    // Signal 15 (a termination request) counts as a normal end, while signal 11 is reported as a
    // crash. An abandoned launch says nothing.
    EXPECT_EQ(FreeRdpExit::message({K::Signalled, 15}), "");
    EXPECT_EQ(FreeRdpExit::message({K::Abandoned, 0}), "");
}
