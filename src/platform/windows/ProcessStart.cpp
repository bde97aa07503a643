#include "platform/ProcessStart.h"

#include <windows.h>

namespace cloud {

long long millisecondsSinceProcessStart()
{
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return -1;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME &time) {
        return (static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    // Both in 100-nanosecond units; rounded up so that the figure is never too small.
    const long long elapsed = ticks(now) - ticks(created);
    return elapsed < 0 ? -1 : (elapsed + 9'999) / 10'000;
}

} // namespace cloud
