/*
 * Gives the calling thread's used CPU time in microseconds, or -1 when the clock cannot be read.
 */
#include "platform/ThreadTime.h"

#include <ctime>

namespace cloud {

long long threadProcessorMicroseconds()
{
    timespec used{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used) != 0)
        return -1;
    return static_cast<long long>(used.tv_sec) * 1'000'000 + used.tv_nsec / 1'000;
}

} // namespace cloud
