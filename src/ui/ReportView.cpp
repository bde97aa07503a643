/*
 * Report tables get one shared look: whole-row single selection, no editing, no focus or grid, no
 * word wrap, and 44px rows.
 */
#include "ui/ReportView.h"

#include <QHeaderView>

namespace cloud {

ReportView::ReportView(const QString &name, QWidget *parent) : QTableView(parent)
{
    setObjectName(name);
    applyLook(*this);
}

void ReportView::applyLook(QTableView &view)
{
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setFocusPolicy(Qt::NoFocus);
    view.setShowGrid(false);
    view.setWordWrap(false);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(44);
    view.horizontalHeader()->setHighlightSections(false);
    // The last column stretches, so its given width acts as a minimum.
    view.horizontalHeader()->setStretchLastSection(true);
    view.horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// Widths apply from column 0 in order. Columns after the list keep their width, so this needs the
// model's columns to exist already.
void ReportView::setColumnWidths(std::initializer_list<int> widths)
{
    int column = 0;
    for (int width : widths) {
        setColumnWidth(column, width);
        setColumnHidden(column, width == 0);
        ++column;
    }
}

} // namespace cloud
