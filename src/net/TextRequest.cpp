#include "net/TextRequest.h"

#include "data/TextUtil.h"
#include "net/HeaderText.h"
#include "net/ProgressWatch.h"
#include "net/ReplyCharset.h"
#include "net/TextRequestHeaders.h"
#include "platform/Gbk.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace cloud {

namespace {

constexpr int kDefaultTimeoutSeconds = 30;

HttpMethod validMethod(std::optional<HttpMethod> method)
{
    const int code = static_cast<int>(method.value_or(HttpMethod::Get));
    return (code < 0 || code > 7) ? HttpMethod::Get : static_cast<HttpMethod>(code);
}

struct UrlDeleter
{
    void operator()(CURLU *url) const { curl_url_cleanup(url); }
};

std::string urlPart(CURLU *url, CURLUPart part, unsigned flags = 0)
{
    char *text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text)
        return {};
    std::string out(text);
    curl_free(text);
    return out;
}

// Only http and https URLs with a host split; the result is scheme, host, port and wire
// path. User names and passwords written into the URL are not used: credentials travel only
// as the arguments that name them.
std::optional<std::string> splitUrl(const std::string &given)
{
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, given.c_str(),
                             CURLU_ALLOW_SPACE | CURLU_PATH_AS_IS) != CURLUE_OK)
        return std::nullopt;
    const std::string scheme = urlPart(url.get(), CURLUPART_SCHEME);
    const std::string host = urlPart(url.get(), CURLUPART_HOST);
    const std::string port = urlPart(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if ((scheme != "http" && scheme != "https") || host.empty() || port.empty())
        return std::nullopt;
    std::string path = urlPart(url.get(), CURLUPART_PATH);
    if (path.empty())
        path = "/";
    const std::string query = urlPart(url.get(), CURLUPART_QUERY);
    if (!query.empty())
        path += "?" + query;
    return scheme + "://" + host + ":" + port + wirePath(path);
}

// An HTTP proxy, which https requests tunnel through.
std::string proxyUrl(std::string proxy)
{
    if (!proxy.empty() && toLowerAscii(proxy.substr(0, 7)) != "http://")
        proxy = "http://" + proxy;
    return proxy;
}

// "200 OK" of "HTTP/1.1 200 OK": the status line after the protocol.
std::string statusTextOf(std::string_view rawHeaders)
{
    const std::string_view line = rawHeaders.substr(0, rawHeaders.find("\r\n"));
    const std::size_t space = line.find(' ');
    return space == std::string_view::npos ? std::string() : std::string(line.substr(space + 1));
}

// The target of the last "Location: " line (spelled exactly so).
std::string locationOf(std::string_view rawHeaders)
{
    constexpr std::string_view kLocation = "Location: ";
    std::string location;
    std::size_t start = 0;
    while (start < rawHeaders.size()) {
        std::size_t end = rawHeaders.find("\r\n", start);
        if (end == std::string_view::npos)
            end = rawHeaders.size();
        const std::string_view line = rawHeaders.substr(start, end - start);
        if (line.starts_with(kLocation))
            location = std::string(line.substr(kLocation.size()));
        start = end + 2;
    }
    return location;
}

// The body as text: GBK unless the page declares another charset near its top.
std::string decodedText(const std::string &bytes)
{
    std::string text = gbkTextToUtf8(bytes);
    const std::string charset = ReplyCharset::declared(text);
    if (charset.empty())
        return text;
    return ReplyCharset::decode(bytes, charset).value_or(std::move(text));
}

} // namespace

TextRequest::TextRequest(const FetchTextArgs &args)
    : m_args(args), m_method(validMethod(args.method))
{
    const std::string bodyBytes = args.bodyBytes.value_or("");
    m_body = bodyBytes.empty() ? utf8ToGbk(args.body.value_or("")) : bodyBytes;
}

std::chrono::milliseconds TextRequest::timeoutFor(std::optional<int> seconds)
{
    const int given = seconds.value_or(0);
    return std::chrono::seconds(given > 0 ? given : kDefaultTimeoutSeconds);
}

