#pragma once

#include "session/SessionController.h"
#include "shell/MainWindow.h"
#include "support/GuiTestEnvironment.h"
#include "support/TestWorkers.h"
#include "ui/LoginWindow.h"

#include <memory>

namespace cloud::test {

// The windows of a signed-out program as the composition makes them: the sign-in window, the
// session controller and the main window attached to it, over a service of the test's own
// (`Service`, made first). close() ends them in the program's order, joins the test's
// workers, and only then lets the service and the client's state go.
template <class Service> class MainWindowRig
{
public:
    MainWindowRig() = default;
    ~MainWindowRig() { close(); }
    MainWindowRig(const MainWindowRig &) = delete;
    MainWindowRig &operator=(const MainWindowRig &) = delete;

    // Made once the application exists and the service is set up.
    void open()
    {
        login = std::make_unique<LoginWindow>();
        session = std::make_unique<SessionController>();
        window = std::make_unique<MainWindow>(login.get(), session->link());
        window->attach(*session);
    }

    void close()
    {
        window.reset();
        session.reset();
        login.reset();
        workers.joinAll();
        service.reset();
        resetClientState();
    }

    std::unique_ptr<Service> service = std::make_unique<Service>();
    TestWorkers workers;
    std::unique_ptr<LoginWindow> login;
    std::unique_ptr<SessionController> session;
    std::unique_ptr<MainWindow> window;
};

} // namespace cloud::test
