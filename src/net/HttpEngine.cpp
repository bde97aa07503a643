/*
 * Runs HTTP exchanges in two ways. fetch turns its arguments into a TransferRequest, runs it
 * through CurlTransfer, and then hands back the reply body, the received cookies and the raw
 * headers. fetchTextWith leaves all of that work to TextRequest and only logs the result and
 * copies it to the out-pointers. State shared between threads is limited to the limits, which are
 * guarded by a mutex and read as one copy per request, and the abort flag, which fetch checks
 * before it builds a request and ProgressWatch checks while a transfer runs. The URL helpers split
 * a URL into host, port and path, and buildRequest puts those parts back together into the URL
 * that is sent.
 */
#include "net/HttpEngine.h"

#include "data/DiagnosticLog.h"
#include "data/TextUtil.h"
#include "net/CurlTransfer.h"
#include "net/HeaderText.h"
#include "net/ProgressWatch.h"
#include "net/TextRequest.h"
#include "platform/Gbk.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

namespace cloud {

namespace {

// Sent as the agent when the caller's header text has no User-Agent line.
constexpr std::string_view kDefaultAgent = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";
constexpr std::string_view kCrLf = "\r\n";
constexpr long kMaxRedirects = 20;

std::mutex g_limitsMutex;
HttpLimits g_limits;

// An unset method means GET. Any code outside 0..7 also becomes GET, which keeps verbOf's index
// inside its eight-entry table.
HttpMethod validMethod(std::optional<HttpMethod> method)
{
    const int code = static_cast<int>(method.value_or(HttpMethod::Get));
    return (code < 0 || code > 7) ? HttpMethod::Get : static_cast<HttpMethod>(code);
}

bool isSecure(std::string_view url)
{
    return toLowerAscii(url.substr(0, 8)) == "https://";
}

// The agent named by a "User-Agent:" line (its name matched in any letter case); the
// default agent when there is none.
std::string agentOf(const std::string &headerText)
{
    const std::size_t name = findNoCase(headerText, "User-Agent:");
    if (name == std::string::npos)
        return std::string(kDefaultAgent);
    const std::size_t from = name + std::string_view("User-Agent:").size();
    // When there is no CRLF after the name, the count passed to substr is huge and gets clamped,
    // so the value runs to the end of the text.
    return trimmed(std::string_view(headerText).substr(from, headerText.find(kCrLf, from) - from));
}

std::string completedHeaders(std::string text, const std::string &url, HttpMethod method)
{
    // Only the Accept check ignores letter case; Referer, Accept-Language and Content-Type must
    // match exactly as written. For an empty POST the text becomes Accept, then Referer with the
    // requested URL, then Accept-Language, then the form Content-Type.
    if (text.empty())
        text = "Accept: */*";
    if (findNoCase(text, "Accept:") == std::string::npos)
        text += "\r\nAccept: */*";
    if (text.find("Referer:") == std::string::npos)
        text += "\r\nReferer: " + url;
    if (text.find("Accept-Language:") == std::string::npos)
        text += "\r\nAccept-Language: zh-cn";
    if (method == HttpMethod::Post && text.find("Content-Type:") == std::string::npos)
        text += "\r\nContent-Type: application/x-www-form-urlencoded";
    return text;
}

std::string withCookieLine(std::string text, const std::string &cookies)
{
    if (cookies.empty())
        return text;
    // Cookie text that already contains "Cookie:" is taken as whole lines and gets only a line
    // break. Plain cookie text gets the header name put in front of it.
    text += cookies.find("Cookie:") != std::string::npos ? "\r\n" : "\r\nCookie: ";
    text += cookies;
    return text;
}

// A stray CR or LF inside a line would start a header line of its own on the wire.
std::string withoutBreaks(std::string line)
{
    for (char &c : line) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return line;
}

std::vector<std::string> wireLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each step moves past a CRLF, and the loop ends once the last segment runs to the end of the
    // text. Empty segments are dropped, so "A\r\n\r\nB" gives two lines.
    while (start <= text.size()) {
        std::size_t end = text.find(kCrLf, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            lines.push_back(utf8ToGbk(withoutBreaks(std::string(text.substr(start, end - start)))));
        start = end + kCrLf.size();
    }
    return lines;
}

// An HTTP proxy serves both schemes; https requests go through a tunnel it opens.
std::string proxyUrl(const FetchPageArgs &args)
{
    const std::string proxy = args.proxy.value_or("");
    // An empty proxy string leaves request.proxy empty.
    if (proxy.empty())
        return {};
    return (args.socksProxy.value_or(false) ? "socks5://" : "http://") + proxy;
}

// A host name that the URL splitting left with URL syntax in it ("h?q=1", "user@h") would
// make the request go somewhere else than named.
bool isUsableHost(std::string_view host)
{
    return !host.empty() && std::none_of(host.begin(), host.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7F ||
               std::string_view("/?#@\\[]").find(ch) != std::string_view::npos;
    });
}

// The request line, headers and body as they go on the wire, with this engine's rules (the
// process-wide limits, up to twenty redirects); false when the URL does not name a host and
// port that can be connected to.
bool buildRequest(const FetchPageArgs &args, TransferRequest &request)
{
    const std::string host = HttpEngine::hostOfUrl(args.url);
    const int port = HttpEngine::portOfUrl(args.url);
    // portOfUrl turns any port above 65535 into 65536, so an oversized port fails this range
    // check.
    if (!isUsableHost(host) || port < 1 || port > 65535)
        return false;
    request.url = (isSecure(args.url) ? "https://" : "http://") + host + ":" +
                  std::to_string(port) + wirePath(HttpEngine::pathOfUrl(args.url));
    request.method = validMethod(args.method);
    // Supplying any cookies, even an empty string, keeps the process-wide cookie store out of this
    // exchange.
    request.useCookieStore = !args.cookies.has_value();
    request.followRedirects = !args.noRedirect.value_or(false);
    request.maxRedirects = kMaxRedirects;
    request.proxy = proxyUrl(args);

    // One copy of the limits is taken, so a setLimits call made on another thread partway through
    // cannot mix old and new values in one request.
    const HttpLimits limits = HttpEngine::limits();
    request.connectTimeout = limits.connectTimeout;
    request.stallTimeout = limits.stallTime;
    request.totalTimeout = limits.totalTime;
    request.maxBodyBytes = replyBytesAllowed(args.replyLimit, limits.maxBodyBytes);
    request.maxHeaderBytes = limits.maxHeaderBytes;
    request.refuseAnnouncedOversize = true;
    request.caBundle = limits.caBundle;

    // The order matters. Names are normalized first, the agent is read from the caller's own lines
    // before defaults are added, the cookie line comes after the completed headers, and only then
    // is the text split into wire lines.
    std::string text = args.headers.value_or("");
    if (args.normalizeHeaderNames.value_or(true))
        text = normalizeHeaderBlock(text);
    request.agent = utf8ToGbk(withoutBreaks(agentOf(text)));
    if (args.completeHeaders.value_or(true))
        text = completedHeaders(std::move(text), args.url, request.method);
    text = withCookieLine(std::move(text), args.cookies.value_or(""));
    request.headerLines = wireLines(text);
    return true;
}

using Clock = std::chrono::steady_clock;

long long millisSince(Clock::time_point start)
{
    // Used for the elapsed time shown in the log line.
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// "200" from "HTTP/1.1 200 OK"; empty when there is no status line.
std::string statusCode(std::string_view rawHeaders)
{
    const std::string_view line = rawHeaders.substr(0, rawHeaders.find("\r\n"));
    const std::size_t space = line.find(' ');
    // Takes the three characters after the first space of the first line, trimmed.
    return space == std::string_view::npos ? std::string()
                                           : std::string(trimmed(line.substr(space + 1, 3)));
}

// The service's bare result codes ("1000", "500") say how a call went; anything longer is
// content (host passwords among it) and is only counted.
std::string replyCodeOf(std::string_view body)
{
    // At most six characters, all digits or '-'. For example, "1000" and "-1" are kept, while "OK"
    // and a seven-digit text give an empty result.
    const bool bareCode = !body.empty() && body.size() <= 6 &&
                          std::all_of(body.begin(), body.end(),
                                      [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
    return bareCode ? std::string(body) : std::string();
}

// One line per exchange: the request (secret values masked), the status, the size and
// result code of the reply, the time taken. Never a header: they carry the cookies.
void logExchange(const FetchPageArgs &args, HttpMethod method, const TransferResult *result,
                 Clock::time_point start)
{
    std::string line = std::string(verbOf(method)) + " " + DiagnosticLog::maskedUrl(args.url);
    // The form text is logged only when it is what actually gets sent, meaning the caller gave no
    // body bytes.
    if (args.body && !args.body->empty() && !(args.bodyBytes && !args.bodyBytes->empty()))
        line += " form " + DiagnosticLog::maskedForm(*args.body);
    // A request that never left, a failed one with no body, and a reply that came back each get
    // their own ending.
    if (!result || !result->started()) {
        line += " -> not sent";
    } else if (!result->completed() && result->body.empty()) {
        line += " -> failed, no reply";
    } else {
        line += " -> HTTP " + statusCode(result->rawHeaders) + ", " +
                std::to_string(result->body.size()) + " bytes";
        const std::string code = replyCodeOf(result->body);
        if (!code.empty())
            line += ", code " + code;
    }
    line += ", " + std::to_string(millisSince(start)) + " ms";
    DiagnosticLog::write(LogArea::Net, line);
}

} // namespace

std::string
HttpEngine::fetchPage(const std::string &url, std::optional<HttpMethod> method,
                      std::optional<std::string> body, std::optional<std::string> cookies,
                      std::string *cookiesOut, std::optional<std::string> headers,
                      std::string *responseHeadersOut, std::optional<bool> noRedirect,
                      std::string *bodyBytes, std::optional<std::string> proxy,
                      std::optional<bool> mergeCookies, std::optional<bool> completeHeaders,
                      std::optional<bool> normalizeHeaderNames, std::optional<bool> socksProxy)
{
    // The named arguments are packed in order; replyLimit stays unset, so the process-wide body
    // limit applies.
    return fetch(FetchPageArgs{url, method, std::move(body), std::move(cookies), cookiesOut,
                               std::move(headers), responseHeadersOut, noRedirect, bodyBytes,
                               std::move(proxy), mergeCookies, completeHeaders,
                               normalizeHeaderNames, socksProxy});
}

std::string HttpEngine::fetch(const FetchPageArgs &args)
{
    // The clock starts before the request is built, so lines for requests that were never sent
    // also show a time.
    const Clock::time_point start = Clock::now();
    TransferRequest request;
    // After abortAll, no request is built at all.
    if (aborting() || !buildRequest(args, request)) {
        if (DiagnosticLog::enabled(LogArea::Net))
            logExchange(args, validMethod(args.method), nullptr, start);
        return {};
    }
    // Every verb but GET carries the body bytes, made from the body text when empty.
    std::string ownBody;
    // The reference points at the caller's buffer when one was given, and at a local string
    // otherwise.
    std::string &bodyBytes = args.bodyBytes ? *args.bodyBytes : ownBody;
    // When there are no body bytes, the body text is converted from UTF-8 to GBK.
    std::string sendBody = bodyBytes.empty() ? utf8ToGbk(args.body.value_or("")) : bodyBytes;
    // GET and HEAD send no body.
    if (request.method != HttpMethod::Get && request.method != HttpMethod::Head)
        request.body = sendBody;

    TransferResult result = CurlTransfer(request).run();
    // A reply cut short, over the limit or timed out is a failed exchange, not a short reply.
    if (!result.completed())
        result.body.clear();
    if (DiagnosticLog::enabled(LogArea::Net))
        logExchange(args, request.method, &result, start);
    // A transfer that never started returns empty and leaves every out-argument untouched.
    if (!result.started())
        return {};
    // For every verb except GET, HEAD included, an empty caller buffer receives the bytes built
    // from the body text.
    if (request.method != HttpMethod::Get && bodyBytes.empty())
        bodyBytes = std::move(sendBody);

    // The headers are converted from GBK to UTF-8 before the cookies are read from them, so the
    // cookie text and the header text out-argument are both UTF-8.
    const std::string rawHeaders = gbkTextToUtf8(result.rawHeaders);
    std::string received = extractSetCookies(rawHeaders);
    // Merging happens only when cookies were supplied and mergeCookies is not false; otherwise
    // only the cookies from this reply are returned.
    if (args.mergeCookies.value_or(true) && args.cookies)
        received = mergeCookieText(*args.cookies, received);
    if (args.responseHeadersOut)
        *args.responseHeadersOut = rawHeaders;
    if (args.cookiesOut)
        *args.cookiesOut = std::move(received);
    // The body is returned as the raw received bytes, with no charset conversion.
    return std::move(result.body);
}

std::string HttpEngine::fetchText(
    const std::string &url, std::optional<HttpMethod> method, std::optional<std::string> body,
    std::optional<std::string> cookies, std::string *cookiesOut, std::optional<std::string> headers,
    std::string *responseHeadersOut, std::optional<bool> noRedirect,
    std::optional<std::string> serverUser, std::optional<std::string> serverPassword,
    std::optional<std::string> proxy, std::optional<std::string> proxyUser,
    std::optional<std::string> proxyPassword, std::optional<int> timeoutSeconds,
    std::string *locationOut, std::string *statusOut, std::string *replyBytesOut,
    std::optional<bool> mergeCookies, std::optional<bool> completeHeaders,
    std::optional<std::string> bodyBytes, std::optional<bool> normalizeHeaderNames)
{
    return fetchTextWith(FetchTextArgs{url,
                                       method,
                                       std::move(body),
                                       std::move(cookies),
                                       cookiesOut,
                                       std::move(headers),
                                       responseHeadersOut,
                                       noRedirect,
                                       std::move(serverUser),
                                       std::move(serverPassword),
                                       std::move(proxy),
                                       std::move(proxyUser),
                                       std::move(proxyPassword),
                                       timeoutSeconds,
                                       locationOut,
                                       statusOut,
                                       replyBytesOut,
                                       mergeCookies,
                                       completeHeaders,
                                       std::move(bodyBytes),
                                       normalizeHeaderNames});
}

std::string HttpEngine::fetchTextWith(const FetchTextArgs &args)
{
    const Clock::time_point start = Clock::now();
    TextReply reply = TextRequest(args).run();
    if (DiagnosticLog::enabled(LogArea::Net)) {
        std::string line = std::string(verbOf(validMethod(args.method))) + " " +
                           DiagnosticLog::maskedUrl(args.url);
        if (args.body && !args.body->empty())
            line += " form " + DiagnosticLog::maskedForm(*args.body);
        line += " -> status " + reply.status + ", " + std::to_string(reply.text.size()) +
                " bytes, " + std::to_string(millisSince(start)) + " ms";
        DiagnosticLog::write(LogArea::Net, line);
    }
    // The status is written even on failure, since it names what went wrong.
    if (args.statusOut)
        *args.statusOut = reply.status;
    // The other out-arguments are filled only once the reply's head has arrived.
    if (!reply.headArrived())
        return {};
    if (args.responseHeadersOut)
        *args.responseHeadersOut = std::move(reply.rawHeaders);
    if (args.locationOut)
        *args.locationOut = std::move(reply.location);
    if (args.cookiesOut)
        *args.cookiesOut = std::move(reply.cookies);
    if (args.replyBytesOut)
        *args.replyBytesOut = std::move(reply.replyBytes);
    return std::move(reply.text);
}

std::string HttpEngine::hostOfUrl(std::string_view url, bool keepPort)
{
    std::string lower = toLowerAscii(url);
    if (lower.empty() || lower.back() != '/')
        lower.push_back('/');
    std::string host;
    if (lower.starts_with("https://")) {
        host = textBetween(lower, "https://", "/");
    } else {
        if (lower.find("http://") == std::string::npos)
            lower.insert(0, "http://");
        host = textBetween(lower, "http://", "/");
    }
    if (!keepPort) {
        const std::size_t colon = host.find(':');
        if (colon != std::string::npos)
            host.erase(colon);
    }
    return host;
}

int HttpEngine::portOfUrl(std::string_view url)
{
    const std::string host = hostOfUrl(url, true);
    if (host.find(':') == std::string::npos)
        return toLowerAscii(url.substr(0, 5)) == "https" ? 443 : 80;
    // The text after the colon is read as a number, so "a.com:8080" gives 8080.
    const std::int64_t port = integerValue(textAfter(host, ":"));
    return port > 65535 ? 65536 : static_cast<int>(port);
}

std::string HttpEngine::pathOfUrl(std::string_view url)
{
    // The host is looked for after the scheme, so that a host such as "t" or "ps" is
    // not found inside "https" itself.
    const std::size_t scheme = url.find("://");
    const std::size_t searchFrom = scheme == std::string_view::npos ? 0 : scheme + 3;
    const std::size_t host = findNoCase(url, hostOfUrl(url), searchFrom);
    const std::size_t slash =
        host == std::string_view::npos ? std::string_view::npos : url.find('/', host);
    return slash == std::string_view::npos ? std::string("/") : std::string(url.substr(slash));
}

HttpLimits HttpEngine::limits()
{
    std::lock_guard lock(g_limitsMutex);
    return g_limits;
}

void HttpEngine::setLimits(const HttpLimits &limits)
{
    std::lock_guard lock(g_limitsMutex);
    g_limits = limits;
}

namespace {
// A one-way flag: nothing shown here ever sets it back to false.
std::atomic<bool> g_aborting{false};
} // namespace

void HttpEngine::abortAll()
{
    g_aborting = true;
}

bool HttpEngine::aborting()
{
    return g_aborting;
}

} // namespace cloud
