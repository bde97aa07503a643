#pragma once

#include "net/CurlTransfer.h"
#include "net/HttpEngine.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace cloud {

// What one exchange of HttpEngine::fetchText gives back. Texts are UTF-8.
struct TextReply
{
    TransferStep failedAt = TransferStep::Done;
    std::string status; // the reply's status ("200 OK") or the failure's numbered message
    // Filled only when the final reply's head arrived (failedAt Done or Read).
    std::string text; // the body decoded; empty when the body did not arrive whole
    std::string rawHeaders;
    std::string location;
    std::string cookies;
    std::string replyBytes; // the body as it arrived, even when cut short

    bool headArrived() const
    {
        return failedAt == TransferStep::Done || failedAt == TransferStep::Read;
    }
};

// The secondary exchange: builds a request from the arguments of HttpEngine::fetchText and
// runs it through the one driver. It keeps to the cookies it is given: the process-wide
// cookie store of fetchPage is never attached, so a session cookie never travels with it.
// Steps run in a fixed order; the first that fails ends the exchange with its numbered
// message as the status.
class TextRequest
{
public:
    // The failure messages, each named by the step that fails. (There is no 706.)
    static constexpr std::string_view kNoHttpSupport = "700 当前系统不支持WinHttp服务!";
    static constexpr std::string_view kBadUrl = "701 解析URL地址失败!";
    static constexpr std::string_view kNoSession = "702 创建WinHttp会话失败!";
    static constexpr std::string_view kNoConnection = "703 创建WinHttp连接失败!";
    static constexpr std::string_view kNoRequest = "704 创建WinHttp请求失败!";
    static constexpr std::string_view kNoTimeouts = "705 设置超时时间失败!";
    static constexpr std::string_view kNoCredentials = "707 设置代理凭证失败!";
    static constexpr std::string_view kNoCertificateChecks = "忽略错误/证书错误  失败！";
    static constexpr std::string_view kNoCookieSwitch = "708 禁止自动设置Cookies失败!";
    static constexpr std::string_view kNoRedirectSwitch = "709 重定向设置失败!";
    static constexpr std::string_view kBadHeaders = "710 设置协议头失败!";
    static constexpr std::string_view kSendFailed = "711 发送请求失败!";
    static constexpr std::string_view kNoResponse = "712 服务器未响应!";
    static constexpr std::string_view kReadFailed = "713 读取数据失败!";

    explicit TextRequest(const FetchTextArgs &args);

    TextReply run() const;

    // The message of the step an exchange failed at; empty for one that did not fail.
    static std::string_view failureText(TransferStep step);

    // How long each phase (connecting, sending, waiting, each wait for more of the
    // reply) may take: the seconds given, 30 when not supplied or 0 or less.
    static std::chrono::milliseconds timeoutFor(std::optional<int> seconds);

    // The most redirects followed in one exchange.
    static constexpr long kMaxRedirects = 10;

private:
    TransferStep build(TransferRequest &request) const;
    TextReply replyOf(TransferResult result) const;

    const FetchTextArgs &m_args;
    const HttpMethod m_method;
    std::string m_body; // the request body in wire bytes
};

} // namespace cloud
