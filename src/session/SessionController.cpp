#include "session/SessionController.h"

#include "account/AccountRequests.h"
#include "api/ApiClient.h"
#include "api/Endpoints.h"
#include "app/AppSession.h"
#include "finance/AccountRefreshLoop.h"
#include "finance/ProfileRequests.h"
#include "hosts/HostListLoader.h"
#include "hosts/HostListPage.h"
#include "hosts/SharedText.h"
#include "hosts/TipRotation.h"
#include "platform/Pacing.h"
#include "session/SessionLoop.h"
#include "session/SignInWatcher.h"
#include "ui/GuiThread.h"
#include "ui/Workers.h"

#include <QPointer>

#include <atomic>

namespace cloud {

// What the controller's workers share with it. Workers hold it by shared pointer and reach
// the controller only through `owner`, a guard made on the GUI thread, so a worker that
// outlives the controller touches nothing freed.
struct SessionController::Background
{
    std::shared_ptr<SessionState> state = SessionState::create(Workers::stopping);
    std::shared_ptr<SharedText> selectorText = SharedText::create();
    std::unique_ptr<HostListLoader> loader;
    QPointer<QObject> owner;
    std::atomic<bool> signingOut{false};

    // Runs `step` on the GUI thread with the controller, if it still exists.
    void post(std::function<void(SessionController &)> step) const
    {
        QPointer<QObject> guard = owner;
        postToGui(guard, [guard, step = std::move(step)] {
            step(*static_cast<SessionController *>(guard.data()));
        });
    }
    // A load of the visible host page for the session of the moment.
    void reloadHostList() const { loader->request(state->token()); }
    void createLoader();
};

namespace {

QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

QByteArray bytes(const std::string &data)
{
    return QByteArray::fromStdString(data);
}

SessionWelcome welcomeOf(const AppSession &app)
{
    return {bytes(app.logoImage()), bytes(app.vxImage()), bytes(app.vx2Image()),
            fromStd(app.helpText())};
}

} // namespace

void SessionController::Background::createLoader()
{
    HostListLoader::Hooks hooks;
    hooks.selectorText = [selector = selectorText] { return selector->get(); };
    hooks.fetch = [](const std::string &path) {
        return ApiClient::fromSession().postText(path, {}, ReplyLimit::List);
    };
    // Asked again on the GUI thread, where a sign-out ends the session.
    hooks.apply = [guard = owner](HostPage page, SessionToken session) {
        postToGui(guard, [guard, session, page = std::move(page)] {
            if (session.isCurrent())
                emit static_cast<SessionController *>(guard.data())->hostPageLoaded(page);
        });
    };
    loader = std::make_unique<HostListLoader>(std::move(hooks));
}

SessionController::SessionController(QObject *parent)
    : QObject(parent), m_background(std::make_shared<Background>())
{
    m_background->owner = this;
    m_background->createLoader();
}

SessionController::~SessionController()
{
    // Every loop of the session ends within a second of this.
    m_background->state->close();
}

const SessionState &SessionController::state() const
{
    return *m_background->state;
}

SessionLink SessionController::link() const
{
    return {m_background->state, hostListReloader(), [] { checkSession(); }};
}

void SessionController::windowClosed()
{
    m_background->state->close();
}

void SessionController::startSignInWatcher()
{
    if (m_watcherStarted)
        return;
    m_watcherStarted = true;
    std::shared_ptr<Background> background = m_background;
    SignInWatcher::start(background->state, [background] { initialise(background); });
}

void SessionController::initialise()
{
    initialise(m_background);
}

// The steps after a sign-in, in their order. The window's steps are posted, so they run in
// this order on the GUI thread; the loops start on workers of their own.
void SessionController::initialise(const std::shared_ptr<Background> &background)
{
    AppSession &app = AppSession::instance();
    app.setSessionStopped(false);
    const SessionToken session = background->state->begin();
    background->post([welcome = welcomeOf(app)](SessionController &owner) {
        emit owner.sessionStarting(welcome);
    });
    startRefreshLoop(background, session);
    background->post([](SessionController &owner) { emit owner.sessionContentWanted(); });
    startTipRotation(background, session);
    startAnnouncement(background, session);
    background->post([](SessionController &owner) { emit owner.sessionReady(); });
    app.setSignedInFlag(false);
}

void SessionController::startRefreshLoop(const std::shared_ptr<Background> &background,
                                         const SessionToken &session)
{
    Workers::start([background, session] {
        SessionState::LoopScope scope(*background->state, SessionState::RefreshLoop);
        AccountRefreshLoop::Hooks hooks;
        hooks.isCurrent = [session] { return session.isCurrent(); };
        hooks.keepGoing = [session] { return sessionLoopGoesOn(session); };
        hooks.stopSession = [] { AppSession::instance().setSessionStopped(true); };
        hooks.checkSession = checkSession;
        hooks.loadUserName = [] { return loadUserName(); };
        hooks.loadProfile = [] { return loadUserProfile(); };
        hooks.showUserName = [background](const std::string &name) {
            background->post([text = fromStd(name)](SessionController &owner) {
                emit owner.userNameLoaded(text);
            });
        };
        hooks.reloadHostList = [background, session] { background->loader->request(session); };
        hooks.networkFailed = [background] {
            background->post([](SessionController &owner) { emit owner.networkFailed(); });
        };
        AccountRefreshLoop(std::move(hooks)).run();
    });
}

void SessionController::startTipRotation(const std::shared_ptr<Background> &background,
                                         const SessionToken &session)
{
    Workers::start([background, session] {
        SessionState::LoopScope scope(*background->state, SessionState::TipRotation);
        TipRotation::Hooks hooks;
        hooks.keepGoing = [session] { return sessionLoopGoesOn(session); };
        hooks.showTip = [background](const std::string &tip) {
            background->post(
                [text = fromStd(tip)](SessionController &owner) { emit owner.tipChanged(text); });
        };
        hooks.fetchTips = [] {
            return ApiClient::fromSession().getText(
                std::string(api::kClientInfo) + std::string(api::kActTips), ReplyLimit::Text);
        };
        TipRotation(std::move(hooks)).run();
    });
}

void SessionController::startAnnouncement(const std::shared_ptr<Background> &background,
                                          const SessionToken &session)
{
    Workers::start([background, session] {
        const std::string text = ApiClient::fromSession().getText(
            std::string(api::kClientInfo) + std::string(api::kActAnnouncement), ReplyLimit::Text);
        if (text.empty() || !session.isCurrent())
            return;
        background->post([message = fromStd(text)](SessionController &owner) {
            emit owner.announcementArrived(message);
        });
    });
}

void SessionController::reloadHostList()
{
    m_background->reloadHostList();
}

// Asked for in the session of the moment of the call: an operation that ends after a
// sign-out reloads nothing.
std::function<void()> SessionController::hostListReloader() const
{
    std::shared_ptr<Background> background = m_background;
    return [background] { background->reloadHostList(); };
}

void SessionController::setSelectorText(const QString &text)
{
    m_background->selectorText->set(text.toStdString());
}

std::string SessionController::checkSession()
{
    const AppSession &session = AppSession::instance();
    return keySignInRequest(session.accountName(), session.accountPassword());
}

void SessionController::checkSessionInBackground()
{
    Workers::start([] { checkSession(); });
}

// A click made before a sign-out sends nothing after it.
void SessionController::checkSessionThenLoadHosts()
{
    std::shared_ptr<Background> background = m_background;
    Workers::start([background, session = background->state->token()] {
        if (!session.isCurrent())
            return;
        checkSession();
        background->loader->loadHere(session);
    });
}

void SessionController::signOut()
{
    if (m_background->signingOut.exchange(true))
        return;
    // From here on no load of the session sends or shows anything.
    m_background->state->end();
    emit signOutStarted();
    std::shared_ptr<Background> background = m_background;
    Workers::start([background] {
        signOutRequest();
        AppSession::instance().setSessionStopped(true);
        // Gives the session's loops the time to see the flag and end.
        Pacing::instance().pause(std::chrono::seconds(2));
        background->post([](SessionController &owner) {
            owner.m_background->signingOut = false;
            emit owner.signOutFinished();
        });
    });
}

} // namespace cloud
