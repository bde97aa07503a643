/*
 * Builds the main window in a series of StepRunner steps: tab box, the five pages, navigation, top
 * bar and tray, then paints done aside; the runner's finished signal leads to assembled. attach
 * wires a SessionController to the window. Its sessionStarting, sessionContentWanted and
 * sessionReady signals prepare, fill and present the window. The window's own signals ask it to
 * sign out, check the session and reload hosts. Most members are set only by a step, so tray(),
 * attach and the session handlers need assembly done first.
 */
#include "shell/MainWindow.h"

#include "finance/CardTopUpPage.h"
#include "finance/FinancePage.h"
#include "hosts/HostContextMenu.h"
#include "hosts/HostListPage.h"
#include "orders/CataloguePage.h"
#include "orders/MainProgress.h"
#include "shell/AccountActions.h"
#include "shell/MainTray.h"
#include "shell/SignInHandBack.h"
#include "shell/WindowTray.h"
#include "ui/HoverLabel.h"
#include "ui/LoginWindow.h"
#include "ui/MainArt.h"
#include "ui/MainSkin.h"
#include "ui/MessageBox.h"
#include "ui/PictureBox.h"
#include "ui/ServicePage.h"
#include "ui/StallWatch.h"
#include "ui/StepRunner.h"
#include "ui/WarmUp.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QMenu>
#include <QMetaMethod>
#include <QPainter>
#include <QStackedWidget>

