/*
 * Thin client for the service. Every call is the base URL joined with a path, handed to
 * HttpEngine::fetch with the caller's reply limit. Text calls turn the reply bytes into UTF-8
 * through replyText; getBytes returns the bytes untouched. postForm serialises a FieldList and
 * goes through postText, so both POST forms share one path.
 */
#include "api/ApiClient.h"

#include "app/AppSession.h"
#include "net/HttpEngine.h"
#include "platform/Gbk.h"

namespace cloud {

namespace {

std::optional<std::string> headersOrNone(std::string_view headers)
{
    // An empty header text means "no headers given", so the engine keeps its own defaults instead
    // of sending an empty set.
    if (headers.empty())
        return std::nullopt;
    return std::string(headers);
}

} // namespace

ApiClient::ApiClient(std::string baseUrl) : m_baseUrl(std::move(baseUrl))
{}

ApiClient ApiClient::fromSession()
{
    return ApiClient(AppSession::instance().baseUrl());
}

std::string ApiClient::url(std::string_view pathAndQuery) const
{
    return m_baseUrl + std::string(pathAndQuery);
}

std::string ApiClient::getText(std::string_view pathAndQuery, ReplyLimit limit,
                               std::string_view headers) const
{
    return replyText(HttpEngine::fetch({.url = url(pathAndQuery),
                                        .method = HttpMethod::Get,
                                        .headers = headersOrNone(headers),
                                        .replyLimit = limit}));
}

std::string ApiClient::getBytes(std::string_view pathAndQuery, ReplyLimit limit) const
{
    // Method and headers stay at the fetch arguments' defaults, and no text conversion is applied,
    // so image bytes pass through unchanged.
    return HttpEngine::fetch({.url = url(pathAndQuery), .replyLimit = limit});
}

std::string ApiClient::postText(std::string_view pathAndQuery, std::string_view form,
                                ReplyLimit limit, bool noRedirect, std::string_view headers) const
{
    FetchPageArgs args{.url = url(pathAndQuery),
                       .method = HttpMethod::Post,
                       .body = std::string(form),
                       .headers = headersOrNone(headers),
                       .replyLimit = limit};
    // Only an explicit request changes noRedirect; otherwise the argument's default stands.
    if (noRedirect)
        args.noRedirect = true;
    return replyText(HttpEngine::fetch(args));
}

std::string ApiClient::postForm(std::string_view pathAndQuery, const FieldList &form,
                                ReplyLimit limit, bool noRedirect) const
{
    return postText(pathAndQuery, form.toForm(), limit, noRedirect);
}

std::string ApiClient::replyText(std::string_view replyBytes)
{
    // Zero-byte truncation and the GBK decoding both happen inside gbkTextToUtf8.
    return gbkTextToUtf8(replyBytes);
}

} // namespace cloud
