#pragma once

#include <QString>

namespace cloud::test {

// Notices any open or read of the files in one folder, from the moment it is made, where
// the system can tell: Linux reports opens (inotify); Windows reports none (a folder's
// change notices there say nothing of reads), so a watch there never sees one.
class OpenWatch
{
public:
    explicit OpenWatch(const QString &folder);
    ~OpenWatch();
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    // True once the file `name` in the folder has been opened or read since the watch began.
    bool sawOpenOf(const char *name);

private:
    int m_watch = -1;
    bool m_seen = false;
};

} // namespace cloud::test
