#pragma once

#include "hosts/HostRecord.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace cloud {

// What the host menu and the host operations need from the window that shows the
// host list. Every callback is called on the GUI thread and must not block.
struct HostActionsContext
{
    // Owner of the menu, the operation windows and the message boxes (the MainWindow).
    QWidget *parent = nullptr;
    // The host of the list's selected row; nothing when no row is selected. When left
    // empty, the list's current row is read.
    std::function<std::optional<HostRecord>()> selectedRow;
    // The account's real-name text; "未实名" keeps the menu's items away.
    std::function<QString()> realNameText;
    // Reloads the page of the host list shown in the page selector.
    std::function<void()> reloadHostList;
    // Connects to a host (the remote desktop); when left empty, nothing happens.
    std::function<void(const HostRecord &)> connect;
    // Opens the renewal window for a host.
    std::function<void(const HostRecord &)> renew;
    // Opens the profile window (the real-name gate sends the user there).
    std::function<void()> openProfile;
};

} // namespace cloud
