#include "ui/StallWatch.h"

#include <QTimer>

#include <algorithm>

namespace cloud {

namespace {

constexpr int kIntervalMs = 2;

} // namespace

StallWatch::StallWatch(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(kIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &StallWatch::tick);
}

void StallWatch::start()
{
    m_clock.start();
    m_last = 0;
    m_longest = 0;
    m_timer->start();
}

void StallWatch::tick()
{
    const qint64 now = m_clock.elapsed();
    m_longest = std::max(m_longest, now - m_last - kIntervalMs);
    m_last = now;
}

} // namespace cloud
