/*
 * Gives the processor time the calling thread has used, in microseconds, or -1 when Windows cannot
 * report it.
 */
#include "platform/ThreadTime.h"

#include <windows.h>

namespace cloud {

long long threadProcessorMicroseconds()
{
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        return -1;
    // Joins the two 32-bit halves.
    const auto ticks = [](const FILETIME &time) {
        return (static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    // Both in 100-nanosecond units.
    return (ticks(kernel) + ticks(user)) / 10;
}

} // namespace cloud
