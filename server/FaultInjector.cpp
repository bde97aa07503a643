/*
 * Runs before each handler. intercept sleeps for the fixed latency, then draw picks the configured
 * fault for the set percentage of requests. The verdict tells the caller whether to run the
 * handler, to run it and then call spoil, or to send the answer the fault already wrote. m_mutex
 * guards the kind, the rate and the shared generator, because request threads use them
 * concurrently while setFault may change them.
 */
#include "FaultInjector.h"

#include "HostileReply.h"
#include "Replies.h"
#include "ServiceSockets.h"

#include <chrono>
#include <string>
#include <thread>

namespace refservice {

FaultInjector::FaultInjector(const ServiceOptions &options)
    : m_latencyMs(options.latencyMs), m_rate(options.faultRate), m_kind(options.fault),
      m_slowMs(options.slowMs), m_random(std::random_device{}())
{}

void FaultInjector::setFault(FaultKind kind, int ratePercent)
{
    std::lock_guard lock(m_mutex);
    m_kind = kind;
    m_rate = ratePercent;
}

FaultKind FaultInjector::draw()
{
    std::lock_guard lock(m_mutex);
    if (m_kind == FaultKind::None || m_rate <= 0)
        return FaultKind::None;
    // m_random() % 100 gives a value from 0 to 99. With a rate of 30, values 0 to 29 hit, which is
    // 30 out of 100; a rate of 100 or more always hits.
    return static_cast<int>(m_random() % 100) < m_rate ? m_kind : FaultKind::None;
}

FaultInjector::Verdict FaultInjector::intercept(const httplib::Request &req, httplib::Response &res)
{
    if (m_latencyMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(m_latencyMs));
    switch (draw()) {
    case FaultKind::None:
        return Verdict::Handle;
    case FaultKind::Slow:
        std::this_thread::sleep_for(std::chrono::milliseconds(m_slowMs));
        return Verdict::Handle;
    case FaultKind::Hostile:
        return Verdict::HandleAndSpoil;
    case FaultKind::ServerError:
        replyServerError(res);
        return Verdict::Answered;
    case FaultKind::Garbage: {
        // The shared generator supplies the seed under the lock; answerGarbage then draws its
        // bytes from its own generator seeded with that value.
        std::lock_guard lock(m_mutex);
        answerGarbage(res, m_random());
        return Verdict::Answered;
    }
    case FaultKind::Drop:
        if (!dropConnection(req)) // no socket found: the nearest thing is a server error
            replyServerError(res);
        // The marker is set even when no socket was found and a server error was sent instead.
        res.set_header(droppedMarker, "1");
        return Verdict::Answered;
    }
    return Verdict::Handle;
}

void FaultInjector::spoil(httplib::Response &res)
{
    std::uint32_t draw = 0;
    {
        std::lock_guard lock(m_mutex);
        // The lock is held only for the draw; HostileReply does its work outside it.
        draw = m_random();
    }
    HostileReply::spoil(res, draw);
}

void FaultInjector::answerGarbage(httplib::Response &res, std::uint32_t seed)
{
    std::mt19937 random(seed);
    // The reply is 24 to 63 bytes long.
    std::string bytes(24 + random() % 40, '\0');
    for (char &b : bytes)
        b = static_cast<char>(random() & 0xFF);
    bytes[0] = '\xFF'; // never a result code or JSON, whatever follows
    res.status = 200;
    res.set_content(bytes, "text/html; charset=gbk");
}

bool FaultInjector::dropConnection(const httplib::Request &req)
{
    return ServiceSockets::dropConnection(req.local_port, req.remote_addr, req.remote_port);
}

} // namespace refservice
