/*
 * A table widget built from (title, width) pairs with the shared report look. Titles are read as
 * UTF-8, and a width of 0 hides its column.
 */
#include "ui/ReportList.h"

#include "ui/ReportView.h"

#include <QHeaderView>

namespace cloud {

ReportList::ReportList(const QString &name, std::initializer_list<Column> columns, QWidget *parent)
    : QTableWidget(0, static_cast<int>(columns.size()), parent)
{
    setObjectName(name);
    ReportView::applyLook(*this);
    int index = 0;
    for (const auto &[title, width] : columns) {
        setHorizontalHeaderItem(index, new QTableWidgetItem(QString::fromUtf8(title)));
        setColumnWidth(index, width);
        setColumnHidden(index, width == 0);
        ++index;
    }
}

} // namespace cloud
