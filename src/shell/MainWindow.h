#pragma once

#include "app/SessionState.h"
#include "hosts/HostPage.h"
#include "hosts/HostRecord.h"
#include "orders/MainProgress.h"
#include "session/SessionController.h"
#include "shell/HelpSite.h"
#include "shell/MainNavigation.h"
#include "shell/ProfileOpener.h"
#include "ui/ProgressPhase.h"
#include "ui/SkinnedWindow.h"

#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QStackedWidget;
class QTableView;

namespace cloud {

class CardTopUpPage;
class CataloguePage;
class FinancePage;
class HostListPage;
class HoverLabel;
class LoginWindow;
class MainTray;
class PictureBox;
class ProfileWindow;
class ServicePage;
class StepRunner;
class WindowTray;

// The working window after sign-in (900 × 500): the user's name and picture, the navigation
// list `列表框EX1` with five entries, the tab box `选择夹EX1` with the host list, the finance
// records, the catalogue, the customer service and the card top-up, the links "帮助" and
// "设置", and the notification-area icon.
//
// Created hidden at start-up. A view: the session's controller runs the session (its
// loops, its checks, the sign-out) and hands the window what it shows; the window hands
// the clicks that concern the session back to it.
class MainWindow : public SkinnedWindow
{
    Q_OBJECT
public:
    using Entry = MainNavigation::Entry;
    static constexpr Entry HostsEntry = MainNavigation::HostsEntry;
    static constexpr Entry FinanceEntry = MainNavigation::FinanceEntry;
    static constexpr Entry BuyEntry = MainNavigation::BuyEntry;
    static constexpr Entry ServiceEntry = MainNavigation::ServiceEntry;
    static constexpr Entry CardEntry = MainNavigation::CardEntry;

    // What the window needs of the session while it builds its pages.
    using SessionLink = cloud::SessionLink;

    // How the window is put together: all at once, or one part per turn of the event loop
    // so that no part keeps the GUI thread from a frame (the program's start-up).
    enum class Assembly { AtOnce, InSteps };

    MainWindow(LoginWindow *loginWindow, SessionLink session, Assembly assembly = Assembly::AtOnce,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    // Shows what `session` brings and hands this window's clicks to it; the window's
    // destruction ends the session's work. `session` made the link this window was built with.
    void attach(SessionController &session);

    // All pages, the navigation, the top bar and the icon exist (at once when assembled at
    // once; otherwise `assembled` tells).
    bool isAssembled() const;

    // A click on navigation entry `index`.
    void onNavigate(int index) { m_navigation->navigate(index); }
    // "注销登录": hands the sign-out to the session.
    void signOut() { emit signOutRequested(); }
    // "退出程序" and the close label: removes the icon and asks the program to end.
    void quitProgram();
    // Loads the page the selector shows (see SessionLink::reloadHostList).
    void reloadHostList();

    // The steps of the initialisation after a sign-in, in this order: the icon, the
    // service's pictures, the navigation and the host list; the finance records, the menus
    // and the catalogue; then the window is shown.
    void prepareForSession(const SessionWelcome &welcome);
    void startSessionContent();
    void presentWindow();
    // What the session brings.
    void showUserName(const QString &name);
    void showTip(const QString &tip);
    void showHostPage(const HostPage &page);
    void showAnnouncement(const QString &text);
    // "网络连接失败，请重新登录！", then the end of the program.
    void showNetworkFailure();

    // The selected row of the host list; nothing when no row is selected.
    std::optional<HostRecord> selectedHost() const;
    int selectedHostRow() const;

    // Opens the ProfileWindow (modal), or raises the one already open.
    void openProfileWindow() { m_profile.open(); }
    // "帮助" (see HelpSite).
    void openHelpSite() const { m_helpSite.open(); }
    void setHelpSiteUrl(const QString &url) { m_helpSite.setUrl(url); }
    QUrl helpSiteUrl() const { return m_helpSite.url(); }

    // Builds the host list's context menu; run by every initialisation. Empty for now.
    void buildHostContextMenu();

    HostListPage *hostListPage() const { return m_hostPage; }
    QTableView *hostTable() const;
    FinancePage *financePage() const { return m_financePage; }
    CataloguePage *cataloguePage() const { return m_cataloguePage; }
    ServicePage *servicePage() const { return m_servicePage; }
    CardTopUpPage *cardPage() const { return m_cardPage; }
    QListWidget *navList() const { return m_navList; }
    QStackedWidget *tabBox() const { return m_tabBox; }
    HoverLabel *userNameLabel() const { return m_userName; }
    PictureBox *userPicture() const { return m_userPicture; }
    MainTray *tray() const;
    HoverLabel *windowMenuLabel() const { return m_menuLabel; }
    // The open ProfileWindow; null when none is open.
    ProfileWindow *profileWindow() const { return m_profile.window(); }
    // The phase the purchase and the card top-up indicators share.
    ProgressPhase &mainProgressPhase() { return MainProgress::phase(); }

signals:
    // The window's parts all exist; the session may be attached.
    void assembled();
    // "设置": the remote desktop settings window is wanted.
    void remoteSettingsRequested();
    // The window has asked the finance page for a page of the records ("1" after sign-in
    // and from the navigation; the page's own selector asks it directly).
    void financePageRequested(const QString &pageText);
    // The product catalogue is to be loaded (after every sign-in).
    void catalogueRequested();
    // The program is to end; when nobody listens, the application quits.
    void quitRequested();
    // The initialisation has shown the window.
    void initialised();
    // A sign-out is complete: the LoginWindow is back.
    void signedOut();
    // Clicks that concern the session.
    void signOutRequested();
    void hostsEntryShown();
    void sessionCheckRequested();

protected:
    void onCloseLabel() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void createTopBar();
    void createNavigation();
    void forwardNavigation();
    void createTabBox();
    void addPage(QWidget *page);
    void createCataloguePage();
    void createTray();

    QPointer<LoginWindow> m_login;
    SessionLink m_session;
    HelpSite m_helpSite;
    ProfileOpener m_profile{this};
    MainNavigation *m_navigation = nullptr;
    StepRunner *m_assembly = nullptr;

    PictureBox *m_userPicture = nullptr;
    HoverLabel *m_userName = nullptr;
    PictureBox *m_logo = nullptr;
    HoverLabel *m_menuLabel = nullptr;
    QListWidget *m_navList = nullptr;
    QStackedWidget *m_tabBox = nullptr;
    HostListPage *m_hostPage = nullptr;
    FinancePage *m_financePage = nullptr;
    CataloguePage *m_cataloguePage = nullptr;
    ServicePage *m_servicePage = nullptr;
    CardTopUpPage *m_cardPage = nullptr;
    WindowTray *m_windowTray = nullptr;
};

} // namespace cloud
