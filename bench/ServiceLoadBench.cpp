// The reference service under load: N clients sign in by key, each with its own session,
// then ask for what a signed-in client asks for (user name, profile, a host-list page, a
// money-record page) as fast as they can for a fixed time, through the client's own HTTP
// engine on loopback. Reports requests per second and latency percentiles; any failed or
// wrong reply is an error and fails the run.
// Usage: ServiceLoadBench [clients=8] [seconds=10]
#include "ServiceApp.h"
#include "net/HttpEngine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One kind of request a client sends, and a piece of text that a correct reply must contain.
struct Request
{
    const char *path;
    const char *mustContain; // a reply without it is an error
};

// Each client starts at its own index and then cycles through these four requests. Client 5 starts
// at kRequests[5 % 4], the user-info request, so clients do not all send the same request at the
// same moment.
constexpr Request kRequests[] = {
    {"/user/data/usernmae", "username"},
    {"/user/userinfo", "usermoney"},
    {"/user/data/vpslist?page=1&limit=5&ljs=1", "VPStypeID"},
    {"/user/data/moneylist?page=1&limit=5", "attime"},
};

// Each thread writes only its own ClientResult, and main reads it only after join, so no lock is
// needed.
struct ClientResult
{
    std::vector<double> latenciesMs;
    int errors = 0;
};

// Signs in through the key route. The cookies captured from the reply are returned only when the
// body is exactly "1000"; otherwise an empty string is returned, which runClient counts as a
// failed sign-in.
std::string sessionCookie(const std::string &base, const char *account)
{
    std::string cookies;
    const std::string reply = cloud::HttpEngine::fetch(
        {.url = base + "/user/khdloginpd",
         .method = cloud::HttpMethod::Post,
         .body = std::string("username=") + account +
                 "&password=demo1234&khdkey=0123456789ABCDEF&zd=1&ver=Ver 3.8",
         .cookies = std::string(),
         .cookiesOut = &cookies});
    return reply == "1000" ? cookies : std::string();
}

void runClient(const std::string &base, int index, Clock::time_point until, ClientResult &out)
{
    // Odd and even client indices alternate between two accounts, so several sessions of the same
    // account are open at once.
    const char *account = index % 2 ? "13900000000" : "13800000000";
    const std::string cookies = sessionCookie(base, account);
    // A failed sign-in counts one error, and that client sends no requests. Because the error
    // total is then nonzero, the run fails.
    if (cookies.empty()) {
        ++out.errors;
        return;
    }
    // The deadline is checked before each request, so a request started just before `until` still
    // finishes and is counted.
    for (int i = index; Clock::now() < until; ++i) {
        const Request &r = kRequests[i % std::size(kRequests)];
        const Clock::time_point start = Clock::now();
        const std::string reply =
            cloud::HttpEngine::fetch({.url = base + r.path, .cookies = cookies});
        // Latency is recorded for every request, including ones whose reply turns out to be wrong.
        out.latenciesMs.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // An empty reply from a failed fetch also lacks the marker, so it counts as an error too.
        if (reply.find(r.mustContain) == std::string::npos)
            ++out.errors;
    }
}

// Picks the lower nearest rank, index floor(p/100·(n−1)). With n = 1000 and p = 99, this gives
// 0.99·999 = 989.01, so index 989; p = 50 gives 499.5, so index 499.
double percentile(const std::vector<double> &sorted, double p)
{
    if (sorted.empty())
        return 0;
    const auto at = static_cast<std::size_t>(p / 100.0 * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

} // namespace

int main(int argc, char **argv)
{
    // atoi returns 0 for text that is not a number, so non-numeric and non-positive arguments
    // become 1.
    const int clients = argc > 1 ? std::max(1, std::atoi(argv[1])) : 8;
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;

    // The database file is named after the process id, so runs at the same time do not share a
    // database; it is removed after the service stops.
    const std::filesystem::path db = std::filesystem::temp_directory_path() /
                                     ("service-load-" + std::to_string(::getpid()) + ".db");
    refservice::ServiceOptions options;
    options.listenHost = "127.0.0.1";
    // Port 0 lets the system pick a free port; service.port() reads that port back once the
    // service has started.
    options.listenPort = 0;
    options.dbPath = db.string();
    options.quiet = true;
    refservice::ServiceApp service(options);
    std::string error;
    if (!service.start(error)) {
        std::fprintf(stderr, "service did not start: %s\n", error.c_str());
        return 1;
    }
    const std::string base = "http://127.0.0.1:" + std::to_string(service.port());

    // The results vector is sized before any thread starts, so the element references given to the
    // threads stay valid.
    std::vector<ClientResult> results(static_cast<std::size_t>(clients));
    std::vector<std::thread> threads;
    const Clock::time_point start = Clock::now();
    const Clock::time_point until = start + std::chrono::seconds(seconds);
    for (int i = 0; i < clients; ++i)
        threads.emplace_back(runClient, std::cref(base), i, until, std::ref(results[i]));
    for (std::thread &t : threads)
        t.join();
    // Elapsed time is measured after join, so it includes sign-in time and the last requests that
    // ran past the deadline.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // The service is stopped before its database file is removed.
    service.stop();
    std::error_code ignored;
    // The error_code overload makes a failed removal silent instead of throwing.
    std::filesystem::remove(db, ignored);

    std::vector<double> all;
    int errors = 0;
    for (const ClientResult &r : results) {
        all.insert(all.end(), r.latenciesMs.begin(), r.latenciesMs.end());
        errors += r.errors;
    }
    // Sorting is what lets percentile() index into the data and lets back() serve as the maximum.
    std::sort(all.begin(), all.end());
    std::printf("service-load: %d clients, %.1f s, %zu requests, %.0f requests/s, "
                "latency p50 %.2f ms, p99 %.2f ms, max %.2f ms, %d errors\n",
                clients, elapsed, all.size(), static_cast<double>(all.size()) / elapsed,
                percentile(all, 50), percentile(all, 99), all.empty() ? 0.0 : all.back(), errors);
    // The run succeeds only with zero errors and at least one request. If every sign-in failed,
    // there are errors and no latencies, so the run fails.
    return errors == 0 && !all.empty() ? 0 : 1;
}
