/*
 * Handles a sign-out in two steps: the start removes the tray icon and re-enables the sign-in
 * button as "登录"; the finish shows the sign-in window, hides the main window and emits handedBack.
 */
#include "shell/SignInHandBack.h"

#include "shell/MainTray.h"
#include "ui/LoginWindow.h"

#include <QPushButton>

namespace cloud {

SignInHandBack::SignInHandBack(LoginWindow *login, QWidget *mainWindow, MainTray *tray)
    : QObject(mainWindow), m_login(login), m_mainWindow(mainWindow), m_tray(tray)
{}

void SignInHandBack::signOutStarted()
{
    m_tray->removeIcon();
    // The QPointer is null once the LoginWindow is destroyed, and both steps then skip it.
    if (m_login) {
        m_login->signInButton()->setEnabled(true);
        m_login->signInButton()->setText(QStringLiteral("登录"));
    }
}

void SignInHandBack::signOutFinished()
{
    if (m_login)
        m_login->show();
    m_mainWindow->hide();
    emit handedBack();
}

} // namespace cloud
