/*
 * Each tick of a 2 ms timer takes the time since the previous tick, less the interval, as a stall,
 * and the thread's processor time over that span as its work, keeping the longest of each; the
 * static mark() writes through the watch that set a sink last.
 */
#include "ui/StallWatch.h"

#include "platform/ThreadTime.h"

#include <QTimer>

#include <algorithm>

namespace cloud {

namespace {

constexpr int kIntervalMs = 2;

// The watch that reports, if any; used on the GUI thread only.
StallWatch *g_reporting = nullptr;

} // namespace

StallWatch::StallWatch(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(kIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &StallWatch::tick);
}

StallWatch::~StallWatch()
{
    // Clearing only when this watch is the reporter keeps another watch reporting; leaving the
    // pointer set would let mark() reach a destroyed watch.
    if (g_reporting == this)
        g_reporting = nullptr;
}

void StallWatch::start()
{
    m_clock.start();
    m_last = 0;
    m_longest = 0;
    m_workAtLastUs = threadProcessorMicroseconds();
    // -1 means the system gives no processor time; tick() then never computes a work value, so it
    // stays -1.
    m_longestWork = m_workAtLastUs < 0 ? -1 : 0;
    m_timer->start();
}

void StallWatch::reportTo(LineSink sink)
{
    m_sink = std::move(sink);
    g_reporting = m_sink ? this : nullptr;
}

void StallWatch::mark(std::string_view step)
{
    if (g_reporting && g_reporting->m_clock.isValid())
        g_reporting->write("mark-ms " + std::to_string(g_reporting->m_clock.elapsed()) + " " +
                           std::string(step));
}

void StallWatch::tick()
{
    const qint64 now = m_clock.elapsed();
    // Ticks at 10 and 40 ms give 40 - 10 - 2 = 28 ms, which is over 16, so a line is written.
    const qint64 stall = now - m_last - kIntervalMs;
    m_longest = std::max(m_longest, stall);
    const long long workUs = threadProcessorMicroseconds();
    qint64 work = -1;
    if (workUs >= 0 && m_workAtLastUs >= 0) {
        work = static_cast<qint64>((workUs - m_workAtLastUs) / 1000);
        m_longestWork = std::max(m_longestWork, work);
    }
    if (stall > reportedFromMs)
        write("stall-ms " + std::to_string(stall) + " from " + std::to_string(m_last) + " to " +
              std::to_string(now) + " working " + std::to_string(work));
    m_last = now;
    m_workAtLastUs = workUs;
}

void StallWatch::write(const std::string &line) const
{
    if (m_sink)
        m_sink(line);
}

} // namespace cloud
