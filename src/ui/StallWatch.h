#pragma once

#include <QElapsedTimer>
#include <QObject>

class QTimer;

namespace cloud {

// Measures how long the GUI thread goes without serving its events: a timer asks to run
// every two milliseconds, and every tick that comes later than that is a stall of the
// difference. Keeps the longest one.
class StallWatch : public QObject
{
    Q_OBJECT
public:
    explicit StallWatch(QObject *parent = nullptr);

    void start();
    // The longest stall since start(), in milliseconds.
    qint64 longestStallMs() const { return m_longest; }

private:
    void tick();

    QTimer *m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

} // namespace cloud
