#pragma once

#include "hosts/HostActionsContext.h"
#include "orders/OrdersContext.h"

#include <functional>

class QWidget;

namespace cloud {

// What the dialogs opened over the main window use of the signed-in account: its balance
// and the top-up window for the catalogue, the purchase and the renewal; its real-name text,
// the profile, the renewal and the remote desktop for the host list's menu and its
// double-click.
namespace AccountActions {

// The dialogs' "充值" links open the top-up window over the dialog.
OrdersContext orders(std::function<void()> reloadHostList);
HostActionsContext hostMenu(QWidget *owner, std::function<void()> reloadHostList,
                            std::function<void()> openProfile);

} // namespace AccountActions

} // namespace cloud
