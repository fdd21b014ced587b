#pragma once
// The sales-pipeline report of the negotiation log ("Jármű tárgyalási napló riport - Sales
// pipeline"): the server counts the negotiations of the chosen salespeople and sales
// categories for a report interval; the window shows the rows as a pivot with a chart and a
// table of the pivot's cells, prints and exports them, and keeps its criteria as saved sets
// (form 150).

#include "controls/zform.h"

#include <QString>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTableWidget;
class QTabWidget;
class TDataSource;
class TZDBCheckComboBox;
class TZDateEdit;
class TZPivotChartView;
class TZRpcClientDBDataset;
class TZcxDBPivotGrid;
class Tsscload_frm;
class TVhcNegPivotTables;

class TfrmVhcNegotiationReportSalesPipeline : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmVhcNegotiationReportSalesPipeline(QWidget *owner);
    ~TfrmVhcNegotiationReportSalesPipeline() override;

    void btnSearchClick();
    void btnPrintClick(bool print);
    void btnReportIntervalDateClick();
    void btnRecordCreateDateClick();
    void btnSaveFilterClick();
    void btnLoadFilterClick();
    void btnDeleteFilterClick();
    void LoadDefaultCriteria();
    void ApplyCriteria(Tsscload_frm *load);
    // The report emptied (every filter change does it).
    void ClearReport();
    // The document the server gets, built with the filter summary.
    QVariant BuildReportParams();
    QString FilterSummary() const { return m_summary; }
    int ReportIntervalPreset() const { return m_reportPreset; }
    int RecordCreatePreset() const { return m_createPreset; }

    QLabel *lbSalesmanUser, *lbReportIntervalDate, *lbSalesCategory, *lbRecordCreateDate, *lbPrintDataSource;
    TZDBCheckComboBox *dbccboxSalesmanUser, *dbccboxSalesCategory;
    TZDateEdit *deReportIntervalDateFrom, *deReportIntervalDateTo, *deRecordCreateDateFrom, *deRecordCreateDateTo;
    QPushButton *btnReportIntervalDate, *btnRecordCreateDate, *btnSearch, *btnPrint, *btnExport, *btnLoadFilter,
        *btnSaveFilter, *btnDeleteFilter, *btnClose, *btnPivotCustomizationSetVisible;
    QCheckBox *chbSalesCategoryNonCategorized;
    QComboBox *cbPrintDataSource, *cbSourceData, *cbSourceForCategorites;
    QTabWidget *pctrlPivotGrid, *pctrlSubPivotGrid;
    QWidget *tsPivotGrid, *tsSummaryChart, *tsSummaryTable, *tsDrillDownTable;
    QSplitter *splPivot;
    TZcxDBPivotGrid *PivotGrid;
    TZPivotChartView *SummaryChartView;
    // The pivot's cells as a table: a row per pivot row, a column per pivot column.
    QTableWidget *SummaryTableView;
    // The report's rows behind the pivot cells chosen, every field a column.
    QTableWidget *DrillDownTableView;
    TZRpcClientDBDataset *mdReport;

private:
    void invalidate();
    int m_reportPreset = 2, m_createPreset = 7;
    QString m_summary;
    bool m_loading = false;
    std::unique_ptr<TZRpcClientDBDataset> m_report;
    std::unique_ptr<TDataSource> m_source;
    TVhcNegPivotTables *m_tables = nullptr;
};

// Opens the report modally once the vehicle-sales and negotiation data modules exist.
void ShowVhcNegotiationSalesPipeline();
