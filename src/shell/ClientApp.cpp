#include "shell/ClientApp.h"

#include "account/AutoSignIn.h"
#include "account/CaptchaLoader.h"
#include "account/RecoveryFlow.h"
#include "account/RegistrationFlow.h"
#include "account/RememberedAccount.h"
#include "account/SignInDisplay.h"
#include "account/SignInFlow.h"
#include "account/SmsCodeFlow.h"
#include "api/Endpoints.h"
#include "app/AppSession.h"
#include "app/IniFile.h"
#include "app/ProgramPaths.h"
#include "data/DiagnosticLog.h"
#include "finance/ProfileRequests.h"
#include "finance/ProfileWindow.h"
#include "finance/RealNameWindow.h"
#include "finance/RechargeWindow.h"
#include "net/HttpEngine.h"
#include "platform/ProgramLaunch.h"
#include "remote/RemoteDesktop.h"
#include "session/SessionController.h"
#include "shell/MainWindow.h"
#include "shell/UpdaterResource.h"
#include "ui/GuiThread.h"
#include "ui/HintLineEdit.h"
#include "ui/LoginWindow.h"
#include "ui/MessageBox.h"
#include "ui/StepRunner.h"
#include "ui/WarmUp.h"
#include "ui/WebPage.h"

#include <QCheckBox>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <future>
#include <mutex>
#include <system_error>

