#pragma once

#include "hosts/HostActionsContext.h"

#include <QMenu>
#include <QObject>
#include <QPointer>

#include <map>

class QAction;
class QPoint;
class QTableView;

namespace cloud {

class HostOperations;
class HostTableModel;

// The items of the host menu, in menu order; the five operations sit in "管理主机".
enum class HostMenuItem {
    Connect,
    CopyAddress,
    Restart,
    Reinstall,
    Renew,
    Refund,
    ChangePassword,
    CopyPassword,
    CopyName,
    Remark
};

// The host list's right-click menu with its submenu "管理主机"; its items act on the
// HostRecord of the selected row. Every item is refused to an account without real-name
// verification. Lives as a child of the list; see buildHostContextMenu.
class HostContextMenu : public QObject
{
    Q_OBJECT
public:
    // `list` shows a HostTableModel.
    HostContextMenu(QTableView *list, HostActionsContext context);
    ~HostContextMenu() override;

    QMenu *menu() const { return m_menu; }
    QMenu *manageMenu() const { return m_manage; }
    QAction *action(HostMenuItem item) const;
    HostOperations *operations() const { return m_operations; }

    // A right-click at `pos` (viewport coordinates): selects the row hit and pops the
    // menu up there; a click on no row does nothing.
    void onHostListRightClick(const QPoint &pos);
    // A menu item was clicked.
    void onHostMenuItem(HostMenuItem item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenus();
    void addItem(QMenu *menu, HostMenuItem item, const QString &text);
    void connectList();
    void refreshItemStates();
    std::optional<HostRecord> selectedRow() const;
    void perform(HostMenuItem item, const HostRecord &host);
    void copyToClipboard(const std::string &text);

    QTableView *m_list;
    QWidget *m_viewport = nullptr;
    HostActionsContext m_context;
    HostOperations *m_operations = nullptr;
    QPointer<QMenu> m_menu;
    QMenu *m_manage = nullptr;
    std::map<HostMenuItem, QAction *> m_actions;
};

// Installs the host menu and the quick connection on the host list `超级列表框EX2`.
// Called by each main-window initialisation: a second call replaces the first
// installation, it never adds a second menu.
HostContextMenu *buildHostContextMenu(QTableView *list, HostActionsContext context);

} // namespace cloud
