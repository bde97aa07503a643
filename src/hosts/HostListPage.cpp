/*
 * Lays out page 0 of the main window: a ReportView over a HostTableModel, a centred label over it
 * for pages without hosts, a tip label and an editable page selector. applyPage pushes a loaded
 * page into the model and refreshes the empty label and the selector's items. The selector's
 * activation and text edits are forwarded as signals, and selection queries read the table's
 * selection model.
 */
#include "hosts/HostListPage.h"

#include "hosts/HostTableModel.h"
#include "hosts/TipRotation.h"
#include "ui/PageControls.h"
#include "ui/ReportView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

namespace cloud {

using PageControls::label;

HostListPage::HostListPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("产品列表页"));
    createTable();
    createFooter();
}

void HostListPage::createTable()
{
    m_model = new HostTableModel(this);
    m_table = new ReportView(QStringLiteral("超级列表框EX2"), this);
    m_table->setModel(m_model);
    // Width 0 hides a column: name, bandwidth, kind, ID and password are not shown.
    m_table->setColumnWidths({130, 0, 160, 100, 110, 0, 120, 0, 0, 0, 100});
    m_table->setGeometry(0, 60, 722, 312);
    // Five hosts to a page: the rows share the list's height.
    m_table->verticalHeader()->setDefaultSectionSize(54);

    m_empty = label(QStringLiteral("标签EX1"), QString(), QRect(0, 150, 722, 120), this);
    m_empty->setAlignment(Qt::AlignCenter);
    // The label lies over the table, so it lets clicks through to the rows beneath.
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HostListPage::createFooter()
{
    m_tip = label(QStringLiteral("标签EX3"),
                  QString::fromUtf8(TipRotation::defaultTip.data(), TipRotation::defaultTip.size()),
                  QRect(24, 391, 459, 24), this);
    label(QStringLiteral("标签EX16"), QStringLiteral("第"), QRect(617, 389, 18, 28), this);
    m_selector = new QComboBox(this);
    m_selector->setObjectName(QStringLiteral("组合框页数"));
    m_selector->setGeometry(637, 389, 58, 28);
    m_selector->setEditable(true);
    // NoInsert keeps typed page numbers from becoming items, so the items stay exactly those
    // setPageItems builds.
    m_selector->setInsertPolicy(QComboBox::NoInsert);
    m_selector->lineEdit()->setAlignment(Qt::AlignCenter);
    label(QStringLiteral("标签EX15"), QStringLiteral("页"), QRect(699, 389, 18, 28), this);
    connect(m_selector, &QComboBox::activated, this, [this] { emit pageChosen(); });
    connect(m_selector, &QComboBox::editTextChanged, this, &HostListPage::selectorTextChanged);
}

QString HostListPage::selectorText() const
{
    return m_selector->currentText();
}

void HostListPage::setSelectorText(const QString &text)
{
    m_selector->setEditText(text);
}

void HostListPage::setTip(const QString &text)
{
    m_tip->setText(text);
}

QTableView *HostListPage::hostTable() const
{
    return m_table;
}

void HostListPage::applyPage(const HostPage &page)
{
    m_model->showPage(page);
    // With no hosts the selector's items are left as they were.
    if (!page.hasHosts()) {
        m_empty->setText(QString::fromUtf8(noHostsText));
        return;
    }
    m_empty->clear();
    setPageItems(page.pages);
}

// The items "1" to the page count; rebuilt only when the count changed, and always without
// touching the text the selector shows.
void HostListPage::setPageItems(std::int64_t pages)
{
    // Example: a page reporting 4 pages while the selector holds 4 items changes nothing; a count
    // of 5 rebuilds "1" to "5".
    if (m_selector->count() == pages)
        return;
    const QString shown = m_selector->currentText();
    // The blocker keeps clear() and addItem() from emitting editTextChanged, so
    // selectorTextChanged does not fire during the rebuild.
    const QSignalBlocker blocker(m_selector);
    m_selector->clear();
    for (std::int64_t page = 1; page <= pages; ++page)
        m_selector->addItem(QString::number(page));
    m_selector->setEditText(shown);
}

int HostListPage::selectedRow() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

std::optional<HostRecord> HostListPage::selectedHost() const
{
    const int row = selectedRow();
    if (row < 0)
        return std::nullopt;
    // The record is read through column 0 of the first selected row.
    return m_model->recordAt(m_model->index(row, 0));
}

} // namespace cloud
