#pragma once

#include "shell/ClientOptions.h"

#include <QObject>

class QTimer;

namespace cloud {

class ClientApp;
class StallWatch;

// What the demo and the benchmarks ask of a running client: the time until the LoginWindow
// takes input, printed on stdout; a picture of the window that shows once the client has
// settled (the MainWindow after a demo sign-in); the longest stall of the GUI thread until
// the main window's first loads are in. Each ends the client.
class ClientDemo : public QObject
{
    Q_OBJECT
public:
    ClientDemo(ClientApp *client, ClientOptions options);

private:
    void onReady();
    void waitForMainWindow();
    void mainWindowShown();
    void saveScreenshot();
    void reportStalls();

    ClientApp *m_client;
    ClientOptions m_options;
    QTimer *m_poll;
    StallWatch *m_stalls = nullptr;
    int m_polls = 0;
};

} // namespace cloud