namespace cloud {

namespace {

QByteArray bytesOf(const std::string &bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

FetchFunction engineFetch(bool sequential)
{
    if (!sequential)
        return [](const std::string &url, ReplyLimit limit) {
            return HttpEngine::fetch({.url = url, .replyLimit = limit});
        };
    // One request at a time, in whatever order they come: the figure to compare with.
    auto turn = std::make_shared<std::mutex>();
    return [turn](const std::string &url, ReplyLimit limit) {
        std::lock_guard lock(*turn);
        return HttpEngine::fetch({.url = url, .replyLimit = limit});
    };
}

// Runs `task` on a thread of its own, or at once when no thread can be had.
std::future<void> runAside(std::function<void()> task)
{
    try {
        return std::async(std::launch::async, task);
    } catch (const std::system_error &) {
        task();
        return std::async(std::launch::deferred, [] {});
    }
}

} // namespace

ClientApp::Environment ClientApp::systemEnvironment(const ClientOptions &options)
{
    enterProgramDirectory();
    Environment env;
    env.inputs = systemStartupInputs(
        engineFetch(options.sequentialStartup),
        [](const std::string &path, const std::string &section, const std::string &key,
           const std::string &value) { writeIni(path, section, key, value); });
    env.writeUpdater = writeUpdaterProgram;
    env.startProgram = ProgramLaunch::startProgramFile;
    env.stopWorkers = Workers::stopAll;
    return env;
}

ClientApp::ClientApp(Environment environment, ClientOptions options)
    : m_env(std::move(environment)), m_options(std::move(options))
{
    // The program ends through end() alone, also when a message box closes while no
    // other window is showing (between the sign-in and the main window's appearance).
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

ClientApp::~ClientApp()
{
    if (!m_ended)
        shutDown();
}

void ClientApp::start()
{
    AppSession::instance().clear(); // every field empty
    // The requests go out first; the window is built while they travel and shown only
    // once the version decision lets start-up go on, so that a failed start or an update
    // shows its message alone.
    startConfiguration();
    prepareLoginWindow();
}

void ClientApp::prepareLoginWindow()
{
    // While the start-up requests travel: the fonts load on a worker; then, a step per turn
    // so that none of it holds the GUI thread for a frame, the GUI thread takes its own copy
    // of them and of the style for the kinds of widget the window is made of, builds the
    // window and readies its first show.
    const QFont font = QGuiApplication::font();
    const QString sample = QStringLiteral("用户名/账号 密码 图片验证码 登录 注册 找回密码");
    m_loginPreparation = new StepRunner("sign-in window", this);
    m_loginPreparation->add([font, sample] { warmUpFonts(font, sample); });
    m_loginPreparation->add([sample] { warmUpStyle(QLineEdit(), sample); });
    m_loginPreparation->add([sample] {
        warmUpStyle(QLabel(), sample);
        warmUpStyle(QPushButton(), sample);
        warmUpStyle(QCheckBox(), sample);
    });
    m_loginPreparation->add([this] { createLoginWindow(); });
    addFirstShowSteps();
    QPointer<QObject> guard(this);
    Workers::start([guard, font, sample] {
        warmUpFonts(font, sample);
        postToGui(guard,
                  [guard] { static_cast<ClientApp *>(guard.data())->m_loginPreparation->start(); });
    });
}

// The window is painted aside in three parts (the page, the navigation, the window itself)
// and its native window made, unless it shows already or the program ends. Under Wine the
// first window of a process takes a third of a second to make, which would otherwise
// freeze its first show.
void ClientApp::addFirstShowSteps()
{
    const auto ahead = [this](std::function<void(LoginWindow &)> step) {
        m_loginPreparation->add([this, step] {
            if (m_login && !m_ended && !m_login->isVisible())
                step(*m_login);
        });
    };
    ahead([](LoginWindow &w) { paintAside(w.tabBox(), QWidget::DrawChildren); });
    ahead([](LoginWindow &w) { paintAside(w.navList(), QWidget::DrawChildren); });
    ahead([](LoginWindow &w) { paintAside(&w, QWidget::DrawWindowBackground); });
    ahead([](LoginWindow &w) { w.winId(); });
}

void ClientApp::startConfiguration()
{
    QPointer<QObject> guard(this);
    Workers::start([guard, inputs = m_env.inputs, writeUpdater = m_env.writeUpdater] {
        // The updater program is written while the requests are under way; both are
        // done before the version decision, which may start it.
        bool updaterWritten = false;
        auto writing = runAside(
            [&] { updaterWritten = writeUpdater && writeUpdater(updaterPath(inputs.programDir)); });
        const StartupOutcome outcome = StartupConfig(inputs).run(AppSession::instance());
        writing.wait();
        postToGui(guard, [guard, outcome, updaterWritten] {
            static_cast<ClientApp *>(guard.data())->finishStartup(outcome, updaterWritten);
        });
    });
}

void ClientApp::createLoginWindow()
{
    if (m_ended)
        return;
    m_login = std::make_unique<LoginWindow>();
    m_login->setWindowTitle(QStringLiteral("云服务器客户端"));
    m_display = new SignInDisplay(m_login.get(), this);
    m_captcha = new CaptchaLoader(m_login.get(), this);
    m_remembered = std::make_unique<RememberedAccount>(
        m_login.get(), [] { return AppSession::instance().accountIniPath(); });
    m_signIn = std::make_unique<SignInFlow>(m_display, m_remembered.get());
    m_autoSignIn = std::make_unique<AutoSignIn>(m_display);

    LoginWindow *w = m_login.get();
    connect(w, &LoginWindow::signInRequested, this, [this] { m_signIn->signIn(); });
    connect(w, &LoginWindow::captchaRequested, m_captcha, &CaptchaLoader::loadCaptcha);
    connect(w, &LoginWindow::recoveryPageRequested, this, &ClientApp::openRecoveryPage);
    connect(w, &LoginWindow::closeRequested, this, [this] { end(0); });
    connect(m_captcha, &CaptchaLoader::captchaShown, this, &ClientApp::noteCaptchaShown);
    m_remembered->saveOnClicks();
    // Registration, the SMS code and the recovery form drive their own pages.
    (new RegistrationFlow(this))->attach(w);
    (new SmsCodeFlow(this))->attach(w);
    (new RecoveryFlow(this))->attach(w);
    m_login->signInPage()->move(LoginWindow::slideStartX, m_login->signInPage()->y());
    lockPages(true);
    if (m_startupAllowed)
        continueStartup();
}

void ClientApp::finishStartup(const StartupOutcome &outcome, bool updaterWritten)
{
    if (m_ended || !versionAllowsStart(outcome, updaterWritten))
        return;
    m_startupAllowed = true;
    if (m_login)
        continueStartup();
}

void ClientApp::continueStartup()
{
    m_login->setLogoImage(bytesOf(AppSession::instance().logoImage()));
    ensureHistoryDirectory(m_env.inputs.programDir);
    m_remembered->restoreRememberedAccount();
    if (m_options.demoSignIn())
        fillDemoAccount();
    lockPages(false);
    m_configured = true;
    m_login->show();
    m_login->slideInSignIn();
    m_login->showVersionNotice();
    m_login->startLogoAnimation();
    // The rest a turn later, so that the window's first paint is not held up by it.
    QTimer::singleShot(1, Qt::PreciseTimer, this, &ClientApp::openSignInPage);
}

void ClientApp::openSignInPage()
{
    if (m_ended)
        return;
    m_captcha->loadCaptcha();
    m_login->accountEdit()->setFocus(Qt::OtherFocusReason);
    loadMainWindow();
    m_autoSignIn->start();
}

bool ClientApp::versionAllowsStart(const StartupOutcome &outcome, bool updaterWritten)
{
    if (outcome.decision == VersionDecision::Continue)
        return true;
    const std::string_view message = versionDecisionMessage(outcome.decision);
    MessageBox::information(
        nullptr, QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    if (m_ended)
        return false;
    if (outcome.decision == VersionDecision::NewVersion) {
        // Only the file this start wrote: when the write failed, whatever is there may
        // have been put there by someone else.
        if (m_env.startProgram && updaterWritten)
            m_env.startProgram(updaterPath(m_env.inputs.programDir));
        end(0);
    } else {
        end(1);
    }
    return false;
}

void ClientApp::loadMainWindow()
{
    m_session = std::make_unique<SessionController>();
    // Built a part per turn of the event loop while the sign-in page is in use; the session
    // is attached to it, and the sign-in watched, once all its parts exist.
    m_main = std::make_unique<MainWindow>(m_login.get(), m_session->link(),
                                          MainWindow::Assembly::InSteps);
    connect(m_main.get(), &MainWindow::assembled, this, [this] {
        m_main->attach(*m_session);
        m_session->startSignInWatcher();
    });
    // The close label, the tray's "退出程序" and the network-failure rule all quit through
    // the main window; each ends with the same clean-up as the sign-in window's close.
    connect(m_main.get(), &MainWindow::quitRequested, this, [this] { end(0); });
    connect(m_main.get(), &MainWindow::remoteSettingsRequested, this,
            [this] { openRemoteSettings(m_main.get()); });
    ProfileWindow::setRechargeFactory([](QWidget *parent) -> QWidget * {
        return RechargeWindow::open(parent, FinanceContext::signedIn());
    });
    ProfileWindow::setRealNameFactory([](QWidget *parent) -> QWidget * {
        return RealNameWindow::open(parent, FinanceContext::signedIn());
    });
}

void ClientApp::lockPages(bool locked)
{
    m_login->tabBox()->setEnabled(!locked);
    m_login->navList()->setEnabled(!locked);
}

void ClientApp::fillDemoAccount()
{
    m_login->accountEdit()->setValue(m_options.demoAccount);
    m_login->passwordEdit()->setValue(m_options.demoPassword);
    // Ticked, not clicked: the account settings file is left alone.
    m_login->autoSignInBox()->setChecked(true);
}

void ClientApp::openRecoveryPage()
{
    openWebPage(AppSession::instance().baseUrl() + std::string(api::kRecoveryPage));
}

void ClientApp::noteCaptchaShown()
{
    if (m_ready || !m_configured || m_ended)
        return;
    m_ready = true;
    DiagnosticLog::write(LogArea::App, "start-up done, sign-in page ready");
    emit readyForInput();
}

void ClientApp::end(int exitCode)
{
    if (m_ended)
        return;
    DiagnosticLog::write(LogArea::App, "program ends, exit code " + std::to_string(exitCode));
    shutDown();
    emit ended(exitCode);
}

void ClientApp::shutDown()
{
    m_ended = true;
    if (m_login) {
        m_login->stopAnimations();
        m_login->hide();
    }
    if (m_main)
        m_main->hide();
    // Pauses end and exchanges are cut off, so no worker keeps the program waiting.
    if (m_env.stopWorkers)
        m_env.stopWorkers();
    AppSession::instance().clear();
}

} // namespace cloud
