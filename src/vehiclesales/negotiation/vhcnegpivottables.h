#pragma once
// The two tables under a negotiation pivot: the pivot's cells (a row per pivot line, a
// column per pivot column) and the drill-down (the pivot's data rows behind the cells
// chosen, every field a column). Both are refilled while their page is in front.

#include <QObject>

class QTabWidget;
class QTableWidget;
class QWidget;
class TZcxDBPivotGrid;

class TVhcNegPivotTables : public QObject
{
    Q_OBJECT
public:
    // Adds the summary and drill-down pages to the pages under the pivot (the drill-down
    // page's tab hidden; the summary's too when summaryTabVisible is false).
    TVhcNegPivotTables(TZcxDBPivotGrid *pivot, QTabWidget *pages, bool summaryTabVisible);

    QWidget *tsSummaryTable, *tsDrillDownTable;
    QTableWidget *SummaryTableView, *DrillDownTableView;

    // Refills the table of the page in front (the other is left as it was).
    void Refresh();

private:
    void fillSummary();
    void fillDrillDown();
    TZcxDBPivotGrid *m_pivot;
    QTabWidget *m_pages;
};
