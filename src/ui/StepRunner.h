#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <vector>

namespace cloud {

// Runs steps on the GUI thread one per turn of the event loop, so that paints, input and
// timers are served between two of them: building a window of many parts in one go would
// hold the thread for more than a frame. Each step should take a few milliseconds.
class StepRunner : public QObject
{
    Q_OBJECT
public:
    // `name` labels the steps in the stall report ("<name> step 3 done").
    StepRunner(std::string name, QObject *parent);

    void add(std::function<void()> step);
    // Runs the steps a turn apart; finished() follows the last.
    void start();
    // Runs the remaining steps now, in order; finished() follows.
    void runAll();
    bool isDone() const { return m_next >= m_steps.size(); }

signals:
    void finished();

private:
    void runNext();
    void schedule();

    std::string m_name;
    std::vector<std::function<void()>> m_steps;
    std::size_t m_next = 0;
};

} // namespace cloud
