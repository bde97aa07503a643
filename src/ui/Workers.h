#pragma once

#include <functional>
#include <memory>

namespace cloud {

class WorkerPool;

// The program's worker threads. Flows run their steps here so that the GUI thread
// never waits on the network or on a pause. At exit every worker is asked to stop
// (pauses end at once, `stopping()` turns true) and joined.
//
// Workers start in the installed WorkerPool: the program's composition installs its own, a
// test one of its own that it stops at its end.
class Workers
{
public:
    // Starts `task` on a new thread of its own.
    static void start(std::function<void()> task);
    // True once the pool has begun to stop (the program ends); long loops look at it.
    static bool stopping();
    // Interrupts every pause and network exchange, then joins every worker. Called once, at
    // exit, on the GUI thread.
    static void stopAll();
    // Number of workers still running (tests use it to show loops do not pile up).
    static int running();
    // Number of threads held, running or finished but not yet joined; finished ones are
    // joined as new workers start, so a long session does not pile up thread stacks.
    static int retained();
    // Makes `pool` the one workers start in; nullptr restores the process's own.
    static void install(std::shared_ptr<WorkerPool> pool);
};

} // namespace cloud
