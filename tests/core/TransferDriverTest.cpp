#include "net/CurlTransfer.h"
#include "net/HttpEngine.h"
#include "net/TextRequest.h"

#include "CookieStoreReset.h"
#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include <string>

using namespace cloud;

namespace {

// "/hop/<n>" redirects to "/hop/<n-1>"; "/hop/0" is the end of the chain. The loopback server
// closes every connection after one reply, and says so: a client that kept the connection for
// the next hop would now and then send into the closing socket.
LoopbackServer::Reply hops(const std::string &request)
{
    const std::string path = LoopbackServer::pathOf(request);
    const int left = std::stoi(path.substr(5));
    if (left == 0)
        return {LoopbackServer::reply("200 OK", "Connection: close\r\n", "arrived")};
    return {LoopbackServer::reply(
        "302 Found", "Location: /hop/" + std::to_string(left - 1) + "\r\nConnection: close\r\n",
        "moving")};
}

class TransferDriverTest : public ::testing::Test
{
protected:
    void SetUp() override { test::clearCookieStore(); }
    void TearDown() override { HttpEngine::setLimits(HttpLimits{}); }

    std::string chain(int length) const { return server.url("/hop/" + std::to_string(length)); }

    LoopbackServer server{hops};
};

} // namespace

// The page engine follows up to twenty redirects and the text engine up to ten; each engine's
// callers were written against its own limit.
TEST_F(TransferDriverTest, EachEngineKeepsItsRedirectLimit)
{
    EXPECT_EQ(HttpEngine::fetch({.url = chain(20)}), "arrived");
    EXPECT_EQ(HttpEngine::fetch({.url = chain(21)}), "");

    std::string status;
    EXPECT_EQ(HttpEngine::fetchTextWith({.url = chain(10), .statusOut = &status}), "arrived");
    EXPECT_EQ(status, "200 OK");
    EXPECT_EQ(HttpEngine::fetchTextWith({.url = chain(11), .statusOut = &status}), "");
    EXPECT_EQ(status, TextRequest::kNoResponse) << "the last head seen was a redirect";
}

// Every step that can fail has the message the service's callers look for; a step that did not
// fail has none.
TEST(TextRequestFailures, EveryFailedStepHasItsNumberedMessage)
{
    struct Case
    {
        TransferStep step;
        std::string_view text;
    };
    const Case cases[] = {
        {TransferStep::Done, ""},
        {TransferStep::Protocol, "700 当前系统不支持WinHttp服务!"},
        {TransferStep::Url, "701 解析URL地址失败!"},
        {TransferStep::Session, "702 创建WinHttp会话失败!"},
        {TransferStep::Connection, "703 创建WinHttp连接失败!"},
        {TransferStep::Method, "704 创建WinHttp请求失败!"},
        {TransferStep::Timeouts, "705 设置超时时间失败!"},
        {TransferStep::Credentials, "707 设置代理凭证失败!"},
        {TransferStep::Certificates, "忽略错误/证书错误  失败！"},
        {TransferStep::Cookies, "708 禁止自动设置Cookies失败!"},
        {TransferStep::Redirects, "709 重定向设置失败!"},
        {TransferStep::Headers, "710 设置协议头失败!"},
        {TransferStep::Open, "711 发送请求失败!"},
        {TransferStep::Send, "711 发送请求失败!"},
        {TransferStep::Response, "712 服务器未响应!"},
        {TransferStep::Read, "713 读取数据失败!"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextRequest::failureText(c.step), c.text) << static_cast<int>(c.step);
}
