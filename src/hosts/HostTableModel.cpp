/*
 * Presents the loaded hosts as a flat Qt table, one row per HostRecord in m_records. Display text
 * is built from each record's cells() whenever the view asks for it, so nothing but the records is
 * stored. showPage compares the new page with what is shown through HostListPlan, then either
 * resets the model or announces each changed cell alone.
 */
#include "hosts/HostTableModel.h"

#include "ui/SkinArt.h"

namespace cloud {

namespace {

// Titles of the columns; the hidden ones keep theirs.
const char *const kTitles[HostColumnCount] = {"产品类型", "名称", "IP/远程地址", "状态",
                                              "配置",     "带宽", "到期日期",    "类型",
                                              "ID",       "密码", "备注"};

} // namespace

HostTableModel::HostTableModel(QObject *parent) : QAbstractTableModel(parent)
{}

int HostTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a child of a cell, and this table has none.
    return parent.isValid() ? 0 : static_cast<int>(m_records.size());
}

int HostTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : HostColumnCount;
}

QVariant HostTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= HostColumnCount)
        return {};
    // Every cell in range gets the same text colour, before the role check.
    if (role == Qt::ForegroundRole)
        return SkinColours::typedText;
    if (role != Qt::DisplayRole)
        return {};
    // The whole row's texts are rebuilt for each cell asked for.
    const HostCells cells = m_records[static_cast<std::size_t>(index.row())].cells();
    return QString::fromStdString(cells[index.column()]);
}

QVariant HostTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= HostColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(kTitles[section]);
}

std::optional<HostRecord> HostTableModel::recordAt(const QModelIndex &index) const
{
    // An index of another model, or a row beyond the records, yields nothing.
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return std::nullopt;
    return m_records[static_cast<std::size_t>(index.row())];
}

void HostTableModel::showPage(const HostPage &page)
{
    // The plan must be made from the cells shown before m_records is replaced, since shownCells
    // reads m_records.
    const HostListPlan plan = HostListPlan::make(page, shownCells());
    // Only the first plan.rowCount records of the page are kept.
    std::vector<HostRecord> records(page.records.begin(), page.records.begin() + plan.rowCount);
    if (plan.recreateRows) {
        beginResetModel();
        m_records = std::move(records);
        endResetModel();
        return;
    }
    // Without a reset the rows keep their places, and cells whose text did not change send no
    // signal.
    m_records = std::move(records);
    for (const CellWrite &write : plan.writes)
        emit dataChanged(index(write.row, write.column), index(write.row, write.column));
}

std::vector<HostCells> HostTableModel::shownCells() const
{
    std::vector<HostCells> rows;
    rows.reserve(m_records.size());
    for (const HostRecord &record : m_records)
        rows.push_back(record.cells());
    return rows;
}

} // namespace cloud
