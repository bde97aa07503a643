/*
 * Connects the sign-in page's two check boxes to the account settings file. Each use builds a
 * fresh AccountSettings from the path provider and the password protection, so a path that becomes
 * known later is picked up. Restoring only touches the widgets. Saving reads the widget state on
 * the GUI thread and hands the write to SerialWorker, so file writes keep the order of the clicks.
 */
#include "account/RememberedAccount.h"

#include "app/AccountSettings.h"
#include "ui/HintLineEdit.h"
#include "ui/LoginWindow.h"
#include "ui/SerialWorker.h"

#include <QCheckBox>

namespace cloud {

RememberedAccount::RememberedAccount(LoginWindow *window, std::function<std::string()> settingsPath,
                                     PasswordProtection protection)
    : m_window(window), m_settingsPath(std::move(settingsPath)), m_protection(std::move(protection))
{}

AccountSettings RememberedAccount::settings() const
{
    // Without a path provider the settings get an empty path; what reading or writing then does is
    // up to AccountSettings.
    return AccountSettings(m_settingsPath ? m_settingsPath() : std::string(), m_protection);
}

void RememberedAccount::restoreRememberedAccount()
{
    const AccountSettings::Remembered stored = settings().restore();
    // Unticked or absent remembering leaves the form and both boxes untouched.
    if (!stored.remember)
        return;
    m_window->rememberPasswordBox()->setChecked(true);
    m_window->accountEdit()->setValue(QString::fromStdString(stored.accountName));
    m_window->passwordEdit()->setValue(QString::fromStdString(stored.password));
    if (stored.autoSignIn)
        m_window->autoSignInBox()->setChecked(true);
}

void RememberedAccount::saveRememberedAccount()
{
    // The values are taken now; the file is written behind the writes before.
    SerialWorker::post([settings = settings(),
                        remember = m_window->rememberPasswordBox()->isChecked(),
                        account = m_window->accountEdit()->text().toStdString(),
                        password = m_window->passwordEdit()->text().toStdString()] {
        settings.saveRemember(remember, account, password);
    });
}

void RememberedAccount::saveAutoSignIn()
{
    // Like saveRememberedAccount, the tick is read now, and only the file write is deferred.
    SerialWorker::post([settings = settings(), ticked = m_window->autoSignInBox()->isChecked()] {
        settings.saveAutoSignIn(ticked);
    });
}

void RememberedAccount::saveOnClicks()
{
    // clicked(), not toggled(): restoring the boxes at start-up must not write the file.
    QObject::connect(m_window->rememberPasswordBox(), &QCheckBox::clicked, m_window,
                     [this] { saveRememberedAccount(); });
    // The receiver context is the window, so these connections end with it. The lambdas capture
    // this, so the object must outlive the window's clicks.
    QObject::connect(m_window->autoSignInBox(), &QCheckBox::clicked, m_window,
                     [this] { saveAutoSignIn(); });
}

} // namespace cloud