namespace cloud {

MainWindow::MainWindow(LoginWindow *loginWindow, SessionLink session, Assembly assembly,
                       QWidget *parent)
    : SkinnedWindow(QStringLiteral("MainWindow"), QStringLiteral("窗口EX1"), QSize(900, 500), true,
                    parent),
      m_login(loginWindow), m_session(std::move(session))
{
    setWindowTitle(QStringLiteral("管理工具"));
    // Each step is a few milliseconds; the pages keep their places in the tab box. Even the
    // icon and the style sheet wait for the first: the window is made while the sign-in
    // window shows for the first time.
    m_assembly = new StepRunner("main window", this);
    m_assembly->add([this] {
        setWindowIcon(MainArt::programIcon());
        setStyleSheet(mainWindowStyleSheet());
        createTabBox();
    });
    // Each page is added in its own step; the tab box index it gets must match the MainNavigation
    // entry numbers, so the step order here is the page order.
    m_assembly->add([this] { addPage(m_hostPage = new HostListPage(m_tabBox)); });
    m_assembly->add([this] {
        m_financePage = new FinancePage(m_tabBox);
        m_financePage->setSession(m_session.state);
        addPage(m_financePage);
    });
    m_assembly->add([this] { createCataloguePage(); });
    m_assembly->add([this] { addPage(m_servicePage = new ServicePage(m_tabBox)); });
    m_assembly->add(
        [this] { addPage(m_cardPage = new CardTopUpPage(MainProgress::phase(), m_tabBox)); });
    // Must follow the page steps: Parts copies m_financePage and m_cataloguePage, which stay null
    // until their steps have run.
    m_assembly->add([this] { createNavigation(); });
    m_assembly->add([this] {
        // createTopBar runs before createTray because WindowTray receives m_menuLabel, which the
        // top bar creates.
        createTopBar();
        createTray();
        // Widgets made later stack above earlier siblings, so the close and minimise labels are
        // raised back above the top bar.
        closeLabel()->raise();
        minimiseLabel()->raise();
    });
    // The first paint of a part lays out its texts and fills the style's caches; done
    // aside, a part per turn, it leaves the window's first show little to do.
    m_assembly->add([this] { paintAside(m_hostPage, QWidget::DrawChildren); });
    m_assembly->add([this] { paintAside(m_navList, QWidget::DrawChildren); });
    m_assembly->add([this] { paintAside(this, QWidget::DrawWindowBackground); });
    connect(m_assembly, &StepRunner::finished, this, &MainWindow::assembled);
    // isAssembled reports the runner's state, so callers can tell whether these steps have all
    // run.
    if (assembly == Assembly::InSteps)
        m_assembly->start();
    else
        m_assembly->runAll();
}

bool MainWindow::isAssembled() const
{
    return m_assembly->isDone();
}

MainWindow::~MainWindow() = default;

void MainWindow::createTopBar()
{
    m_userPicture = new PictureBox(QStringLiteral("图片框EX2"), this);
    m_userPicture->setGeometry(31, 26, 83, 78);
    m_userPicture->setImage(MainArt::avatar(78, devicePixelRatioF()));
    m_userPicture->setClickable(true);
    m_userName = new HoverLabel(QStringLiteral("用户名标签"), QString(), this);
    m_userName->setGeometry(17, 112, 116, 32);
    m_logo = new PictureBox(QStringLiteral("图片框EX1"), this);
    m_logo->setGeometry(340, 52, 323, 50);

    auto *help = new HoverLabel(QStringLiteral("标签EX17"), QStringLiteral("帮助"), this);
    help->setGeometry(765, 20, 35, 24);
    auto *settings = new HoverLabel(QStringLiteral("标签EX2"), QStringLiteral("设置"), this);
    settings->setGeometry(803, 20, 35, 24);
    // Without a notification area the window itself offers what the icon's menu holds.
    m_menuLabel = new HoverLabel(QStringLiteral("标签菜单"), QStringLiteral("菜单"), this);
    m_menuLabel->setGeometry(727, 20, 35, 24);
    // The label appears only where the desktop has no notification area to hold the tray menu.
    m_menuLabel->setVisible(!MainTray::available());

    connect(m_userPicture, &PictureBox::clicked, this, &MainWindow::openProfileWindow);
    connect(m_userName, &HoverLabel::clicked, this, &MainWindow::openProfileWindow);
    connect(help, &HoverLabel::clicked, this, &MainWindow::openHelpSite);
    connect(settings, &HoverLabel::clicked, this, &MainWindow::remoteSettingsRequested);
}

void MainWindow::attach(SessionController &session)
{
    using S = SessionController;
    connect(&session, &S::sessionStarting, this, &MainWindow::prepareForSession);
    connect(&session, &S::sessionContentWanted, this, &MainWindow::startSessionContent);
    connect(&session, &S::sessionReady, this, &MainWindow::presentWindow);
    connect(&session, &S::userNameLoaded, this, &MainWindow::showUserName);
    connect(&session, &S::tipChanged, this, &MainWindow::showTip);
    connect(&session, &S::hostPageLoaded, this, &MainWindow::showHostPage);
    connect(&session, &S::announcementArrived, this, &MainWindow::showAnnouncement);
    connect(&session, &S::networkFailed, this, &MainWindow::showNetworkFailure);
    // Parented to the window, so it goes with it. It gets tray(), which is null until the tray
    // step has run, so attach belongs after assembly.
    auto *handBack = new SignInHandBack(m_login, this, tray());
    connect(&session, &S::signOutStarted, handBack, &SignInHandBack::signOutStarted);
    connect(&session, &S::signOutFinished, handBack, &SignInHandBack::signOutFinished);
    connect(handBack, &SignInHandBack::handedBack, this, &MainWindow::signedOut);

    connect(this, &MainWindow::signOutRequested, &session, &S::signOut);
    connect(this, &MainWindow::hostsEntryShown, &session, &S::checkSessionThenLoadHosts);
    connect(this, &MainWindow::sessionCheckRequested, &session, &S::checkSessionInBackground);
    HostListPage *hosts = hostListPage();
    session.setSelectorText(hosts->selectorText());
    connect(hosts, &HostListPage::selectorTextChanged, &session, &S::setSelectorText);
    // Reads the selector text again before reloading, so the reload uses the page the box now
    // shows.
    connect(hosts, &HostListPage::pageChosen, &session, [&session, hosts] {
        // The picked page, whatever order the box reports its changes in.
        session.setSelectorText(hosts->selectorText());
        session.reloadHostList();
    });
    // The session's work ends with the window it shows in.
    connect(this, &QObject::destroyed, &session, &S::windowClosed);
}

void MainWindow::createNavigation()
{
    m_navList = new QListWidget(this);
    m_navList->setObjectName(QStringLiteral("列表框EX1"));
    m_navList->setGeometry(8, 156, 132, 322);
    m_navList->setFocusPolicy(Qt::NoFocus);
    m_navList->setIconSize(QSize(20, 20));
    m_navList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_navList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The gate's redirect opens the profile window, the same one the avatar and user name open.
    m_navigation = new MainNavigation({m_navList, m_tabBox, m_financePage, m_cataloguePage},
                                      RealNameGate(this, [this] { openProfileWindow(); }),
                                      m_session.checkSession, this);
    m_navigation->fillEntries(devicePixelRatioF());
    forwardNavigation();
}

void MainWindow::forwardNavigation()
{
    connect(m_navigation, &MainNavigation::financePageRequested, this,
            &MainWindow::financePageRequested);
    connect(m_navigation, &MainNavigation::hostsEntryShown, this, &MainWindow::hostsEntryShown);
    connect(m_navigation, &MainNavigation::sessionCheckRequested, this,
            &MainWindow::sessionCheckRequested);
}

void MainWindow::createTabBox()
{
    m_tabBox = new QStackedWidget(this);
    m_tabBox->setObjectName(QStringLiteral("选择夹EX1"));
    m_tabBox->setGeometry(161, 59, 722, 418);
}

// The page is styled now, in its own step, rather than all pages at the first show.
void MainWindow::addPage(QWidget *page)
{
    m_tabBox->addWidget(page);
    page->ensurePolished();
}

void MainWindow::createCataloguePage()
{
    m_cataloguePage = new CataloguePage(AccountActions::orders(m_session.reloadHostList), m_tabBox);
    connect(this, &MainWindow::catalogueRequested, m_cataloguePage,
            &CataloguePage::loadProductTypes, Qt::QueuedConnection);
    addPage(m_cataloguePage);
}

void MainWindow::createTray()
{
    m_windowTray = new WindowTray(this, m_menuLabel);
    connect(tray(), &MainTray::quitRequested, this, &MainWindow::quitProgram);
    connect(tray(), &MainTray::signOutRequested, this, &MainWindow::signOut);
    connect(minimiseLabel(), &HoverLabel::clicked, m_windowTray, &WindowTray::minimise);
}

MainTray *MainWindow::tray() const
{
    // Null until the tray step has run; quitProgram checks for that, and the session handlers rely
    // on assembly being done.
    return m_windowTray ? m_windowTray->tray() : nullptr;
}

// The icon, the service's pictures and help line, the navigation and the selector.
void MainWindow::prepareForSession(const SessionWelcome &welcome)
{
    // The marks split this method into named stages for StallWatch, so a long stall can be placed
    // between two of them.
    StallWatch::mark("session starting");
    tray()->showIcon();
    StallWatch::mark("tray icon shown");
    m_logo->setImageBytes(welcome.logo);
    StallWatch::mark("logo decoded");
    m_servicePage->setContactImages(welcome.contact, welcome.contact2);
    m_servicePage->setHelpText(welcome.helpText);
    StallWatch::mark("service page filled");
    m_navigation->fillEntries(devicePixelRatioF());
    // Each new session starts on the host list, with the selector back at "1".
    m_navigation->showPage(HostsEntry);
    m_hostPage->setSelectorText(QStringLiteral("1"));
    StallWatch::mark("navigation filled");
    // The host list is current now, so it shows its hosts now, not after the first refresh.
    reloadHostList();
    StallWatch::mark("host list asked for");
}

// The finance records, the menus and the catalogue.
void MainWindow::startSessionContent()
{
    // The signal tells listeners, and the page loads straight away. Unlike the navigation's
    // finance entry, no session check runs first.
    emit financePageRequested(QStringLiteral("1"));
    m_financePage->loadFinancePage(QStringLiteral("1"));
    StallWatch::mark("finance records asked for");
    buildHostContextMenu();
    // The tray menu is rebuilt for each session, replacing its actions.
    tray()->rebuildMenu();
    StallWatch::mark("menus built");
    emit catalogueRequested();
    StallWatch::mark("catalogue asked for");
}

void MainWindow::presentWindow()
{
    // A window left minimised is restored first; show alone would leave it minimised.
    if (isMinimized())
        showNormal();
    StallWatch::mark("main window to show");
    show();
    StallWatch::mark("main window shown");
    raise();
    activateWindow();
    StallWatch::mark("main window activated");
    // Emitted only after the window is shown, raised and activated.
    emit initialised();
}

void MainWindow::buildHostContextMenu()
{
    cloud::buildHostContextMenu(
        hostTable(),
        AccountActions::hostMenu(this, m_session.reloadHostList, [this] { openProfileWindow(); }));
}

void MainWindow::showUserName(const QString &name)
{
    m_userName->setText(name);
}

void MainWindow::showTip(const QString &tip)
{
    m_hostPage->setTip(tip);
}

void MainWindow::showHostPage(const HostPage &page)
{
    m_hostPage->applyPage(page);
}

void MainWindow::showAnnouncement(const QString &text)
{
    MessageBox::skinned(this, QStringLiteral("公告"), text);
}

void MainWindow::showNetworkFailure()
{
    MessageBox::information(this, QStringLiteral("网络连接失败，请重新登录！"));
    // After the message, the program quits the same way as the tray's quit item.
    quitProgram();
}

void MainWindow::reloadHostList()
{
    m_session.reloadHostList();
}

std::optional<HostRecord> MainWindow::selectedHost() const
{
    return m_hostPage->selectedHost();
}

int MainWindow::selectedHostRow() const
{
    return m_hostPage->selectedRow();
}

QTableView *MainWindow::hostTable() const
{
    return m_hostPage->hostTable();
}

void MainWindow::quitProgram()
{
    // The icon is removed before quitting, whichever path the quit then takes.
    if (MainTray *icon = tray())
        icon->removeIcon();
    // When something listens to quitRequested, the decision to end is left to it; otherwise the
    // application quits directly.
    if (isSignalConnected(QMetaMethod::fromSignal(&MainWindow::quitRequested)))
        emit quitRequested();
    else
        QCoreApplication::quit();
}

void MainWindow::onCloseLabel()
{
    quitProgram();
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    SkinnedWindow::paintEvent(event);
    // A darker side bar behind the user's picture and the navigation list.
    QPainter painter(this);
    // Inside the one-pixel border, from x 1 to 149. In the 500-pixel-high window, the bar is 498
    // rows tall; alpha 46 of 255 darkens it lightly, and a faint white line marks its right edge.
    const QRect bar(1, 1, 149, height() - 2);
    painter.fillRect(bar, QColor(0, 0, 0, 46));
    painter.setPen(QColor(255, 255, 255, 14));
    painter.drawLine(bar.topRight(), bar.bottomRight());
}

} // namespace cloud
