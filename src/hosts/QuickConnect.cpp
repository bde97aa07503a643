/*
 * Turns a double-click on a row of the host table into a connection through the context's connect
 * function.
 */
#include "hosts/QuickConnect.h"

#include "hosts/HostTableModel.h"

#include <QTableView>

namespace cloud {

QuickConnect::QuickConnect(QTableView *list, HostActionsContext context)
    : QObject(list), m_list(list), m_context(std::move(context))
{
    setObjectName(QStringLiteral("QuickConnect"));
    connect(m_list, &QTableView::doubleClicked, this, &QuickConnect::onDoubleClick);
}

void QuickConnect::onDoubleClick(const QModelIndex &index)
{
    const auto *model = qobject_cast<const HostTableModel *>(m_list->model());
    // With any other model there is no record to read, so the click is ignored.
    if (!model)
        return;
    if (const std::optional<HostRecord> host = model->recordAt(index))
        connectToHost(m_context, *host);
}

void connectToHost(const HostActionsContext &context, const HostRecord &host)
{
    // An empty connect function makes the call do nothing.
    if (context.connect)
        context.connect(host);
}

} // namespace cloud
