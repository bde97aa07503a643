#pragma once

#include "hosts/HostPage.h"

#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QTableView;

namespace cloud {

class HostTableModel;
class ReportView;

// Page 0 of the main window: the host list `超级列表框EX2`, the empty-list label `标签EX1`,
// the tip line `标签EX3` and the page selector `组合框页数` ("第" … "页"). A view only: it
// shows pages that a loader brings in its HostTableModel and answers which host is selected.
class HostListPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *noHostsText = "没有开通的云服务器";

    explicit HostListPage(QWidget *parent);

    // Brings the list, the empty-list label and the selector's items up to date with a
    // loaded page. The selector's text stays as it is.
    void applyPage(const HostPage &page);

    // The host of the selected row; nothing when no row is selected.
    std::optional<HostRecord> selectedHost() const;
    int selectedRow() const;

    QString selectorText() const;
    void setSelectorText(const QString &text);
    void setTip(const QString &text);

    QTableView *hostTable() const;
    HostTableModel *hostModel() const { return m_model; }
    QComboBox *pageSelector() const { return m_selector; }
    QLabel *emptyLabel() const { return m_empty; }
    QLabel *tipLabel() const { return m_tip; }

signals:
    // The user picked another page in the selector.
    void pageChosen();
    // The selector's text changed (by the user or the program).
    void selectorTextChanged(const QString &text);

private:
    void createTable();
    void createFooter();
    void setPageItems(std::int64_t pages);

    HostTableModel *m_model = nullptr;
    ReportView *m_table = nullptr;
    QLabel *m_empty = nullptr;
    QLabel *m_tip = nullptr;
    QComboBox *m_selector = nullptr;
};

} // namespace cloud
