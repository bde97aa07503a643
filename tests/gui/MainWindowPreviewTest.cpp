/*
 * Renders a picture of the main window filled with five demo hosts, only when
 * CLOUD_MAIN_SCREENSHOT names a target file. A fake service answers the session check, the user
 * name and the host list. The test puts a drawn logo and help text into AppSession, then builds
 * the login window, session controller and main window. It attaches the window, initialises the
 * session, and waits for the initialised signal, five rows and a user name before it selects a row
 * and saves a grab. Afterwards it stops the session, joins the workers, and resets pacing, the
 * profile and the session flags so later tests do not inherit them.
 */
#include "FakeService.h"
#include "HostReplies.h"
#include "support/GuiTestEnvironment.h"
#include "support/TestPacing.h"

#include "finance/UserProfile.h"
#include "session/SessionController.h"
#include "shell/MainWindow.h"
#include "ui/HoverLabel.h"
#include "ui/LoginWindow.h"
#include "ui/Workers.h"

#include <QBuffer>
#include <QPainter>
#include <QSignalSpy>
#include <QTableWidget>

namespace cloud::test {
namespace {

// Draws one centred line of white text on a 646×100 transparent image and returns its PNG bytes as
// a std::string, the form setLogoImage is given below.
std::string wordmark()
{
    QImage image(646, 100, QImage::Format_ARGB32_Premultiplied);
    // A transparent fill leaves everything outside the glyphs see-through in the logo.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(52);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("云服务器客户端"));
    // Painting is ended before the save so every glyph is in the image that gets written.
    painter.end();
    QByteArray bytes;
    // A QBuffer over the byte array lets QImage::save write the PNG to memory instead of to a
    // file.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Builds five hosts from parallel arrays indexed by the same i. Every array must keep at least
// five entries, since the loop reads indices 0 to 4 from each of them.
std::vector<HostJson> demoHosts()
{
    const char *types[] = {"香港云服务器", "美国高防云", "显卡云服务器", "国内挂机宝",
                           "日本云服务器"};
    const char *states[] = {"运行中", "运行中", "运行中", "已到期", "运行中"};
    // Only the fifth host carries a zt value; the other four leave it empty.
    const char *zts[] = {"", "", "", "", "重装中"};
    const char *configs[][3] = {{"2核", "4G", "5M"},
                                {"4核", "8G", "20M"},
                                {"8核", "32G", "50M"},
                                {"1核", "2G", "3M"},
                                {"2核", "2G", "10M"}};
    const char *expiries[] = {"2027-03-18", "2026-12-30", "2027-01-09", "2026-11-02", "2027-06-21"};
    const char *remarks[] = {"官网", "备用线路", "渲染", "", "测试"};
    std::vector<HostJson> hosts;
    for (int i = 0; i < 5; ++i) {
        HostJson host;
        // Ids run from 1001 to 1005.
        host.id = 1001 + i;
        host.type = types[i];
        // The last number is 21 + 17·i, giving 21, 38, 55, 72 and 89. Only the second host (i ==
        // 1) gets a port suffix.
        host.address = "203.0.113." + std::to_string(21 + i * 17) + (i == 1 ? ":33890" : "");
        host.status = states[i];
        host.zt = zts[i];
        host.cpu = configs[i][0];
        host.memory = configs[i][1];
        host.bandwidth = configs[i][2];
        host.expiry = expiries[i];
        host.remark = remarks[i];
        hosts.push_back(host);
    }
    return hosts;
}

// Saves a picture of the main window with demo hosts when CLOUD_MAIN_SCREENSHOT names a
// file (docs/screenshots/main.png is made this way, under xvfb-run).
TEST(MainWindowPreview, SavesAPictureWhenAsked)
{
    const QString target = qEnvironmentVariable("CLOUD_MAIN_SCREENSHOT");
    if (target.isEmpty())
        GTEST_SKIP() << "CLOUD_MAIN_SCREENSHOT not set";
    guiApp();
    // Pacing is installed before any session work starts and uninstalled after the workers are
    // joined.
    Pacing::install(std::make_shared<ShortPacing>(1000));
    // Declared outside the inner block so that workers started by the session can be joined after
    // the window and controller are destroyed.
    TestWorkers workers;
    {
        FakeService service;
        service.on("/user/khdloginpd", "1000");
        service.on("/user/data/usernmae", R"({"data":{"username":"demo_user"}})");
        // The host list reply is built by hostListReply from the demo hosts, with 7 passed as its
        // first argument.
        service.on("/user/data/vpslist", hostListReply(7, demoHosts()));
        AppSession::instance().setLogoImage(wordmark());
        AppSession::instance().setHelpText("客服在线时间：每天 9:00-23:00，节假日不休");
        LoginWindow login;
        SessionController session;
        MainWindow window(&login, session.link());
        // The window is attached before initialise(), whose initialised signal the spy below waits
        // for.
        window.attach(session);
        // The spy exists before initialise() runs, so an emission during that call is not missed.
        QSignalSpy shown(&window, &MainWindow::initialised);
        session.initialise();
        ASSERT_TRUE(shown.wait(5000));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window.hostTable()->model()->rowCount() == 5; }, 5000));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !window.userNameLabel()->text().isEmpty(); }, 5000));
        // Selecting the second row makes the saved picture show a selection.
        window.hostTable()->selectRow(1);
        // Gives the selection time to repaint before the grab.
        QTest::qWait(300);
        EXPECT_TRUE(window.grab().save(target));
        // Marks the session stopped while the window and controller still exist, before they are
        // destroyed at the end of the block.
        AppSession::instance().setSessionStopped(true);
    }
    workers.joinAll();
    Pacing::install(nullptr);
    // Clears the user name the fake service filled in, so it does not reach other tests.
    UserProfile::instance().clear();
    AppSession::instance().setLogoImage({});
    AppSession::instance().setSessionStopped(false);
}

} // namespace
} // namespace cloud::test
