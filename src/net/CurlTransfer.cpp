#include "net/CurlTransfer.h"

#include "data/TextUtil.h"
#include "net/CurlShares.h"
#include "net/HeaderText.h"

#include <string_view>

namespace cloud {

namespace {

template <typename Value> bool set(CURL *curl, CURLoption option, Value value)
{
    return curl_easy_setopt(curl, option, value) == CURLE_OK;
}

int statusCodeOf(std::string_view rawHeaders)
{
    const std::string_view line = rawHeaders.substr(0, rawHeaders.find("\r\n"));
    const std::size_t space = line.find(' ');
    return space == std::string_view::npos ? 0
                                           : static_cast<int>(integerValue(line.substr(space + 1)));
}

} // namespace

CurlTransfer::CurlTransfer(const TransferRequest &request) : m_request(request)
{}

CurlTransfer::~CurlTransfer()
{
    if (m_curl)
        curl_easy_cleanup(m_curl);
    curl_slist_free_all(m_headerList);
}

bool CurlTransfer::offersHttp()
{
    const curl_version_info_data *info = curl_version_info(CURLVERSION_NOW);
    if (!info || !info->protocols)
        return false;
    for (const char *const *name = info->protocols; *name; ++name) {
        if (std::string_view(*name) == "http")
            return true;
    }
    return false;
}

TransferResult CurlTransfer::run()
{
    m_result.failedAt = configure();
    if (m_result.failedAt == TransferStep::Done)
        m_result.failedAt = exchange();
    return std::move(m_result);
}

// The set-up steps in their fixed order; the first refused names the failure.
TransferStep CurlTransfer::configure()
{
    struct Step
    {
        bool (CurlTransfer::*apply)();
        TransferStep step;
    };
    static constexpr Step kSteps[] = {
        {&CurlTransfer::openSession, TransferStep::Session},
        {&CurlTransfer::setTimeouts, TransferStep::Timeouts},
        {&CurlTransfer::setConnection, TransferStep::Connection},
        {&CurlTransfer::setMethod, TransferStep::Method},
        {&CurlTransfer::setCredentials, TransferStep::Credentials},
        {&CurlTransfer::setCertificateChecks, TransferStep::Certificates},
        {&CurlTransfer::setCookies, TransferStep::Cookies},
        {&CurlTransfer::setRedirects, TransferStep::Redirects},
        {&CurlTransfer::setHeaders, TransferStep::Headers},
    };
    for (const Step &step : kSteps) {
        if (!(this->*step.apply)())
            return step.step;
    }
    return TransferStep::Done;
}

// The handle and the proxy (an HTTP proxy, which https requests tunnel through, or the
// SOCKS one the URL names). No proxy means a direct connection; the environment's proxy
// settings never apply.
bool CurlTransfer::openSession()
{
    m_curl = curl_easy_init();
    return m_curl && set(m_curl, CURLOPT_PROXY, m_request.proxy.c_str()) &&
           set(m_curl, CURLOPT_NOPROXY, "");
}

// Connecting may take its time-out; each wait for the server the stall time-out (checked
// in progressCallback, since libcurl's low-speed check averages over several seconds and
// so notices a stall that follows a burst of data only seconds late); the whole exchange
// the total time-out.
bool CurlTransfer::setTimeouts()
{
    return set(m_curl, CURLOPT_NOSIGNAL, 1L) &&
           set(m_curl, CURLOPT_CONNECTTIMEOUT_MS,
               static_cast<long>(m_request.connectTimeout.count())) &&
           set(m_curl, CURLOPT_TIMEOUT_MS, static_cast<long>(m_request.totalTimeout.count()));
}

bool CurlTransfer::setConnection()
{
    return set(m_curl, CURLOPT_URL, m_request.url.c_str()) &&
           set(m_curl, CURLOPT_PROTOCOLS_STR, "http,https") &&
           set(m_curl, CURLOPT_PATH_AS_IS, 1L) &&
           set(m_curl, CURLOPT_DISALLOW_USERNAME_IN_URL, 1L) &&
           set(m_curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
}

// The verb and its body. POST always states its length (0 for an empty body), and a POST
// redirected by 301, 302 or 303 continues as a GET, as browsers do; HEAD sends none; the
// other verbs carry the body when there is one, and keep verb and body on redirects.
bool CurlTransfer::setMethod()
{
    const HttpMethod method = m_request.method;
    const std::string &body = m_request.body;
    if (method == HttpMethod::Head)
        return set(m_curl, CURLOPT_NOBODY, 1L);
    if (method == HttpMethod::Get && body.empty())
        return set(m_curl, CURLOPT_HTTPGET, 1L);
    if (method != HttpMethod::Post &&
        (!set(m_curl, CURLOPT_CUSTOMREQUEST, verbOf(method)) ||
         !set(m_curl, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL))))
        return false;
    if (method != HttpMethod::Post && body.empty())
        return true;
    return set(m_curl, CURLOPT_POST, 1L) &&
           set(m_curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size())) &&
           set(m_curl, CURLOPT_POSTFIELDS, body.data());
}

