/*
 * Starts the program. Help or version is printed, and the program ends, before any QApplication
 * exists. Otherwise it sets the desktop identity, the skin and the log routing, reads the demo
 * password when a demo sign-in is asked for, installs the worker pool, and runs ClientApp until
 * its ended signal stops the event loop.
 */
#include "app/ProgramInfo.h"
#include "shell/ClientApp.h"
#include "shell/ClientDemo.h"
#include "shell/DesktopIdentity.h"
#include "shell/LogRouting.h"
#include "ui/SkinStyle.h"
#include "ui/WorkerPool.h"
#include "ui/Workers.h"

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <memory>

namespace {

// The help and the version are printed before QApplication exists: they need no display.
bool printedInformation(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const cloud::ClientOptions options = cloud::ClientOptions::parse(arguments);
    if (!options.showHelp && !options.showVersion)
        return false;
    // When both flags are given, help wins.
    const std::string text = options.showHelp ? cloud::helpText() : cloud::versionText();
    std::fputs(text.c_str(), stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (printedInformation(argc, argv))
        return 0;
    QApplication app(argc, argv);
    cloud::applyDesktopIdentity(app);
    cloud::applySkin(app);
    cloud::ClientOptions options = cloud::ClientOptions::parse(app.arguments());
    cloud::LogRouting::install(options.logFile);
    // Only a demo sign-in reads standard input; demoPasswordFrom receives the environment variable
    // and the input to draw the password from.
    if (options.demoSignIn()) {
        QFile input;
        if (input.open(stdin, QIODevice::ReadOnly))
            options.demoPassword = cloud::ClientOptions::demoPasswordFrom(
                qEnvironmentVariable(cloud::ClientOptions::kDemoPasswordVariable), input);
    }
    // The program's workers; the client stops and joins them when it ends.
    cloud::Workers::install(std::make_shared<cloud::WorkerPool>());
    cloud::ClientApp client(cloud::ClientApp::systemEnvironment(options), options);
    cloud::ClientDemo demo(&client, options);
    // The connection is queued, so an ended signal emitted while start() is still running is
    // delivered once app.exec() processes events.
    QObject::connect(&client, &cloud::ClientApp::ended, &app, &QApplication::exit,
                     Qt::QueuedConnection);
    client.start();
    return app.exec();
}
