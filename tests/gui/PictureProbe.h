#pragma once

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

namespace cloud::test {

// A small picture in a temporary folder that notices being read: the folder is watched, and
// any open of the picture is reported. Markup naming it tells whether a text was rendered
// as markup somewhere (rich text loads the pictures it names when it is laid out).
class PictureProbe
{
public:
    PictureProbe()
    {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(path(), "PNG");
        // Watched only now, so that writing the picture does not count.
        m_watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        inotify_add_watch(m_watch, QFile::encodeName(m_dir.path()).constData(),
                          IN_OPEN | IN_ACCESS);
    }
    ~PictureProbe() { ::close(m_watch); }
    PictureProbe(const PictureProbe &) = delete;
    PictureProbe &operator=(const PictureProbe &) = delete;

    QString path() const { return m_dir.filePath(QStringLiteral("probe.png")); }
    // A picture and a link that starts a local program, in the quotes a service might use.
    QString markup() const
    {
        return QStringLiteral("<img src='file://%1'><a href='file:///bin/sh'>x</a>").arg(path());
    }

    // True once the picture has been opened or read since the probe was made.
    bool opened()
    {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(m_watch, buffer, sizeof buffer);
            if (got <= 0)
                return m_opened;
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                m_opened =
                    m_opened || (event->len > 0 && std::strcmp(event->name, "probe.png") == 0);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    QTemporaryDir m_dir;
    int m_watch = -1;
    bool m_opened = false;
};

} // namespace cloud::test
