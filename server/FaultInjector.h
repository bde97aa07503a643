#pragma once

#include "ServiceOptions.h"

#include <httplib.h>

#include <mutex>
#include <random>

namespace refservice {

// The configured latency and faults, applied to a request before its handler runs, so the
// client can be tried against a slow or failing service.
class FaultInjector
{
public:
    explicit FaultInjector(const ServiceOptions &options);

    enum class Verdict {
        Handle,         // the handler answers as usual
        Answered,       // the fault has answered (or dropped the connection): no handler
        HandleAndSpoil, // the handler answers, then spoil() makes the answer hostile
    };

    // Waits the latency, then draws a fault and says what becomes of the request.
    Verdict intercept(const httplib::Request &req, httplib::Response &res);
    // Makes the handler's answer hostile (HostileReply).
    void spoil(httplib::Response &res);
    // Changes the fault and the share of requests it hits while the service runs, so a
    // client can start cleanly and meet the faults afterwards.
    void setFault(FaultKind kind, int ratePercent);

    // Set on a response whose connection was dropped, for the request log only.
    static constexpr const char *droppedMarker = "X-Refservice-Dropped";

private:
    FaultKind draw();
    static void answerGarbage(httplib::Response &res, std::uint32_t seed);
    static bool dropConnection(const httplib::Request &req);

    int m_latencyMs;
    int m_rate;
    FaultKind m_kind;
    int m_slowMs;
    std::mutex m_mutex;
    std::mt19937 m_random;
};

} // namespace refservice
