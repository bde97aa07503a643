#pragma once

#include "hosts/HostPage.h"

#include <QAbstractTableModel>

#include <optional>
#include <vector>

namespace cloud {

// The hosts of the list `超级列表框EX2`, one row per HostRecord of the loaded page, in the
// columns of HostColumn. The hidden columns keep their titles; the password is never shown.
class HostTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit HostTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The host of the row of `index`; nothing outside the rows.
    std::optional<HostRecord> recordAt(const QModelIndex &index) const;

    // Brings the rows up to date with a loaded page. The rows are replaced only when their
    // number changes, so a refresh keeps the selection; otherwise only the cells whose text
    // changed are announced.
    void showPage(const HostPage &page);
    // The texts of the rows, row by row.
    std::vector<HostCells> shownCells() const;

private:
    std::vector<HostRecord> m_records;
};

} // namespace cloud
