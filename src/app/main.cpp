/*
 * Starts the GUI client: applies the skin, parses the command line, routes logging to the chosen
 * file, builds the client and its demo, then runs the event loop until the client ends.
 */
#include "ui/ClientApp.h"
#include "ui/ClientDemo.h"
#include "ui/LogRouting.h"
#include "ui/SkinStyle.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    cloud::applySkin(app);
    const cloud::ClientOptions options = cloud::ClientOptions::parse(app.arguments());
    cloud::LogRouting::install(options.logFile);
    cloud::ClientApp client(cloud::ClientApp::systemEnvironment(options), options);
    cloud::ClientDemo demo(&client, options);
    // Queued, so an end signalled inside start(), before exec() runs its loop, still stops that
    // loop.
    QObject::connect(&client, &cloud::ClientApp::ended, &app, &QApplication::exit,
                     Qt::QueuedConnection);
    client.start();
    return app.exec();
}
