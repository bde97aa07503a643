#pragma once

#include "OpenWatch.h"

#include <QImage>
#include <QTemporaryDir>

#include <memory>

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
        m_watch = std::make_unique<OpenWatch>(m_dir.path());
    }
    PictureProbe(const PictureProbe &) = delete;
    PictureProbe &operator=(const PictureProbe &) = delete;

    QString path() const { return m_dir.filePath(QStringLiteral("probe.png")); }
    // A picture and a link that starts a local program, in the quotes a service might use.
    QString markup() const
    {
        return QStringLiteral("<img src='file://%1'><a href='file:///bin/sh'>x</a>").arg(path());
    }

    // True once the picture has been opened or read since the probe was made.
    bool opened() { return m_watch->sawOpenOf("probe.png"); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<OpenWatch> m_watch;
};

} // namespace cloud::test
