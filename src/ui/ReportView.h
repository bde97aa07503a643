#pragma once

#include <QTableView>

#include <initializer_list>

namespace cloud {

// The skinned report list of the main window's pages as a view over a model: whole-row
// selection, no editing, a header of fixed column widths (width 0 hides a column). The
// column titles come from the model.
class ReportView : public QTableView
{
    Q_OBJECT
public:
    ReportView(const QString &name, QWidget *parent);

    // The widths, column by column, once the model is set.
    void setColumnWidths(std::initializer_list<int> widths);

    // The look every report list shares.
    static void applyLook(QTableView &view);
};

} // namespace cloud
