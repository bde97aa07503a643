#include "shell/MainWindow.h"

#include "app/AppSession.h"
#include "finance/CardTopUpPage.h"
#include "finance/FinancePage.h"
#include "finance/ProfileWindow.h"
#include "finance/RechargeWindow.h"
#include "finance/UserProfile.h"
#include "hosts/HostContextMenu.h"
#include "hosts/HostListPage.h"
#include "orders/CataloguePage.h"
#include "orders/MainProgress.h"
#include "orders/RenewWindow.h"
#include "remote/RemoteDesktop.h"
#include "shell/MainTray.h"
#include "ui/HoverLabel.h"
#include "ui/LoginWindow.h"
#include "ui/MainArt.h"
#include "ui/MainSkin.h"
#include "ui/MessageBox.h"
#include "ui/PictureBox.h"
#include "ui/ServicePage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QListWidget>
#include <QMenu>
#include <QMetaMethod>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>

namespace cloud {

namespace {

QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

QByteArray bytes(const std::string &data)
{
    return QByteArray::fromStdString(data);
}

// What the catalogue, the purchase and the renewal dialogs use of the signed-in account;
// their "充值" links open the top-up window over the dialog.
OrdersContext ordersContext(std::function<void()> reloadHostList)
{
    OrdersContext orders;
    orders.balanceText = [] {
        return QString::fromStdString(UserProfile::instance().balanceText());
    };
    orders.openRecharge = [](QWidget *dialog) {
        RechargeWindow::open(dialog, FinanceContext::signedIn());
    };
    orders.reloadHostList = std::move(reloadHostList);
    return orders;
}

} // namespace

MainWindow::MainWindow(LoginWindow *loginWindow, SessionLink session, QWidget *parent)
    : SkinnedWindow(QStringLiteral("MainWindow"), QStringLiteral("窗口EX1"), QSize(900, 500), true,
                    parent),
      m_login(loginWindow), m_session(std::move(session))
{
    setWindowTitle(QStringLiteral("管理工具"));
    setWindowIcon(MainArt::programIcon());
    setStyleSheet(mainWindowStyleSheet());
    createPages();
    createNavigation();
    createTopBar();
    createTray();
    connect(this, &MainWindow::catalogueRequested, m_cataloguePage,
            &CataloguePage::loadProductTypes, Qt::QueuedConnection);
    closeLabel()->raise();
    minimiseLabel()->raise();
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
    m_menuLabel->setVisible(!MainTray::available());

    connect(m_userPicture, &PictureBox::clicked, this, &MainWindow::openProfileWindow);
    connect(m_userName, &HoverLabel::clicked, this, &MainWindow::openProfileWindow);
    connect(help, &HoverLabel::clicked, this, &MainWindow::openHelpSite);
    connect(settings, &HoverLabel::clicked, this, &MainWindow::remoteSettingsRequested);
    connect(minimiseLabel(), &HoverLabel::clicked, this, &MainWindow::minimise);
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
    connect(&session, &S::signOutStarted, this, &MainWindow::showSignOutStarted);
    connect(&session, &S::signOutFinished, this, &MainWindow::finishSignOut);

    connect(this, &MainWindow::signOutRequested, &session, &S::signOut);
    connect(this, &MainWindow::hostsEntryShown, &session, &S::checkSessionThenLoadHosts);
    connect(this, &MainWindow::sessionCheckRequested, &session, &S::checkSessionInBackground);
    HostListPage *hosts = hostListPage();
    session.setSelectorText(hosts->selectorText());
    connect(hosts, &HostListPage::selectorTextChanged, &session, &S::setSelectorText);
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
    rebuildNavigation();
    connect(m_navList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { onNavigate(m_navList->row(item)); });
}

void MainWindow::rebuildNavigation()
{
    using MainArt::NavIcon;
    const std::pair<NavIcon, QString> entries[] = {{NavIcon::Hosts, QStringLiteral("产品列表")},
                                                   {NavIcon::Finance, QStringLiteral("财务信息")},
                                                   {NavIcon::Buy, QStringLiteral("购买产品")},
                                                   {NavIcon::Service, QStringLiteral("客服中心")},
                                                   {NavIcon::Card, QStringLiteral("卡密激活")}};
    const QSignalBlocker blocker(m_navList);
    m_navList->clear();
    for (const auto &[icon, caption] : entries) {
        auto *item =
            new QListWidgetItem(QIcon(MainArt::navIcon(icon, 20, devicePixelRatioF())), caption);
        item->setSizeHint(QSize(124, 50));
        m_navList->addItem(item);
    }
    m_navList->setCurrentRow(HostsEntry);
}

void MainWindow::createPages()
{
    m_tabBox = new QStackedWidget(this);
    m_tabBox->setObjectName(QStringLiteral("选择夹EX1"));
    m_tabBox->setGeometry(161, 59, 722, 418);
    m_hostPage = new HostListPage(m_tabBox);
    m_financePage = new FinancePage(m_tabBox);
    m_financePage->setSession(m_session.state);
    m_cataloguePage = new CataloguePage(ordersContext(m_session.reloadHostList), m_tabBox);
    m_servicePage = new ServicePage(m_tabBox);
    m_cardPage = new CardTopUpPage(MainProgress::phase(), m_tabBox);
    for (QWidget *page : std::initializer_list<QWidget *>{
             m_hostPage, m_financePage, m_cataloguePage, m_servicePage, m_cardPage})
        m_tabBox->addWidget(page);
}

void MainWindow::createTray()
{
    m_tray = new MainTray(this);
    connect(m_tray, &MainTray::quitRequested, this, &MainWindow::quitProgram);
    connect(m_tray, &MainTray::signOutRequested, this, &MainWindow::signOut);
    connect(m_tray, &MainTray::toggleRequested, this, &MainWindow::toggleFromTray);
    connect(m_menuLabel, &HoverLabel::clicked, this, [this] {
        m_tray->menu()->popup(m_menuLabel->mapToGlobal(QPoint(0, m_menuLabel->height())));
    });
}

// The icon, the service's pictures and help line, the navigation and the selector.
void MainWindow::prepareForSession()
{
    const AppSession &session = AppSession::instance();
    m_tray->showIcon();
    m_logo->setImageBytes(bytes(session.logoImage()));
    m_servicePage->setContactImages(bytes(session.vxImage()), bytes(session.vx2Image()));
    m_servicePage->setHelpText(fromStd(session.helpText()));
    rebuildNavigation();
    showPage(HostsEntry);
    m_hostPage->setSelectorText(QStringLiteral("1"));
    // The host list is current now, so it shows its hosts now, not after the first refresh.
    reloadHostList();
}

// The finance records, the menus and the catalogue.
void MainWindow::startSessionContent()
{
    emit financePageRequested(QStringLiteral("1"));
    m_financePage->loadFinancePage(QStringLiteral("1"));
    buildHostContextMenu();
    m_tray->rebuildMenu();
    emit catalogueRequested();
}

void MainWindow::presentWindow()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    emit initialised();
}

