/*
 * Sets the application and desktop-file name from the program name, then the window icon: the
 * theme's icon of that name, or else the carried 48, 128 and 256 pixel files.
 */
#include "shell/DesktopIdentity.h"

#include "app/ProgramInfo.h"

#include <QApplication>
#include <QIcon>

namespace cloud {

void applyDesktopIdentity(QApplication &app)
{
    const QString name = QString::fromLatin1(kProgramName.data(), kProgramName.size());
    QCoreApplication::setApplicationName(name);
    QGuiApplication::setDesktopFileName(name);
    QIcon carried;
    for (const int size : {48, 128, 256})
        carried.addFile(QStringLiteral(":/icons/cloudclient-%1.png").arg(size), QSize(size, size));
    app.setWindowIcon(QIcon::fromTheme(name, carried));
}

} // namespace cloud
