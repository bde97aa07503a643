#include "ui/StepRunner.h"

#include "ui/StallWatch.h"

#include <QTimer>

namespace cloud {

StepRunner::StepRunner(std::string name, QObject *parent) : QObject(parent), m_name(std::move(name))
{}

void StepRunner::add(std::function<void()> step)
{
    m_steps.push_back(std::move(step));
}

void StepRunner::start()
{
    schedule();
}

void StepRunner::runAll()
{
    if (isDone())
        return;
    while (!isDone())
        m_steps[m_next++]();
    emit finished();
}

void StepRunner::runNext()
{
    if (isDone())
        return;
    m_steps[m_next++]();
    StallWatch::mark(m_name + " step " + std::to_string(m_next) + " done");
    if (isDone())
        emit finished();
    else
        schedule();
}

// A timer rather than a posted call, so that the event loop serves its timers and paints
// between two steps.
void StepRunner::schedule()
{
    QTimer::singleShot(1, Qt::PreciseTimer, this, &StepRunner::runNext);
}

} // namespace cloud
