/*
 * Watches a folder with inotify for opens and reads, and reports whether any event named a given
 * file. m_seen stays true once set, so later calls keep answering true.
 */
#include "gui/OpenWatch.h"

#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

namespace cloud::test {

OpenWatch::OpenWatch(const QString &folder)
{
    m_watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    inotify_add_watch(m_watch, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS);
}

OpenWatch::~OpenWatch()
{
    ::close(m_watch);
}

bool OpenWatch::sawOpenOf(const char *name)
{
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        // The descriptor is non-blocking, so a read that returns zero or less means the queue is
        // drained.
        const ssize_t got = ::read(m_watch, buffer, sizeof buffer);
        if (got <= 0)
            return m_seen;
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            m_seen = m_seen || (event->len > 0 && std::strcmp(event->name, name) == 0);
            // Each event is its header followed by len name bytes, so the next event starts that
            // far on.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

} // namespace cloud::test