std::string_view TextRequest::failureText(TransferStep step)
{
    struct Row
    {
        TransferStep step;
        std::string_view text;
    };
    static constexpr Row kTable[] = {
        {TransferStep::Protocol, kNoHttpSupport},
        {TransferStep::Url, kBadUrl},
        {TransferStep::Session, kNoSession},
        {TransferStep::Timeouts, kNoTimeouts},
        {TransferStep::Connection, kNoConnection},
        {TransferStep::Method, kNoRequest},
        {TransferStep::Credentials, kNoCredentials},
        {TransferStep::Certificates, kNoCertificateChecks},
        {TransferStep::Cookies, kNoCookieSwitch},
        {TransferStep::Redirects, kNoRedirectSwitch},
        {TransferStep::Headers, kBadHeaders},
        // A URL libcurl refuses only when it comes to open it sent nothing, as a refused
        // connection did not.
        {TransferStep::Open, kSendFailed},
        {TransferStep::Send, kSendFailed},
        {TransferStep::Response, kNoResponse},
        {TransferStep::Read, kReadFailed},
    };
    const auto row = std::find_if(std::begin(kTable), std::end(kTable),
                                  [step](const Row &r) { return r.step == step; });
    return row == std::end(kTable) ? std::string_view() : row->text;
}

TextReply TextRequest::run() const
{
    TransferRequest request;
    const TransferStep built = build(request);
    if (built != TransferStep::Done) {
        TextReply reply;
        reply.failedAt = built;
        reply.status = std::string(failureText(built));
        return reply;
    }
    return replyOf(CurlTransfer(request).run());
}

// The request value with this engine's rules: the caller's time-out for connecting and for
// every wait, at most ten redirects, no cookie store, and a reply read up to its limit even
// when its announced length is over it.
TransferStep TextRequest::build(TransferRequest &request) const
{
    if (!CurlTransfer::offersHttp())
        return TransferStep::Protocol;
    std::optional<std::string> url = splitUrl(m_args.url);
    if (!url)
        return TransferStep::Url;
    const HttpLimits limits = HttpEngine::limits();
    const std::chrono::milliseconds timeout = timeoutFor(m_args.timeoutSeconds);
    request.url = std::move(*url);
    request.method = m_method;
    request.body = m_body;
    request.useCookieStore = false;
    request.followRedirects = !m_args.noRedirect.value_or(false);
    request.maxRedirects = kMaxRedirects;
    request.proxy = proxyUrl(m_args.proxy.value_or(""));
    request.serverUser = utf8ToGbk(m_args.serverUser.value_or(""));
    request.serverPassword = utf8ToGbk(m_args.serverPassword.value_or(""));
    request.proxyUser = utf8ToGbk(m_args.proxyUser.value_or(""));
    request.proxyPassword = utf8ToGbk(m_args.proxyPassword.value_or(""));
    request.connectTimeout = timeout;
    request.stallTimeout = timeout;
    request.totalTimeout = std::max<std::chrono::milliseconds>(timeout, limits.totalTime);
    request.maxBodyBytes = replyBytesAllowed(m_args.replyLimit, limits.maxBodyBytes);
    request.maxHeaderBytes = limits.maxHeaderBytes;
    request.refuseAnnouncedOversize = false;
    request.caBundle = limits.caBundle;

    const bool bodyIsSent =
        m_method == HttpMethod::Post || (m_method != HttpMethod::Head && !m_body.empty());
    const std::string text = TextRequestHeaders::compose(
        m_args.headers.value_or(""), m_args.cookies.value_or(""), m_method,
        m_args.completeHeaders.value_or(true), m_args.normalizeHeaderNames.value_or(true));
    if (!TextRequestHeaders::toWireLines(
            text, bodyIsSent ? std::optional(m_body.size()) : std::nullopt, request.headerLines))
        return TransferStep::Headers;
    return TransferStep::Done;
}

// The reply's head, cookies and body for the caller. A body cut short keeps its bytes in
// `replyBytes` but is reported as the failure it is, never as the reply's status.
TextReply TextRequest::replyOf(TransferResult result) const
{
    TextReply reply;
    reply.failedAt = result.failedAt;
    if (!reply.headArrived()) {
        reply.status = std::string(failureText(result.failedAt));
        return reply;
    }
    reply.rawHeaders = gbkTextToUtf8(result.rawHeaders);
    reply.status = result.completed() ? statusTextOf(reply.rawHeaders)
                                      : std::string(failureText(result.failedAt));
    reply.location = locationOf(reply.rawHeaders);
    reply.cookies = extractSetCookies(reply.rawHeaders);
    while (reply.cookies.ends_with("; "))
        reply.cookies.resize(reply.cookies.size() - 2);
    const std::string sent = m_args.cookies.value_or("");
    if (m_args.mergeCookies.value_or(true) && !sent.empty())
        reply.cookies = mergeCookieText(sent, reply.cookies);
    if (result.completed())
        reply.text = decodedText(result.body);
    reply.replyBytes = std::move(result.body);
    return reply;
}

} // namespace cloud
