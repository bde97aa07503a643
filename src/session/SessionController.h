#pragma once

#include "app/SessionState.h"
#include "hosts/HostPage.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

namespace cloud {

// What a main window needs of the session while it builds its pages.
struct SessionLink
{
    // The session the finance page's loads belong to.
    std::shared_ptr<const SessionState> state;
    // Asks for a load of the visible host-list page; from any thread, also after the
    // window is gone.
    std::function<void()> reloadHostList;
    // The session check, run on a page load's worker before the load.
    std::function<void()> checkSession;
};

// What the main window shows of the service from the start of a session: its logo, the two
// contact pictures (image file bytes as the service sent them) and the help text.
struct SessionWelcome
{
    QByteArray logo;
    QByteArray contact;
    QByteArray contact2;
    QString helpText;
};

// The life of a signed-in session, apart from any window: the sign-in watcher's hand-over,
// the session's background work (the account refresh loop, the host-list loads, the tip
// rotation, the announcement), the session check and the sign-out. What the main window
// shows reaches it through this object's signals; the window hands its clicks back
// (MainWindow::attach).
//
// Every sign-in begins a session of SessionState; its background work carries that
// session's token and ends once the token is no longer current (a sign-out, a new sign-in,
// the window's destruction, the end of the program) or once `sessionStopped` is set.
class SessionController : public QObject
{
    Q_OBJECT
public:
    explicit SessionController(QObject *parent = nullptr);
    ~SessionController() override;

    // What a main window needs of the session while it builds its pages.
    SessionLink link() const;
    // The window the session shows in is gone: the session's work ends.
    void windowClosed();

    // Starts the watcher (once; later calls do nothing).
    void startSignInWatcher();
    // The initialisation after a sign-in, from any thread; the watcher runs it on its worker.
    // Ends by clearing `signedInFlag`.
    void initialise();
    // "注销登录": ends the session and sends the sign-out. Refused while a sign-out runs.
    void signOut();

    // Loads the page the selector shows, on a worker. Loads never overlap; a load asked for
    // before a sign-out sends nothing and shows nothing after it.
    void reloadHostList();
    std::function<void()> hostListReloader() const;
    // The page selector's text, which the loads read.
    void setSelectorText(const QString &text);

    // The session check ("1000" when the service still knows the session).
    static std::string checkSession();
    // The session check of a navigation click, on a worker; its answer changes nothing.
    static void checkSessionInBackground();
    // The session check and then the host page's load, in this order on one worker: a
    // session the service forgot is taken up again by the check before the load.
    void checkSessionThenLoadHosts();

    const SessionState &state() const;

signals:
    // The steps of the initialisation that the window carries out, in this order.
    void sessionStarting(const cloud::SessionWelcome &welcome);
    void sessionContentWanted();
    void sessionReady();

    void userNameLoaded(const QString &name);
    void tipChanged(const QString &tip);
    void hostPageLoaded(const cloud::HostPage &page);
    void announcementArrived(const QString &text);
    // Two refresh passes in a row without a user name.
    void networkFailed();
    // A sign-out began: the session is over.
    void signOutStarted();
    // The sign-out is complete; the sign-in window is to come back.
    void signOutFinished();

private:
    struct Background;

    static void initialise(const std::shared_ptr<Background> &background);
    static void startRefreshLoop(const std::shared_ptr<Background> &background,
                                 const SessionToken &session);
    static void startTipRotation(const std::shared_ptr<Background> &background,
                                 const SessionToken &session);
    static void startAnnouncement(const std::shared_ptr<Background> &background,
                                  const SessionToken &session);

    std::shared_ptr<Background> m_background;
    bool m_watcherStarted = false;
};

} // namespace cloud
