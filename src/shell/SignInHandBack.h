#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace cloud {

class LoginWindow;
class MainTray;

// Gives the sign-in window back after a sign-out. While the sign-out runs the icon goes and
// the sign-in button is offered again; once it is done the sign-in window comes back in the
// main window's place.
class SignInHandBack : public QObject
{
    Q_OBJECT
public:
    SignInHandBack(LoginWindow *login, QWidget *mainWindow, MainTray *tray);

    void signOutStarted();
    void signOutFinished();

signals:
    // The sign-in window is back.
    void handedBack();

private:
    QPointer<LoginWindow> m_login;
    QWidget *m_mainWindow;
    MainTray *m_tray;
};

} // namespace cloud