void MainWindow::buildHostContextMenu()
{
    HostActionsContext context;
    context.parent = this;
    context.realNameText = [] {
        return QString::fromStdString(UserProfile::instance().realNameText());
    };
    context.reloadHostList = m_session.reloadHostList;
    context.openProfile = [this] { openProfileWindow(); };
    context.connect = [this](const HostRecord &host) {
        connectSelectedHost(this, RemoteHost{host.productType, host.name, host.address,
                                             host.shownState(), host.password});
    };
    context.renew = [this](const HostRecord &host) {
        // The dialog names the host by the address the list shows; the name column holds
        // the after-sales contact, the same for many hosts.
        auto *renew =
            new RenewWindow(QString::fromStdString(host.id), QString::fromStdString(host.address),
                            ordersContext(m_session.reloadHostList), this);
        renew->open();
    };
    cloud::buildHostContextMenu(hostTable(), std::move(context));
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

void MainWindow::showPage(int page)
{
    m_tabBox->setCurrentIndex(page);
    m_navList->setCurrentRow(page);
}

// An account without real-name verification is sent to its profile instead.
bool MainWindow::realNameGate()
{
    if (!UserProfile::instance().isUnverified())
        return false;
    m_navList->setCurrentRow(m_tabBox->currentIndex());
    MessageBox::information(this, QStringLiteral("您还未实名认证，请先进行实名"));
    openProfileWindow();
    return true;
}

void MainWindow::onNavigate(int index)
{
    switch (index) {
    case HostsEntry:
        if (realNameGate())
            return;
        showPage(HostsEntry);
        emit hostsEntryShown();
        return;
    case FinanceEntry:
        emit financePageRequested(QStringLiteral("1"));
        m_financePage->loadFinancePageAfter(QStringLiteral("1"), m_session.checkSession);
        showPage(FinanceEntry);
        return;
    case BuyEntry:
        // A type list that the sign-in could not fill is loaded again now.
        if (m_cataloguePage->needsTypes() && !m_cataloguePage->isLoading())
            m_cataloguePage->loadProductTypesAfter(m_session.checkSession);
        else
            emit sessionCheckRequested();
        showPage(BuyEntry);
        return;
    case ServiceEntry:
        showPage(ServiceEntry);
        emit sessionCheckRequested();
        return;
    case CardEntry:
        if (realNameGate())
            return;
        showPage(CardEntry);
        emit sessionCheckRequested();
        return;
    default:
        return;
    }
}

ProfileWindow *MainWindow::profileWindow() const
{
    return m_profile;
}

void MainWindow::openProfileWindow()
{
    if (m_profile) {
        m_profile->raise();
        m_profile->activateWindow();
        return;
    }
    m_profile = ProfileWindow::open(this);
}

QUrl MainWindow::helpSiteUrl() const
{
    if (!m_helpSite.isEmpty())
        return QUrl(m_helpSite);
    return QUrl(fromStd(AppSession::instance().baseUrl()) + QStringLiteral("/"));
}

void MainWindow::openHelpSite()
{
    const QUrl site = helpSiteUrl();
    const QString scheme = site.scheme().toLower();
    // The address comes from settings and the service; only web pages are handed on.
    if (!site.isValid() || site.host().isEmpty() ||
        (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")))
        return;
    QDesktopServices::openUrl(site);
}

void MainWindow::showSignOutStarted()
{
    m_tray->removeIcon();
    if (m_login) {
        m_login->signInButton()->setEnabled(true);
        m_login->signInButton()->setText(QStringLiteral("登录"));
    }
}

void MainWindow::finishSignOut()
{
    if (m_login)
        m_login->show();
    hide();
    emit signedOut();
}

void MainWindow::quitProgram()
{
    m_tray->removeIcon();
    if (isSignalConnected(QMetaMethod::fromSignal(&MainWindow::quitRequested)))
        emit quitRequested();
    else
        QCoreApplication::quit();
}

void MainWindow::onCloseLabel()
{
    quitProgram();
}

// With a notification area the window goes there; without one it stays on the task bar.
void MainWindow::minimise()
{
    if (MainTray::available())
        hide();
}

void MainWindow::toggleFromTray()
{
    if (isVisible() && !isMinimized()) {
        hide();
        return;
    }
    showNormal();
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    raise();
    activateWindow();
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    SkinnedWindow::paintEvent(event);
    // A darker side bar behind the user's picture and the navigation list.
    QPainter painter(this);
    const QRect bar(1, 1, 149, height() - 2);
    painter.fillRect(bar, QColor(0, 0, 0, 46));
    painter.setPen(QColor(255, 255, 255, 14));
    painter.drawLine(bar.topRight(), bar.bottomRight());
}

} // namespace cloud
