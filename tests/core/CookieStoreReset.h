#pragma once

#include "net/CurlShares.h"

#include <curl/curl.h>

namespace cloud::test {

// Empties the process-wide cookie store. A test program that runs all its tests in
// one process (as the Wine run does) starts each test that counts cookies with this.
inline void clearCookieStore()
{
    CURL *handle = curl_easy_init();
    curl_easy_setopt(handle, CURLOPT_SHARE, CurlShares::instance().cookieStore());
    curl_easy_setopt(handle, CURLOPT_COOKIELIST, "ALL");
    curl_easy_cleanup(handle);
}

} // namespace cloud::test
