#pragma once

#include "hosts/HostActionsContext.h"

#include <QObject>

class QModelIndex;
class QTableView;

namespace cloud {

class HostTableModel;

// The quick connection of the host list: a double-click on a row connects to its host,
// without the real-name gate of the menu. Lives as a child of the list.
class QuickConnect : public QObject
{
    Q_OBJECT
public:
    QuickConnect(QTableView *list, HostActionsContext context);

    // A double-click on the row of `index`.
    void onDoubleClick(const QModelIndex &index);

private:
    QTableView *m_list;
    HostActionsContext m_context;
};

// Connects to a host through the context's connection (the remote desktop, which the
// window that shows the list wires in).
void connectToHost(const HostActionsContext &context, const HostRecord &host);

} // namespace cloud
