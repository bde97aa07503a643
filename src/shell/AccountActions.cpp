/*
 * Builds the callback bundles that the main window's dialogs use. orders supplies the balance
 * text, the top-up window and the host-list reloader. hostMenu supplies the real-name text, the
 * profile opener, the remote connection and the renewal, and each of these opens over the owner
 * widget.
 */
#include "shell/AccountActions.h"

#include "finance/FinanceContext.h"
#include "finance/RechargeWindow.h"
#include "finance/UserProfile.h"
#include "orders/RenewWindow.h"
#include "remote/RemoteDesktop.h"

namespace cloud::AccountActions {

OrdersContext orders(std::function<void()> reloadHostList)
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

HostActionsContext hostMenu(QWidget *owner, std::function<void()> reloadHostList,
                            std::function<void()> openProfile)
{
    HostActionsContext context;
    context.parent = owner;
    context.realNameText = [] {
        return QString::fromStdString(UserProfile::instance().realNameText());
    };
    // Copied, not moved, because the renew lambda below also captures reloadHostList to build its
    // own orders context; a move here would leave that capture empty.
    context.reloadHostList = reloadHostList;
    context.openProfile = std::move(openProfile);
    context.connect = [owner](const HostRecord &host) {
        connectSelectedHost(owner, RemoteHost{host.productType, host.name, host.address,
                                              host.shownState(), host.password});
    };
    // Each renewal builds a fresh orders context, so the renewal dialog's top-up link and its
    // reload reach the same host list.
    context.renew = [owner, reloadHostList](const HostRecord &host) {
        // The dialog names the host by the address the list shows; the name column holds
        // the after-sales contact, the same for many hosts.
        auto *renew =
            new RenewWindow(QString::fromStdString(host.id), QString::fromStdString(host.address),
                            orders(reloadHostList), owner);
        renew->open();
    };
    return context;
}

} // namespace cloud::AccountActions
