#include "net/HttpEngine.h"
#include "net/TextRequest.h"

#include "CookieStoreReset.h"
#include "LoopbackServer.h"
#include "support/TestDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

using namespace cloud;

namespace {

// The agent line the engine sends when the caller's headers name none; most expected requests
// below contain it verbatim.
const std::string kAgentLine = "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";

// A recorded request taken apart: request line, the header lines after Host, the body.
struct Sent
{
    std::string requestLine;
    std::string host;
    std::vector<std::string> lines;
    std::string body;
};

// Splits at the first blank line. For example, "GET / HTTP/1.1\r\nHost: h\r\nA: 1\r\n\r\nx" gives
// requestLine "GET / HTTP/1.1", host "Host: h", lines {"A: 1"} and body "x". The second line is
// taken as host without checking its name.
Sent parsed(const std::string &request)
{
    Sent sent;
    // With no blank line, end is npos: substr(0, npos) keeps the whole request as head and the
    // body stays empty.
    const std::size_t end = request.find("\r\n\r\n");
    const std::string head = request.substr(0, end);
    sent.body = end == std::string::npos ? "" : request.substr(end + 4);
    std::size_t start = 0;
    std::vector<std::string> all;
    // Using <= instead of < means an empty head still pushes one empty piece, so all[0] below
    // always exists.
    while (start <= head.size()) {
        // Once no CRLF remains, find returns npos; clamping to size makes the last piece run to
        // the end and pushes start past size, which ends the loop.
        const std::size_t brk = std::min(head.find("\r\n", start), head.size());
        all.push_back(head.substr(start, brk - start));
        start = brk + 2;
    }
    sent.requestLine = all[0];
    sent.host = all.size() > 1 ? all[1] : "";
    // The min keeps begin()+2 in range when the head held only a request line.
    sent.lines.assign(all.begin() + std::min<std::size_t>(2, all.size()), all.end());
    return sent;
}

// Serves by path: "/cookie/..." paths set a cookie scoped to their first segment,
// "/redir/moved" redirects, "/big/<n>" sends n bytes, "/stream/<n>" sends n bytes without
// announcing their number (to the end of the connection), and the rest answers "hello".
LoopbackServer::Reply route(const std::string &request)
{
    const std::string path = LoopbackServer::pathOf(request);
    if (path == "/redir/moved")
        return {LoopbackServer::reply(
            "302 Found", "Location: /redir/target\r\nSet-Cookie: hop=1\r\n", "moved-body")};
    if (path == "/redir/target")
        return {LoopbackServer::reply("200 OK", "", "target-body")};
    if (path.starts_with("/big/"))
        return {LoopbackServer::reply("200 OK", "", std::string(std::stoul(path.substr(5)), 'x'))};
    // No Content-Length here: the length is known only when the connection closes, which exercises
    // the engine's read-to-end path.
    if (path.starts_with("/stream/"))
        return {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" +
                std::string(std::stoul(path.substr(8)), 'x')};
    // Announces 100 bytes but sends only the 7 of "partial", so the client is left waiting for the
    // remainder.
    if (path == "/stall")
        return {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npartial", true};
    if (path == "/silent")
        return {"", true};
    // Uses bare LF line ends instead of CRLF, to check that the engine still parses the header
    // block and its cookie.
    if (path == "/lf")
        return {"HTTP/1.1 200 OK\nSet-Cookie: lf=1\nContent-Length: 2\n\nok"};
    // "/set?" may follow any prefix. For example, "/out/set?sid=abc" sets "sid=abc; Path=/out", so
    // a cookie is scoped to its test's first segment.
    const std::size_t set = path.find("/set?");
    if (set != std::string::npos) {
        const std::string cookie = path.substr(set + 5) + "; Path=" + path.substr(0, set);
        return {LoopbackServer::reply("200 OK", "Set-Cookie: " + cookie + "\r\n", "set")};
    }
    return {LoopbackServer::reply("200 OK", "", "hello")};
}

class HttpEngineTest : public ::testing::Test
{
protected:
    // Clears the store so cookies from earlier tests cannot show up in Cookie lines checked here.
    void SetUp() override { test::clearCookieStore(); }
    // setLimits is static; restoring the defaults keeps one test's tight limits from failing later
    // tests.
    void TearDown() override { HttpEngine::setLimits(HttpLimits{}); }

    // Returns the first header line beginning exactly with "Cookie:", or "" when the request sent
    // none.
    std::string cookieLineOf(const std::string &request)
    {
        for (const std::string &line : parsed(request).lines) {
            if (line.starts_with("Cookie:"))
                return line;
        }
        return "";
    }

    // A new server is made for each test, so requests() holds only that test's traffic.
    LoopbackServer server{route};
};

} // namespace

TEST_F(HttpEngineTest, OrdinaryGetAndPostGoOutExactly)
{
    const std::string port = std::to_string(server.port());
    const std::string getUrl = server.url("/plain?x=1&y=%41");
    EXPECT_EQ(HttpEngine::fetchPage(getUrl), "hello");
    // The whole request must match byte for byte, including header order: Host, User-Agent,
    // Accept, a Referer equal to the requested URL, then Accept-Language.
    EXPECT_EQ(server.lastRequest(), "GET /plain?x=1&y=%41 HTTP/1.1\r\n"
                                    "Host: 127.0.0.1:" +
                                        port + "\r\n" + kAgentLine +
                                        "\r\n"
                                        "Accept: */*\r\n"
                                        "Referer: " +
                                        getUrl +
                                        "\r\n"
                                        "Accept-Language: zh-cn\r\n"
                                        "\r\n");

    const std::string postUrl = server.url("/Form/Send");
    std::string bodyBytes;
    // Positional form of the call. The ninth argument receives the body bytes actually sent, and
    // the POST adds Content-Type and Content-Length after the common lines.
    EXPECT_EQ(HttpEngine::fetchPage(postUrl, HttpMethod::Post, "a=1", {}, nullptr, {}, nullptr, {},
                                    &bodyBytes),
              "hello");
    EXPECT_EQ(bodyBytes, "a=1");
    EXPECT_EQ(server.lastRequest(), "POST /Form/Send HTTP/1.1\r\n"
                                    "Host: 127.0.0.1:" +
                                        port + "\r\n" + kAgentLine +
                                        "\r\n"
                                        "Accept: */*\r\n"
                                        "Referer: " +
                                        postUrl +
                                        "\r\n"
                                        "Accept-Language: zh-cn\r\n"
                                        "Content-Type: application/x-www-form-urlencoded\r\n"
                                        "Content-Length: 3\r\n"
                                        "\r\n"
                                        "a=1");
}

TEST_F(HttpEngineTest, RequestShapes)
{
    const std::string url = server.url("/shape");
    const std::string referer = "Referer: " + url;
    // 2 << 20 is 2 MiB, large enough that a client might add "Expect: 100-continue"; the expected
    // lines show none is sent.
    const std::string bigBody(2 << 20, 'b');
    // The three lines the engine appends when completeHeaders is on, always after the agent and
    // caller headers.
    const std::vector<std::string> completion = {"Accept: */*", referer, "Accept-Language: zh-cn"};
    // Builds expected lines as head, then completion, then tail. A caller-supplied Content-Type
    // stays in head, while the engine's own Content-Type, Content-Length and Cookie lines come
    // after completion.
    const auto with = [&](std::vector<std::string> head, std::vector<std::string> tail) {
        head.insert(head.end(), completion.begin(), completion.end());
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    struct Case
    {
        const char *what;
        FetchPageArgs args;
        std::string verb;
        std::vector<std::string> lines;
        std::string body;
    };
    // Unknown method codes fall back to GET. Lone \n and \r become spaces, so injected text stays
    // inside one line. A header line with no colon is dropped. The body "名=张三" is 7 GBK bytes: two
    // per character plus '='.
    const Case cases[] = {
        {"GET ignores the body",
         {.url = url, .method = HttpMethod::Get, .body = "a=1"},
         "GET",
         with({kAgentLine}, {}),
         ""},
        {"code 9 is GET",
         {.url = url, .method = static_cast<HttpMethod>(9), .body = "a=1"},
         "GET",
         with({kAgentLine}, {}),
         ""},
        {"code -1 is GET",
         {.url = url, .method = static_cast<HttpMethod>(-1)},
         "GET",
         with({kAgentLine}, {}),
         ""},
        {"caller's Content-Type normalized, not doubled",
         {.url = url,
          .method = HttpMethod::Post,
          .body = "a=1",
          .headers = "content-type: text/plain"},
         "POST",
         with({kAgentLine, "Content-Type: text/plain"}, {"Content-Length: 3"}),
         "a=1"},
        {"agent from the headers",
         {.url = url, .headers = "user-agent: X"},
         "GET",
         with({"User-Agent: X"}, {}),
         ""},
        {"no completion: nothing added",
         {.url = url, .completeHeaders = false},
         "GET",
         {kAgentLine},
         ""},
        {"names kept as given",
         {.url = url,
          .headers = "x-lower: 1\r\nno colon",
          .completeHeaders = false,
          .normalizeHeaderNames = false},
         "GET",
         {kAgentLine, "x-lower: 1"},
         ""},
        {"stray line breaks cannot add lines",
         {.url = url, .headers = "X-A: 1\nEvil: 2\r", .completeHeaders = false},
         "GET",
         {kAgentLine, "X-A: 1 Evil: 2 "},
         ""},
        {"text travels as GBK",
         {.url = url, .method = HttpMethod::Post, .body = "名=张三", .headers = "X-Name: 张"},
         "POST",
         with({kAgentLine, "X-Name: \xD5\xC5"},
              {"Content-Type: application/x-www-form-urlencoded", "Content-Length: 7"}),
         "\xC3\xFB=\xD5\xC5\xC8\xFD"},
        {"cookie text",
         {.url = url, .cookies = "a=1; b=2"},
         "GET",
         with({kAgentLine}, {"Cookie: a=1; b=2"}),
         ""},
        {"complete cookie line",
         {.url = url, .cookies = "Cookie: c=3"},
         "GET",
         with({kAgentLine}, {"Cookie: c=3"}),
         ""},
        {"HEAD",
         {.url = url, .method = HttpMethod::Head, .body = "a=1"},
         "HEAD",
         with({kAgentLine}, {}),
         ""},
        {"PUT with a body",
         {.url = url, .method = HttpMethod::Put, .body = "x"},
         "PUT",
         with({kAgentLine}, {"Content-Length: 1"}),
         "x"},
        {"DELETE without a body",
         {.url = url, .method = HttpMethod::Delete},
         "DELETE",
         with({kAgentLine}, {}),
         ""},
        {"POST without a body",
         {.url = url, .method = HttpMethod::Post},
         "POST",
         with({kAgentLine},
              {"Content-Type: application/x-www-form-urlencoded", "Content-Length: 0"}),
         ""},
        {"large POST without Expect",
         {.url = url, .method = HttpMethod::Post, .body = bigBody, .completeHeaders = false},
         "POST",
         {kAgentLine, "Content-Length: " + std::to_string(bigBody.size())},
         bigBody},
    };
    for (const Case &c : cases) {
        // The body is not checked; only what reached the server matters here.
        HttpEngine::fetch(c.args);
        const Sent sent = parsed(server.lastRequest());
        EXPECT_EQ(sent.requestLine, c.verb + " /shape HTTP/1.1") << c.what;
        EXPECT_EQ(sent.lines, c.lines) << c.what;
        EXPECT_EQ(sent.body, c.body) << c.what;
    }
}

TEST_F(HttpEngineTest, PathGoesOutAsGiven)
{
    // The target is sent without normalizing case or dot segments. Non-ASCII is sent as GBK,
    // spaces become %20, and the fragment is dropped.
    struct Case
    {
        const char *path;
        const char *target;
    };
    const Case cases[] = {
        {"/Mixed/Case?Q=1&r=%41", "/Mixed/Case?Q=1&r=%41"},
        {"/a/../b/./c", "/a/../b/./c"},
        {"/q?name=中", "/q?name=\xD6\xD0"},
        {"/a b?c=d e", "/a%20b?c=d%20e"},
        {"/x#fragment", "/x"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(HttpEngine::fetchPage(server.url(c.path)), "hello") << c.path;
        EXPECT_EQ(LoopbackServer::requestLine(server.lastRequest()),
                  "GET " + std::string(c.target) + " HTTP/1.1");
    }
}

TEST_F(HttpEngineTest, EveryVerbByItsCode)
{
    const char *verbs[] = {"GET", "POST", "HEAD", "PUT", "OPTIONS", "DELETE", "TRACE", "CONNECT"};
    // HttpMethod codes 0 through 7 map, in order, to the verbs in the array above.
    for (int code = 0; code < 8; ++code) {
        HttpEngine::fetchPage(server.url("/verb"), static_cast<HttpMethod>(code));
        EXPECT_EQ(LoopbackServer::requestLine(server.lastRequest()),
                  std::string(verbs[code]) + " /verb HTTP/1.1");
    }
}

TEST_F(HttpEngineTest, PostFillsOnlyAnEmptyBodyBytes)
{
    std::string filled;
    // bodyBytes works in both directions. An empty string on POST is filled with the GBK bytes
    // sent, a non-empty one is sent in place of body, and on the default GET it is left empty.
    HttpEngine::fetch(
        {.url = server.url("/b"), .method = HttpMethod::Post, .body = "中", .bodyBytes = &filled});
    EXPECT_EQ(filled, "\xD6\xD0");

    std::string given = "raw";
    HttpEngine::fetch({.url = server.url("/b"),
                       .method = HttpMethod::Post,
                       .body = "ignored",
                       .bodyBytes = &given});
    EXPECT_EQ(given, "raw");
    EXPECT_EQ(parsed(server.lastRequest()).body, "raw");

    std::string untouched;
    HttpEngine::fetch({.url = server.url("/b"), .body = "a=1", .bodyBytes = &untouched});
    EXPECT_EQ(untouched, "");
}

TEST_F(HttpEngineTest, RedirectsFollowedOrReturned)
{
    std::string headers;
    std::string cookies;
    // With noRedirect the 302 itself is the result: its body, its header block and its cookie.
    // Only one request reaches the server.
    EXPECT_EQ(HttpEngine::fetch({.url = server.url("/redir/moved"),
                                 .cookies = "",
                                 .cookiesOut = &cookies,
                                 .responseHeadersOut = &headers,
                                 .noRedirect = true}),
              "moved-body");
    EXPECT_TRUE(headers.starts_with("HTTP/1.1 302 Found\r\n")) << headers;
    EXPECT_EQ(cookies, "hop=1");
    // requests() accumulates across calls, so the followed redirect below brings the total to 3.
    EXPECT_EQ(server.requests().size(), 1u);

    // Followed: the final reply's body and header block; a POST continues as a GET.
    EXPECT_EQ(HttpEngine::fetch({.url = server.url("/redir/moved"),
                                 .method = HttpMethod::Post,
                                 .body = "a=1",
                                 .cookies = "",
                                 .cookiesOut = &cookies,
                                 .responseHeadersOut = &headers}),
              "target-body");
    EXPECT_EQ(headers, "HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\n");
    // The 302's "hop=1" is absent: cookiesOut reflects the final reply, which sets no cookie.
    EXPECT_EQ(cookies, "");
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(LoopbackServer::requestLine(requests[1]), "POST /redir/moved HTTP/1.1");
    EXPECT_EQ(LoopbackServer::requestLine(requests[2]), "GET /redir/target HTTP/1.1");
}

TEST_F(HttpEngineTest, OutParametersFromTheReplyHeaders)
{
    struct Case
    {
        const char *what;
        std::string path;
        std::optional<std::string> cookies;
        std::optional<bool> merge;
        std::string cookiesOut;
    };
    const Case cases[] = {
        {"received only", "/out/set?sid=abc", std::nullopt, std::nullopt, "sid=abc"},
        {"merged with the sent", "/out/set?sid=abc", "sid=old; keep=1", std::nullopt,
         "sid=abc; keep=1"},
        {"merge switched off", "/out/set?sid=abc", "sid=old; keep=1", false, "sid=abc"},
        {"bare LF lines", "/lf", "", std::nullopt, "lf=1"},
    };
    // Both out-parameters start as "stale" and must be overwritten. When no cookies are sent,
    // cookiesOut holds only the received ones. By default the received values replace same-named
    // sent ones in place, so "sid=old; keep=1" becomes "sid=abc; keep=1". Passing mergeCookies
    // false gives only the received cookies.
    for (const Case &c : cases) {
        std::string cookies = "stale";
        std::string headers = "stale";
        HttpEngine::fetch({.url = server.url(c.path),
                           .cookies = c.cookies,
                           .cookiesOut = &cookies,
                           .responseHeadersOut = &headers,
                           .mergeCookies = c.merge});
        EXPECT_EQ(cookies, c.cookiesOut) << c.what;
        // The /lf reply arrives with bare LF, yet the header text starts with CRLF-ended lines, so
        // responseHeadersOut is rebuilt with CRLF.
        EXPECT_TRUE(headers.starts_with("HTTP/1.1 200 OK\r\nSet-Cookie: ")) << c.what;
        // The length is 3 for the "set" body and 2 for the "ok" body of /lf.
        EXPECT_TRUE(headers.ends_with("Content-Length: 3\r\n\r\n") ||
                    headers.ends_with("Content-Length: 2\r\n\r\n"))
            << c.what << ": " << headers;
    }
}

TEST_F(HttpEngineTest, UnreachableHostGivesEmptyBodyAndBlankOutParameters)
{
    std::string cookies = "stale";
    std::string headers = "stale";
    // The port is closed, so the connection fails: the body is empty and both out-parameters are
    // cleared to "".
    const std::string url = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort());
    EXPECT_EQ(HttpEngine::fetch(
                  {.url = url + "/x", .cookiesOut = &cookies, .responseHeadersOut = &headers}),
              "");
    EXPECT_EQ(cookies, "");
    EXPECT_EQ(headers, "");

    // A URL that names no usable host or port cannot even be opened: nothing is touched.
    cookies = headers = "stale";
    // Each of these URLs is rejected before any connection is tried: an out-of-range port, an
    // empty port, an empty URL, user info, a query with no path, and an IPv6 literal. The
    // out-parameters keep "stale".
    for (const char *bad : {"http://127.0.0.1:99999/x", "http://127.0.0.1:/x", "",
                            "http://a@127.0.0.1/", "http://127.0.0.1?x=1", "http://[::1]:80/"}) {
        EXPECT_EQ(
            HttpEngine::fetch({.url = bad, .cookiesOut = &cookies, .responseHeadersOut = &headers}),
            "")
            << bad;
        EXPECT_EQ(cookies, "stale") << bad;
        EXPECT_EQ(headers, "stale") << bad;
    }
}

TEST_F(HttpEngineTest, CookieStoreCarriesCookiesAcrossCalls)
{
    // The reply sets sid with Path=/store, and the next call under /store sends it back from the
    // store.
    HttpEngine::fetchPage(server.url("/store/set?sid=s1"));
    HttpEngine::fetchPage(server.url("/store/next"));
    EXPECT_EQ(cookieLineOf(server.lastRequest()), "Cookie: sid=s1");
    // A later reply replaces the value.
    HttpEngine::fetchPage(server.url("/store/set?sid=s2"));
    HttpEngine::fetchPage(server.url("/store/next"));
    EXPECT_EQ(cookieLineOf(server.lastRequest()), "Cookie: sid=s2");
}

TEST_F(HttpEngineTest, CookieStoreIsSharedByConcurrentCalls)
{
    constexpr int kThreads = 8;
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // Eight threads each set their own cookie t<i> five times under /threads. Every thread's
        // last value, 4, must survive in the shared store, so no concurrent update is lost.
        threads.emplace_back([this, i] {
            for (int round = 0; round < 5; ++round)
                HttpEngine::fetchPage(
                    server.url("/threads/set?t" + std::to_string(i) + "=" + std::to_string(round)));
        });
    }
    for (std::thread &t : threads)
        t.join();
    HttpEngine::fetchPage(server.url("/threads/check"));
    const std::string line = cookieLineOf(server.lastRequest());
    for (int i = 0; i < kThreads; ++i)
        EXPECT_NE(line.find("t" + std::to_string(i) + "=4"), std::string::npos) << line;
}

TEST_F(HttpEngineTest, SuppliedCookiesBypassTheStore)
{
    // The store lives as long as the process: a fresh path per run keeps runs apart.
    static int run = 0;
    // The first run of this test uses "/bypass1", a later run in the same process "/bypass2", and
    // so on.
    const std::string scope = "/bypass" + std::to_string(++run);

    // Not written: a cookie set in reply to a call that supplied (even empty) cookies.
    HttpEngine::fetch({.url = server.url(scope + "/set?b=1"), .cookies = ""});
    HttpEngine::fetchPage(server.url(scope + "/check"));
    EXPECT_EQ(cookieLineOf(server.lastRequest()), "");

    // Not read: the stored cookie stays away from a call with cookies of its own.
    HttpEngine::fetchPage(server.url(scope + "/set?s=1"));
    HttpEngine::fetch({.url = server.url(scope + "/check"), .cookies = "own=1"});
    EXPECT_EQ(cookieLineOf(server.lastRequest()), "Cookie: own=1");
    // The stored s=1 was only held back from the call above, not removed: a call without cookies
    // sends it again.
    HttpEngine::fetchPage(server.url(scope + "/check"));
    EXPECT_EQ(cookieLineOf(server.lastRequest()), "Cookie: s=1");
}

TEST_F(HttpEngineTest, RepliesOverTheLimitsFail)
{
    HttpLimits limits;
    limits.maxBodyBytes = 1000;
    // maxBodyBytes is inclusive: exactly 1000 bytes pass and 1001 fail with an empty body.
    HttpEngine::setLimits(limits);
    EXPECT_EQ(HttpEngine::fetchPage(server.url("/big/1000")).size(), 1000u);
    EXPECT_EQ(HttpEngine::fetchPage(server.url("/big/1001")), "");
    EXPECT_EQ(HttpEngine::fetchPage(server.url("/big/100000")), "");

    limits.maxHeaderBytes = 64;
    HttpEngine::setLimits(limits);
    std::string headers;
    // Eighty 'v's in the Set-Cookie line alone push the header block past 64 bytes, so the fetch
    // fails.
    EXPECT_EQ(HttpEngine::fetch({.url = server.url("/out/set?long=" + std::string(80, 'v')),
                                 .responseHeadersOut = &headers}),
              "");
}

// A request names the kind of reply it accepts; one byte past that kind's limit the reply
// is a failed one, whether it announces its length or just keeps coming.
TEST_F(HttpEngineTest, RepliesOverTheirKindsLimitFail)
{
    for (ReplyLimit limit :
         {ReplyLimit::Code, ReplyLimit::Text, ReplyLimit::List, ReplyLimit::Picture}) {
        // The enumerator's numeric value is that kind's byte limit.
        const std::size_t bytes = static_cast<std::size_t>(limit);
        // "/big/" announces its length and "/stream/" reads to close, so the limit must hold both
        // when the size is known up front and when it is found while reading.
        for (const std::string route : {"/big/", "/stream/"}) {
            const std::string at = server.url(route + std::to_string(bytes));
            const std::string over = server.url(route + std::to_string(bytes + 1));
            EXPECT_EQ(HttpEngine::fetch({.url = at, .replyLimit = limit}).size(), bytes) << at;
            EXPECT_EQ(HttpEngine::fetch({.url = over, .replyLimit = limit}), "") << over;
            // Without a kind, only the engine's own bound applies.
            EXPECT_EQ(HttpEngine::fetch({.url = over}).size(), bytes + 1) << over;
            std::string status;
            // fetchTextWith applies the same limit; when it fails it reports
            // TextRequest::kReadFailed through statusOut.
            EXPECT_EQ(HttpEngine::fetchTextWith({.url = at, .replyLimit = limit}).size(), bytes);
            EXPECT_EQ(
                HttpEngine::fetchTextWith({.url = over, .statusOut = &status, .replyLimit = limit}),
                "")
                << over;
            EXPECT_EQ(status, TextRequest::kReadFailed) << over;
        }
    }
}

TEST_F(HttpEngineTest, StalledRepliesAreAbandoned)
{
    HttpLimits limits;
    // A one-second stall bound keeps the test short while the server holds the connection open.
    limits.stallTime = std::chrono::seconds(1);
    HttpEngine::setLimits(limits);
    std::string headers;
    EXPECT_EQ(HttpEngine::fetch({.url = server.url("/stall"), .responseHeadersOut = &headers}), "");
    // The header block arrived before the stall and is still reported, even though the body is
    // given up.
    EXPECT_EQ(headers, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
    EXPECT_EQ(HttpEngine::fetch({.url = server.url("/silent"), .responseHeadersOut = &headers}),
              "");
    // /silent sends nothing, so there is no header block to report.
    EXPECT_EQ(headers, "");
}

TEST_F(HttpEngineTest, ProxySettings)
{
    // The environment's proxy is never used.
    const std::string dead = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort());
    // If the engine used these variables the fetch would go to the closed port and fail; "hello"
    // shows it connected directly.
    setEnvironment("http_proxy", dead.c_str());
    setEnvironment("HTTPS_PROXY", dead.c_str());
    setEnvironment("ALL_PROXY", dead.c_str());
    EXPECT_EQ(HttpEngine::fetchPage(server.url("/direct")), "hello");
    setEnvironment("http_proxy", nullptr);
    setEnvironment("HTTPS_PROXY", nullptr);
    setEnvironment("ALL_PROXY", nullptr);

    // An explicit HTTP proxy gets the absolute URL.
    EXPECT_EQ(HttpEngine::fetch({.url = "http://example.invalid/p?q=1",
                                 .proxy = "127.0.0.1:" + std::to_string(server.port())}),
              "hello");
    // Only the start and end of the line are checked, so whatever the engine writes between host
    // and path is left open.
    const std::string line = LoopbackServer::requestLine(server.lastRequest());
    EXPECT_TRUE(line.starts_with("GET http://example.invalid")) << line;
    EXPECT_TRUE(line.ends_with("/p?q=1 HTTP/1.1")) << line;
}

TEST(HttpEngineUrl, Splitting)
{
    struct Case
    {
        const char *url;
        const char *host;
        const char *hostWithPort;
        int port;
        const char *path;
    };
    // The scheme is matched case-insensitively and the host is lowercased, but the path keeps its
    // case. The default port is 80 or 443, with 80 when there is no scheme. hostWithPort adds the
    // port only when the URL writes one. A non-numeric port gives 0, and a missing path is "/".
    const Case cases[] = {
        {"HTTPS://Api.Example.com/A/b?C=D", "api.example.com", "api.example.com", 443, "/A/b?C=D"},
        {"http://Host:8080/a?b=1", "host", "host:8080", 8080, "/a?b=1"},
        {"http://host", "host", "host", 80, "/"},
        {"https://host:8443", "host", "host:8443", 8443, "/"},
        {"host/p", "host", "host", 80, "/p"},
        {"Host:81", "host", "host:81", 81, "/"},
        {"http://t/x", "t", "t", 80, "/x"},
        {"https://ps/q/", "ps", "ps", 443, "/q/"},
        {"http://h:x/", "h", "h:x", 0, "/"},
        {"", "", "", 80, "/"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(HttpEngine::hostOfUrl(c.url), c.host) << c.url;
        EXPECT_EQ(HttpEngine::hostOfUrl(c.url, true), c.hostWithPort) << c.url;
        EXPECT_EQ(HttpEngine::portOfUrl(c.url), c.port) << c.url;
        EXPECT_EQ(HttpEngine::pathOfUrl(c.url), c.path) << c.url;
    }
}
