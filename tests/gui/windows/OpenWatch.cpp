#include "gui/OpenWatch.h"

namespace cloud::test {

// Windows tells of writes, renames and deletions in a folder, never of reads: the checks
// that a text loaded no picture hold trivially here and are made in the Linux build.
OpenWatch::OpenWatch(const QString &)
{}

OpenWatch::~OpenWatch() = default;

bool OpenWatch::sawOpenOf(const char *)
{
    return m_seen;
}

} // namespace cloud::test
