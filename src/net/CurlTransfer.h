#pragma once

#include "net/ProgressWatch.h"

#include "net/HttpEngine.h"

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace cloud {

// The steps of an exchange in the order they run. The first that fails ends it; callers
// name a failure by its step. The first two belong to whoever builds the request (the
// driver never fails them itself, except Protocol); the rest are the driver's own.
enum class TransferStep {
    Done,         // nothing failed: the whole reply arrived within the limits
    Protocol,     // this libcurl speaks no HTTP
    Url,          // the URL names no http or https host and port
    Session,      // no handle, or the proxy was refused
    Timeouts,     // the time-outs were refused
    Connection,   // the URL and protocol options were refused
    Method,       // the verb and its body were refused
    Credentials,  // the server's or the proxy's credentials were refused
    Certificates, // certificate checks could not be switched on
    Cookies,      // the cookie store (or keeping away from it) was refused
    Redirects,    // the redirect rules were refused
    Headers,      // a header line is not one, or the lines were refused
    Open,         // libcurl refused the URL when it came to open it; nothing went out
    Send,         // the request did not go out whole (refused, aborted, unreachable)
    Response,     // it went out, but no final reply head came back
    Read,         // the final head arrived, its body did not, or not all of it
};

// What goes on the wire, already in wire bytes (GBK), and the rules the exchange keeps.
// Each engine fills in its own; what one sets and the other does not differs here only.
struct TransferRequest
{
    std::string url; // scheme, host, port and path exactly as requested
    HttpMethod method = HttpMethod::Get;
    std::string agent;                    // empty: no User-Agent of libcurl's own
    std::vector<std::string> headerLines; // in the order they are sent
    std::string body;                     // sent by POST always, by other verbs when not empty
    bool useCookieStore = true;           // false: the handle shares only the DNS cache
    bool followRedirects = true;
    long maxRedirects = 20;
    std::string proxy;                      // proxy URL; empty for a direct connection
    std::string serverUser, serverPassword; // Basic credentials, used when both are given
    std::string proxyUser, proxyPassword;
    std::chrono::milliseconds connectTimeout{10'000};
    // No byte moving either way for this long, in any phase, ends the exchange.
    std::chrono::milliseconds stallTimeout{30'000};
    // However steadily a reply trickles, the exchange ends after this.
    std::chrono::milliseconds totalTimeout{300'000};
    std::size_t maxBodyBytes = std::size_t{64} << 20;
    std::size_t maxHeaderBytes = std::size_t{1} << 20;
    // A reply whose Content-Length is over maxBodyBytes ends before its head is complete.
    bool refuseAnnouncedOversize = true;
    std::string caBundle; // certificate authorities to trust instead of the system's
};

struct TransferResult
{
    TransferStep failedAt = TransferStep::Done;
    std::string body;       // of the final reply; what arrived of it when the exchange failed
    std::string rawHeaders; // the final reply's status line and headers, CR LF after each

    bool completed() const { return failedAt == TransferStep::Done; }
    // The request reached libcurl's network side: any step from sending on.
    bool started() const
    {
        return failedAt == TransferStep::Done || failedAt >= TransferStep::Send;
    }
};

// The one libcurl driver: sets up a handle by the request's rules, runs the exchange,
// collects the body and the header block of the final reply (after redirects) and
// enforces the limits. Certificates of https servers are always verified.
class CurlTransfer
{
public:
    explicit CurlTransfer(const TransferRequest &request);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer &) = delete;
    CurlTransfer &operator=(const CurlTransfer &) = delete;

    TransferResult run();

    // Whether the libcurl in use speaks HTTP at all.
    static bool offersHttp();

private:
    TransferStep configure();
    bool openSession();
    bool setTimeouts();
    bool setConnection();
    bool setMethod();
    bool setCredentials();
    bool setCertificateChecks();
    bool setCookies();
    bool setRedirects();
    bool setHeaders();
    void setCallbacks();
    TransferStep exchange();

    bool bodyIsSent() const;
    bool requestWasSent() const;
    bool finalHeadersArrived() const;
    void onHeaderLine(std::string_view line);

    static std::size_t bodyCallback(char *data, std::size_t size, std::size_t count, void *self);
    static std::size_t headerCallback(char *data, std::size_t size, std::size_t count, void *self);
    static int progressCallback(void *self, curl_off_t downTotal, curl_off_t downNow,
                                curl_off_t upTotal, curl_off_t upNow);

    const TransferRequest &m_request;
    CURL *m_curl = nullptr;
    curl_slist *m_headerList = nullptr;
    TransferResult m_result;
    bool m_headerBlockDone = false;
    ProgressWatch m_progress;
};

} // namespace cloud
