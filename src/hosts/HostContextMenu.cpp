/*
 * Builds the host list's right-click menu and sends each chosen item to a clipboard copy, a
 * connection, a context hook or a HostOperations call. The constructor parents itself to the list
 * and builds one QAction per HostMenuItem, kept in m_actions. It also switches the list to custom
 * context menus and filters the viewport's presses. A right-click on a row selects it and pops the
 * menu up, and just before the menu shows, items whose operation is running are disabled. On a
 * click the real-name check runs first, then the host is read fresh from the selection and handed
 * to perform.
 */
#include "hosts/HostContextMenu.h"

#include "hosts/HostOperations.h"
#include "hosts/HostTableModel.h"
#include "hosts/QuickConnect.h"
#include "ui/MessageBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>

namespace cloud {

namespace {

// The menu's looks: "微软雅黑" at 14, items 300 wide and 28 high.
const char *const kMenuStyle = R"(
QMenu {
    font-family: "微软雅黑", "Microsoft YaHei", "Noto Sans CJK SC", sans-serif;
    font-size: 14pt;
    background-color: #1C2231;
    border: 1px solid #343D50;
    padding: 4px 0;
}
QMenu::item {
    color: #E6E6E6;
    min-width: 268px;
    height: 28px;
    padding: 0 16px;
}
QMenu::item:selected { background-color: #3D8BFD; color: #FFFFFF; }
QMenu::item:disabled { color: #6B7385; }
QMenu::right-arrow { width: 10px; height: 10px; }
)";

// Compared with the text from the context's realNameText hook; an exact match blocks every menu
// item.
const QString kUnverified = QStringLiteral("未实名");

} // namespace

// Being a child of the list is what lets buildHostContextMenu find and delete an earlier
// installation; m_operations, a child of this object, goes with it.
HostContextMenu::HostContextMenu(QTableView *list, HostActionsContext context)
    : QObject(list), m_list(list), m_context(std::move(context))
{
    setObjectName(QStringLiteral("HostContextMenu"));
    m_operations = new HostOperations(m_context, this);
    createMenus();
    connectList();
}

// m_menu is a QPointer: if its parent window was destroyed first, the pointer is already null and
// the delete does nothing.
HostContextMenu::~HostContextMenu()
{
    // The menu belongs to the main window, which outlives this installation.
    delete m_menu;
}

void HostContextMenu::createMenus()
{
    m_menu = new QMenu(m_context.parent ? m_context.parent : m_list);
    m_menu->setObjectName(QStringLiteral("主机菜单"));
    m_menu->setStyleSheet(QString::fromUtf8(kMenuStyle));
    addItem(m_menu, HostMenuItem::Connect, QStringLiteral("连接主机"));
    addItem(m_menu, HostMenuItem::CopyAddress, QStringLiteral("复制主机IP"));
    // Clicking the submenu's own entry only opens it.
    m_manage = m_menu->addMenu(QStringLiteral("管理主机"));
    m_manage->setObjectName(QStringLiteral("管理主机"));
    addItem(m_manage, HostMenuItem::Restart, QStringLiteral("重启主机"));
    addItem(m_manage, HostMenuItem::Reinstall, QStringLiteral("重置系统"));
    addItem(m_manage, HostMenuItem::Renew, QStringLiteral("续费主机"));
    addItem(m_manage, HostMenuItem::Refund, QStringLiteral("申请退款"));
    addItem(m_manage, HostMenuItem::ChangePassword, QStringLiteral("修改密码"));
    addItem(m_menu, HostMenuItem::CopyPassword, QStringLiteral("复制主机密码"));
    addItem(m_menu, HostMenuItem::CopyName, QStringLiteral("复制售后名称"));
    addItem(m_menu, HostMenuItem::Remark, QStringLiteral("设置备注"));
    // Only the top menu's aboutToShow is connected; the submenu's items are refreshed with it,
    // since the submenu is reached only through the top menu.
    connect(m_menu, &QMenu::aboutToShow, this, &HostContextMenu::refreshItemStates);
}

void HostContextMenu::addItem(QMenu *menu, HostMenuItem item, const QString &text)
{
    QAction *action = menu->addAction(text);
    // The item is captured by value, so each action reports its own HostMenuItem; adding one item
    // twice would leave m_actions on the later action.
    connect(action, &QAction::triggered, this, [this, item] { onHostMenuItem(item); });
    m_actions[item] = action;
}

QAction *HostContextMenu::action(HostMenuItem item) const
{
    const auto found = m_actions.find(item);
    return found == m_actions.end() ? nullptr : found->second;
}

void HostContextMenu::connectList()
{
    // The view then emits customContextMenuRequested, with a position in viewport coordinates,
    // which onHostListRightClick maps through the viewport.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            &HostContextMenu::onHostListRightClick);
    m_viewport = m_list->viewport();
    // m_viewport is kept so the filter can match the watched object without calling the list.
    m_viewport->installEventFilter(this);
}

// The view would clear its selection on a right press below the last row; that
// press is kept from it, so such a click changes nothing.
bool HostContextMenu::eventFilter(QObject *watched, QEvent *event)
{
    // Only a press is looked at: the filter also sees the viewport's last events while
    // the list is being destroyed, when the list can no longer be asked anything.
    if (event->type() == QEvent::MouseButtonPress && watched == m_viewport) {
        const auto *press = static_cast<QMouseEvent *>(event);
        // Returning true consumes the press so the view never sees it; every other event goes on
        // to the default handling.
        if (press->button() == Qt::RightButton &&
            !m_list->indexAt(press->position().toPoint()).isValid())
            return true;
    }
    return QObject::eventFilter(watched, event);
}

// An operation whose request is still under way shows its item disabled.
void HostContextMenu::refreshItemStates()
{
    using Operation = HostOperations::Operation;
    // Renew, Connect and the copy items are absent here, so they stay enabled whatever runs.
    const std::pair<HostMenuItem, Operation> gated[] = {
        {HostMenuItem::Restart, Operation::Restart},
        {HostMenuItem::Reinstall, Operation::Reinstall},
        {HostMenuItem::Refund, Operation::Refund},
        {HostMenuItem::ChangePassword, Operation::ChangePassword},
        {HostMenuItem::Remark, Operation::Remark}};
    for (const auto &[item, operation] : gated)
        action(item)->setEnabled(!m_operations->isRunning(operation));
}

void HostContextMenu::onHostListRightClick(const QPoint &pos)
{
    const QModelIndex index = m_list->indexAt(pos);
    if (!index.isValid())
        return;
    // Making the hit row current first moves the selection to it; if the view's selection mode
    // still leaves it unselected, no menu appears.
    m_list->setCurrentIndex(index);
    if (!m_list->selectionModel()->isSelected(index))
        return;
    m_menu->popup(m_list->viewport()->mapToGlobal(pos));
}

std::optional<HostRecord> HostContextMenu::selectedRow() const
{
    // A selectedRow hook takes precedence; otherwise the first selected row of a HostTableModel is
    // used, and nothing for another model type or no selection.
    if (m_context.selectedRow)
        return m_context.selectedRow();
    const auto *model = qobject_cast<const HostTableModel *>(m_list->model());
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    if (!model || rows.isEmpty())
        return std::nullopt;
    return model->recordAt(rows.first());
}

void HostContextMenu::onHostMenuItem(HostMenuItem item)
{
    if (m_context.realNameText && m_context.realNameText() == kUnverified) {
        MessageBox::information(m_context.parent, QStringLiteral("您还未实名认证，请先进行实名"));
        if (m_context.openProfile)
            m_context.openProfile();
        return;
    }
    // The list may have been rebuilt under the open menu; then there is no host to act on.
    if (const std::optional<HostRecord> host = selectedRow())
        perform(item, *host);
}

void HostContextMenu::perform(HostMenuItem item, const HostRecord &host)
{
    switch (item) {
    case HostMenuItem::Connect:
        return connectToHost(m_context, host);
    case HostMenuItem::CopyAddress:
        return copyToClipboard(host.address);
    case HostMenuItem::CopyPassword:
        return copyToClipboard(host.password);
    case HostMenuItem::CopyName:
        return copyToClipboard(host.name);
    // The results of the operation calls are ignored: a refused start, one already running, does
    // nothing visible here.
    case HostMenuItem::Restart:
        m_operations->restartHost(host);
        return;
    case HostMenuItem::Reinstall:
        m_operations->openReinstallWindow(host);
        return;
    case HostMenuItem::Renew:
        // Renew is left wholly to the context's hook and does nothing when it is unset.
        if (m_context.renew)
            m_context.renew(host);
        return;
    case HostMenuItem::Refund:
        m_operations->requestRefund(host);
        return;
    case HostMenuItem::ChangePassword:
        m_operations->openChangePasswordWindow(host);
        return;
    case HostMenuItem::Remark:
        m_operations->openRemarkWindow(host);
        return;
    }
}

void HostContextMenu::copyToClipboard(const std::string &text)
{
    // An empty field is still copied, replacing the clipboard with empty text, and the
    // confirmation still shows.
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    MessageBox::information(m_context.parent, QStringLiteral("复制成功"));
}

HostContextMenu *buildHostContextMenu(QTableView *list, HostActionsContext context)
{
    // Earlier menus and quick connections attached as direct children are deleted first, which
    // also deletes each earlier menu's QMenu through its destructor.
    if (!list)
        return nullptr;
    for (HostContextMenu *earlier :
         list->findChildren<HostContextMenu *>(Qt::FindDirectChildrenOnly))
        delete earlier;
    for (QuickConnect *earlier : list->findChildren<QuickConnect *>(Qt::FindDirectChildrenOnly))
        delete earlier;
    // QuickConnect gets a copy of the context; this must come before the context is moved into the
    // new menu.
    new QuickConnect(list, context);
    return new HostContextMenu(list, std::move(context));
}

} // namespace cloud
