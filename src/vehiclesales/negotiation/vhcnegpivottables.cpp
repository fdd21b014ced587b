/*
 * Shows a pivot's cells, and the records behind its selected cells, as plain tables on two tab
 * pages. Only the page in front is filled, on a tab change, a layout change or a call of Refresh;
 * the other may hold old content until it is chosen.
 */
#include "vehiclesales/negotiation/vhcnegpivottables.h"

#include "base/langtext.h"
#include "controls/zpivotgrid.h"
#include "rpc/dataset.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QStringList>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Returns the page and hands its table back through the reference.
QWidget *nptPage(QTabWidget *pages, const char *name, QTableWidget *&table, const char *tableName)
{
    auto *page = new QWidget(pages);
    page->setObjectName(QLatin1String(name));
    table = new QTableWidget(page);
    table->setObjectName(QLatin1String(tableName));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table);
    return page;
}

// clear() removes items and headers but keeps the table's dimensions, so both counts are set to
// zero as well.
void nptEmpty(QTableWidget *table)
{
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(0);
}

} // namespace

TVhcNegPivotTables::TVhcNegPivotTables(TZcxDBPivotGrid *pivot, QTabWidget *pages, bool summaryTabVisible)
    : QObject(pages), m_pivot(pivot), m_pages(pages)
{
    tsSummaryTable = nptPage(pages, "tsSummaryTable", SummaryTableView, "SummaryTableView");
    tsDrillDownTable = nptPage(pages, "tsDrillDownTable", DrillDownTableView, "DrillDownTableView");
    pages->addTab(tsSummaryTable, GetLangText(4300087, QStringLiteral("Tábla nézet")));
    pages->addTab(tsDrillDownTable, GetLangText(0, QStringLiteral("Lefúrás tábla nézet")));
    // Visibility is set by index, so the pages must already be added. The drill-down tab starts
    // hidden whatever summaryTabVisible says.
    pages->setTabVisible(pages->indexOf(tsSummaryTable), summaryTabVisible);
    pages->setTabVisible(pages->indexOf(tsDrillDownTable), false);
    connect(pages, &QTabWidget::currentChanged, this, [this] { Refresh(); });
    connect(pivot, &TZcxDBPivotGrid::LayoutChanged, this, [this] { Refresh(); });
    // The summary does not depend on the selection, so only the drill-down page follows it.
    if (QItemSelectionModel *cells = pivot->View()->selectionModel())
        connect(cells, &QItemSelectionModel::selectionChanged, this, [this] {
            if (m_pages->currentWidget() == tsDrillDownTable)
                fillDrillDown();
        });
}

void TVhcNegPivotTables::Refresh()
{
    if (m_pages->currentWidget() == tsSummaryTable)
        fillSummary();
    else if (m_pages->currentWidget() == tsDrillDownTable)
        fillDrillDown();
}

// An absent or closed dataset leaves the table empty, which is how a cleared report disappears
// here.
void TVhcNegPivotTables::fillSummary()
{
    nptEmpty(SummaryTableView);
    TDataSet *rows = m_pivot->DataSet();
    if (!rows || !rows->Active())
        return;
    const int lines = m_pivot->RowCount(), columns = m_pivot->ColumnCount();
    SummaryTableView->setRowCount(lines);
    // The column count must be set before the labels, because labels beyond it are dropped.
    SummaryTableView->setColumnCount(columns);
    QStringList headers;
    for (int c = 0; c < columns; ++c)
        headers << m_pivot->ColumnHeaderText(c);
    SummaryTableView->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < lines; ++r)
        for (int c = 0; c < columns; ++c)
            SummaryTableView->setItem(r, c, new QTableWidgetItem(m_pivot->CellText(r, c)));
}

// Shows every dataset field under its raw name, including those hidden in the pivot.
void TVhcNegPivotTables::fillDrillDown()
{
    nptEmpty(DrillDownTableView);
    TDataSet *rows = m_pivot->DataSet();
    if (!rows || !rows->Active())
        return;
    const int fields = rows->FieldCount();
    QStringList headers;
    for (int f = 0; f < fields; ++f)
        headers << rows->Fields(f)->FieldName();
    DrillDownTableView->setColumnCount(fields);
    DrillDownTableView->setHorizontalHeaderLabels(headers);
    const QList<int> records = m_pivot->DrillDownRecords();
    DrillDownTableView->setRowCount(int(records.size()));
    for (int r = 0; r < records.size(); ++r)
        for (int f = 0; f < fields; ++f)
            DrillDownTableView->setItem(
                r, f, new QTableWidgetItem(rows->ValueAt(records.at(r), rows->Fields(f)).toString()));
}
