#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <string>
#include <string_view>

class QTimer;

namespace cloud {

// Measures how long the GUI thread goes without serving its events: a timer asks to run
// every two milliseconds, and every tick that comes later than that is a stall of the
// difference. Keeps the longest one, and the longest time the thread itself worked within
// one stall (its processor time): a stall the thread slept through was made by the machine
// (another program, or a virtual machine's host, had the processor), not by the client.
// A reporting watch also writes a line for every stall of more than a frame, with its
// start and end since start() and the thread's work in it, and one for every mark() the
// GUI thread passes, so that a stall is pinned between the two steps around it.
class StallWatch : public QObject
{
    Q_OBJECT
public:
    using LineSink = std::function<void(const std::string &line)>;

    explicit StallWatch(QObject *parent = nullptr);
    ~StallWatch() override;

    void start();
    // Writes the stalls and the marks to `sink` from now on (one line each, no newline).
    void reportTo(LineSink sink);
    // The longest stall since start(), in milliseconds.
    qint64 longestStallMs() const { return m_longest; }
    // The most processor time the GUI thread used within one stall since start(), in
    // milliseconds; -1 when the system does not tell a thread's processor time.
    qint64 longestWorkMs() const { return m_longestWork; }

    // Notes that the GUI thread has reached `step`; written out only while a watch reports.
    static void mark(std::string_view step);

    // One frame at 60 Hz: a longer stall is a frame the user sees missed.
    static constexpr qint64 reportedFromMs = 16;

private:
    void tick();
    void write(const std::string &line) const;

    QTimer *m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    long long m_workAtLastUs = 0;
    qint64 m_longestWork = 0;
    LineSink m_sink;
};

} // namespace cloud
