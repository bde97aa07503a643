#include "data/DiagnosticLog.h"
#include "net/HttpEngine.h"

#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

using namespace cloud;

namespace {

// Collects what the areas write, for the life of one test.
class LogCapture
{
public:
    explicit LogCapture(std::initializer_list<LogArea> areas)
    {
        for (LogArea area : areas)
            DiagnosticLog::setEnabled(area, true);
        DiagnosticLog::setSink([this](LogArea area, std::string_view line) {
            std::lock_guard lock(m_mutex);
            m_lines.push_back(std::string(DiagnosticLog::areaName(area)) + ": " +
                              std::string(line));
        });
    }
    ~LogCapture()
    {
        DiagnosticLog::setSink(nullptr);
        for (int area = 0; area < kLogAreaCount; ++area)
            DiagnosticLog::setEnabled(static_cast<LogArea>(area), false);
    }
    std::vector<std::string> lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// The forms the client sends, as they go on the wire: the secret values never reach a log,
// and as forms travel without percent-encoding, whatever follows a secret could be part of
// it (a password holding "&zd=1") and is masked as well.
TEST(DiagnosticLog, FormsLoseEverySecretValue)
{
    struct Case
    {
        const char *form;
        const char *masked;
    } const cases[] = {
        {"username=13800000000&password=demo1234&khdkey=0123456789ABCDEF&zd=1&ver=Ver 3.8",
         "username=13800000000&password=***&***"},
        {"cid=CARD-1&cpass=S3CRET", "cid=***&***"},
        {"truename=%25u5F20&perid=110101199003074514&mobi=1", "truename=***&***"},
        {"mobi=13800000000&password=a&b=c&captcha=123456", "mobi=13800000000&password=***&***"},
        {"mobi=13800000000", "mobi=13800000000"},
        {"id=7&bz=remark", "id=7&bz=remark"},
        {"NewPassWord=x", "NewPassWord=***"},
        {"Rememberaccount=1&mm=p1", "Rememberaccount=1&mm=***"},
        {"just-a-value", "***"},
        {"", ""},
        {"xlid=3&cplxid=", "xlid=3&cplxid="},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DiagnosticLog::maskedForm(c.form), c.masked) << c.form;
    EXPECT_EQ(DiagnosticLog::maskedUrl("http://h/user/captcha?id=5&code=99"),
              "http://h/user/captcha?id=5&code=***");
    EXPECT_EQ(DiagnosticLog::maskedUrl("http://h/user/userinfo"), "http://h/user/userinfo");
}

TEST(DiagnosticLog, AreasAreOffUntilSwitchedOn)
{
    std::vector<std::string> seen;
    DiagnosticLog::setSink([&](LogArea, std::string_view line) { seen.emplace_back(line); });
    DiagnosticLog::write(LogArea::Net, "off by default");
    DiagnosticLog::setEnabled(LogArea::Hosts, true);
    DiagnosticLog::write(LogArea::Net, "still off");
    DiagnosticLog::write(LogArea::Hosts, "on");
    DiagnosticLog::setEnabled(LogArea::Hosts, false);
    DiagnosticLog::setSink(nullptr);
    DiagnosticLog::write(LogArea::Hosts, "no sink");
    EXPECT_EQ(seen, std::vector<std::string>{"on"});
}

// A line holding a service text reaches the sink with its control characters written out.
TEST(DiagnosticLog, LinesReachTheSinkWithoutControlCharacters)
{
    LogCapture capture({LogArea::Hosts});
    DiagnosticLog::write(LogArea::Hosts, "remark \x1b]0;owned\x07\nfake: line");
    EXPECT_EQ(capture.lines(),
              std::vector<std::string>{"hosts: remark \\x1B]0;owned\\x07\\nfake: line"});
}

// One line per exchange: what was asked, the status and result code, the time; never the
// password, the device key or the cookie the service set.
TEST(DiagnosticLog, EngineLogsEachExchangeWithoutSecrets)
{
    LoopbackServer server([](const std::string &) {
        return LoopbackServer::Reply{LoopbackServer::reply(
            "200 OK", "Set-Cookie: SESSIONID=cookie-value-42; path=/\r\n", "1000")};
    });
    LogCapture capture{LogArea::Net};
    HttpEngine::fetch({.url = server.url("/user/khdloginpd"),
                       .method = HttpMethod::Post,
                       .body = "username=u1&password=demo1234&khdkey=0123456789ABCDEF&zd=1"});
    HttpEngine::fetch({.url = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) +
                              "/user/userinfo"});

    const std::vector<std::string> lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("net: POST " + server.url("/user/khdloginpd") +
                                     " form username=u1&password=***&*** -> HTTP 200, 4 bytes, "
                                     "code 1000, "))
        << lines[0];
    EXPECT_TRUE(lines[0].ends_with(" ms"));
    EXPECT_NE(lines[1].find("/user/userinfo -> failed, no reply"), std::string::npos) << lines[1];
    for (const std::string &line : lines)
        for (const char *secret : {"demo1234", "0123456789ABCDEF", "cookie-value-42", "SESSIONID"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

} // namespace
