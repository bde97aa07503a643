/*
 * Checks diagnostic logging. One test sets Qt logging filter rules, installs LogRouting and reads
 * back whether each LogArea is enabled. The other routes logging to a temporary file, signs in
 * against a LiveService and clicks through every navigation entry. It then sends the requests that
 * carry secrets and a raw key sign-in that captures the session cookie. Finally it requires the
 * file to hold the expected trace lines and none of the secrets.
 */
#include "LiveClient.h"

#include "account/AccountRequests.h"
#include "account/RegistrationRequests.h"
#include "data/TextUtil.h"
#include "finance/CardTopUpRequest.h"
#include "finance/RealNameRequest.h"
#include "hosts/HostRequests.h"
#include "shell/LogRouting.h"

#include <QFile>
#include <QListWidget>
#include <QLoggingCategory>

namespace cloud::test {
namespace {

constexpr const char *kAccount = "13800000000";
constexpr const char *kPassword = "demo1234";

std::string fileText(const QString &path)
{
    // Through Qt: a temporary folder below a Chinese user name is no narrow path on Windows.
    QFile file(path);
    // A missing or unreadable file gives an empty string, so the later searches fail instead of
    // crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The categories follow QT_LOGGING_RULES; without a rule or a log file every area is off.
TEST_F(GuiTest, LoggingRulesSwitchAreasOn)
{
    struct Case
    {
        const char *rules;
        LogArea area;
        bool on;
    } const cases[] = {
        {"", LogArea::Net, false},
        {"cloud.net.info=true", LogArea::Net, true},
        {"cloud.net.info=true", LogArea::Account, false},
        {"cloud.*.info=true", LogArea::Finance, true},
        {"cloud.*.info=true\ncloud.hosts.info=false", LogArea::Hosts, false},
    };
    for (const Case &c : cases) {
        // Each case sets rules, installs, checks and uninstalls, so no case inherits routing from
        // the one before.
        QLoggingCategory::setFilterRules(QString::fromUtf8(c.rules));
        LogRouting::install();
        EXPECT_EQ(DiagnosticLog::enabled(c.area), c.on)
            << c.rules << " " << DiagnosticLog::areaName(c.area);
        LogRouting::uninstall();
    }
    // After the last uninstall Net reads off, though the last rules had every cloud area but hosts
    // on.
    EXPECT_FALSE(DiagnosticLog::enabled(LogArea::Net));
}

// A customer runs the client with --log and sends the file: it tells what was asked, how
// the service answered and how each flow ended, and it holds none of the account's secrets.
TEST_F(GuiTest, DemoPathsLogNoSecret)
{
    QTemporaryDir dir;
    const QString logPath = dir.filePath(QStringLiteral("client.log"));
    // Uninstall comes only after the block below closes, so the client's closing lines, such as
    // program ends, reach the file.
    ASSERT_TRUE(LogRouting::install(logPath));
    std::string cookie;
    {
        LiveService service;
        LiveClient live(service, std::make_shared<ShortPacing>(4));
        ASSERT_TRUE(live.startSignedIn(kAccount, kPassword));
        QListWidget *nav = live.main().navList();
        // Each click and wait lets that page send its requests, which the log then traces.
        for (int entry = 0; entry < nav->count(); ++entry) {
            QTest::mouseClick(nav->viewport(), Qt::LeftButton, {},
                              nav->visualItemRect(nav->item(entry)).center());
            QTest::qWait(150);
        }
        // The requests that carry secrets, as their flows send them.
        CardTopUpRequest::send("CZ-0001", "CardSecret9");
        RealNameRequest::submit("张三", "110101199001011234", kAccount);
        HostRequests::changePassword("NewHostPw77", "1");
        registerRequest("13700000000", "RegPass55", "654321");
        signInRequest(kAccount, "WrongPass66", "4321");
        std::string headers;
        // The response headers are asked for so the cookie the service sets can be picked out and
        // searched for in the log.
        HttpEngine::fetch({.url = service.baseUrl() + "/user/khdloginpd",
                           .method = HttpMethod::Post,
                           .body = std::string("username=") + kAccount + "&password=" + kPassword +
                                   "&khdkey=" + LiveClient::kDeviceKey + "&zd=1&ver=Ver 3.8",
                           .responseHeadersOut = &headers});
        // From a header "Set-Cookie: k=v; path=/" the text before the first ";" is " k=v", the
        // part after "=" is "v", then trimmed.
        cookie = trimmed(textAfter(textBetween(headers, "Set-Cookie:", ";"), "="));
        live.client().end(0);
    }
    LogRouting::uninstall();
    // A search for an empty string returns 0, never npos, so an empty cookie would make the secret
    // check fail.
    ASSERT_FALSE(cookie.empty());

    const std::string log = fileText(logPath);
    // The form appears with the password masked as ***, next to status codes and the outcome of
    // each flow.
    for (const char *expected :
         {"cloud.app: start-up done", "cloud.net: POST http://127.0.0.1:",
          "/user/khdloginpd form username=13800000000&password=***", "code 1000",
          "cloud.account: sign-in outcome success", "cloud.finance: refresh pass",
          "cloud.net: GET http://127.0.0.1:", "/user/data/vpslist", "cloud.app: program ends"})
        EXPECT_NE(log.find(expected), std::string::npos) << expected;
    for (const std::string &secret :
         {std::string(kPassword), std::string(LiveClient::kDeviceKey), cookie,
          std::string("CardSecret9"), std::string("110101199001011234"), std::string("NewHostPw77"),
          std::string("RegPass55"), std::string("654321"), std::string("WrongPass66"),
          std::string("Xk7pQ2mA"), std::string("Rt5wN8zE")})
        EXPECT_EQ(log.find(secret), std::string::npos) << "the log holds " << secret;
}

} // namespace
} // namespace cloud::test