// Basic credentials, for the server and for the proxy, each only when both halves are given.
bool CurlTransfer::setCredentials()
{
    const TransferRequest &r = m_request;
    if (!r.serverUser.empty() && !r.serverPassword.empty() &&
        (!set(m_curl, CURLOPT_USERNAME, r.serverUser.c_str()) ||
         !set(m_curl, CURLOPT_PASSWORD, r.serverPassword.c_str()) ||
         !set(m_curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC)))
        return false;
    return r.proxyUser.empty() || r.proxyPassword.empty() ||
           (set(m_curl, CURLOPT_PROXYUSERNAME, r.proxyUser.c_str()) &&
            set(m_curl, CURLOPT_PROXYPASSWORD, r.proxyPassword.c_str()) &&
            set(m_curl, CURLOPT_PROXYAUTH, CURLAUTH_BASIC));
}

// A server that cannot prove its name fails like an unreachable one.
bool CurlTransfer::setCertificateChecks()
{
    return set(m_curl, CURLOPT_SSL_VERIFYPEER, 1L) && set(m_curl, CURLOPT_SSL_VERIFYHOST, 2L) &&
           (m_request.caBundle.empty() || set(m_curl, CURLOPT_CAINFO, m_request.caBundle.c_str()));
}

// With the store, the handle's cookie engine runs on the process-wide cookies. Without it
// the handle shares only the DNS cache and its cookie engine stays off: the cookies it
// sends are the ones in its header lines, and those it receives go back to the caller only.
bool CurlTransfer::setCookies()
{
    const CurlShares &shares = CurlShares::instance();
    if (!m_request.useCookieStore)
        return !shares.dnsOnly() || set(m_curl, CURLOPT_SHARE, shares.dnsOnly());
    return set(m_curl, CURLOPT_SHARE, shares.cookieStore()) && set(m_curl, CURLOPT_COOKIEFILE, "");
}

bool CurlTransfer::setRedirects()
{
    return set(m_curl, CURLOPT_FOLLOWLOCATION, m_request.followRedirects ? 1L : 0L) &&
           set(m_curl, CURLOPT_MAXREDIRS, m_request.maxRedirects) &&
           set(m_curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
}

bool CurlTransfer::setHeaders()
{
    std::vector<std::string> lines = m_request.headerLines;
    // libcurl's own additions are switched off so that only the caller's lines go out.
    for (std::string_view own : {"Accept", "Content-Type", "Expect"}) {
        if (!hasHeader(lines, own))
            lines.push_back(std::string(own) + ":");
    }
    for (const std::string &line : lines) {
        curl_slist *longer = curl_slist_append(m_headerList, line.c_str());
        if (!longer)
            return false;
        m_headerList = longer;
    }
    return set(m_curl, CURLOPT_HTTPHEADER, m_headerList) &&
           (m_request.agent.empty() || set(m_curl, CURLOPT_USERAGENT, m_request.agent.c_str()));
}

void CurlTransfer::setCallbacks()
{
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, bodyCallback);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, headerCallback);
    curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, progressCallback);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    if (m_request.refuseAnnouncedOversize)
        curl_easy_setopt(m_curl, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(m_request.maxBodyBytes));
}

TransferStep CurlTransfer::exchange()
{
    if (HttpEngine::aborting())
        return TransferStep::Send;
    setCallbacks();
    m_progress.start();
    const CURLcode code = curl_easy_perform(m_curl);
    if (code == CURLE_OK)
        return TransferStep::Done;
    // A URL libcurl rejects before any reply is a request that could not be opened at all.
    if (code == CURLE_URL_MALFORMAT && m_progress.headerBytes() == 0)
        return TransferStep::Open;
    if (!finalHeadersArrived())
        return requestWasSent() ? TransferStep::Response : TransferStep::Send;
    return TransferStep::Read;
}

bool CurlTransfer::bodyIsSent() const
{
    const HttpMethod method = m_request.method;
    return method == HttpMethod::Post || (method != HttpMethod::Head && !m_request.body.empty());
}

bool CurlTransfer::requestWasSent() const
{
    long requestSize = 0;
    curl_off_t uploaded = 0;
    curl_easy_getinfo(m_curl, CURLINFO_REQUEST_SIZE, &requestSize);
    curl_easy_getinfo(m_curl, CURLINFO_SIZE_UPLOAD_T, &uploaded);
    return requestSize > 0 &&
           (!bodyIsSent() || uploaded >= static_cast<curl_off_t>(m_request.body.size()));
}

// A complete head that is neither an interim reply nor a redirect about to be followed.
bool CurlTransfer::finalHeadersArrived() const
{
    if (!m_headerBlockDone)
        return false;
    const std::string &head = m_result.rawHeaders;
    const int status = statusCodeOf(head);
    const bool followed = m_request.followRedirects && status >= 300 && status < 400 &&
                          findNoCase(head, "\r\nLocation:") != std::string::npos;
    return status >= 200 && !followed;
}

std::size_t CurlTransfer::bodyCallback(char *data, std::size_t size, std::size_t count, void *self)
{
    auto *transfer = static_cast<CurlTransfer *>(self);
    const std::size_t bytes = size * count;
    std::string &body = transfer->m_result.body;
    if (body.size() + bytes > transfer->m_request.maxBodyBytes)
        return 0; // over the limit: libcurl aborts the transfer
    body.append(data, bytes);
    return bytes;
}

std::size_t CurlTransfer::headerCallback(char *data, std::size_t size, std::size_t count,
                                         void *self)
{
    auto *transfer = static_cast<CurlTransfer *>(self);
    const std::size_t bytes = size * count;
    if (!transfer->m_progress.acceptHeaderBytes(bytes, transfer->m_request.maxHeaderBytes))
        return 0;
    transfer->onHeaderLine(std::string_view(data, bytes));
    return bytes;
}

// Called often while bytes move and about once a second while nothing does.
int CurlTransfer::progressCallback(void *self, curl_off_t, curl_off_t downNow, curl_off_t,
                                   curl_off_t upNow)
{
    auto *transfer = static_cast<CurlTransfer *>(self);
    return transfer->m_progress.shouldStop(downNow, upNow, transfer->m_request.stallTimeout) ? 1
                                                                                             : 0;
}

// Every reply (interim, redirect, proxy tunnel, final) starts with a status line; only
// the last one's block is kept, and its body. Lines after the block's end (trailers) are
// ignored.
void CurlTransfer::onHeaderLine(std::string_view line)
{
    const std::string_view text = withoutLineEnd(line);
    if (text.substr(0, 5) == "HTTP/") {
        m_result.rawHeaders.clear();
        m_result.body.clear();
        m_headerBlockDone = false;
    } else if (m_headerBlockDone) {
        return;
    }
    m_result.rawHeaders.append(text);
    m_result.rawHeaders.append("\r\n");
    if (text.empty())
        m_headerBlockDone = true;
}

} // namespace cloud
