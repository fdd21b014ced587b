#pragma once
// "Gépkocsi eladás és készlet statisztika": the new-vehicle deals of every kind, model and
// type counted as unsold and sold (not yet handed over) by the category of their factory
// status, with this month's and this year's final contracts and hand-overs.

#include "controls/zform.h"

#include <QStringList>

#include <memory>

class QLabel;
class TDataSource;
class TZButton;
class TZCurrencyEdit;
class TZDBLookupComboBox;
class TZcxGrid;
class TZcxGridDBBandedTableView;
class TZcxGridDBColumn;
class TZRpcClientDBQuery;

namespace qiro::vehiclesales {

// A factory-status category and the suffix of its count columns, in the order the bands
// show them.
struct TStockStatCategory
{
    int id;
    const char *suffix;
    const char *caption;
};
const QList<TStockStatCategory> &StockStatCategories();
// The statistic's query: one part per counted column joined by union all, summed per
// kind, model and type; binds :pbrand_id (null: every brand).
QStringList SalesStockStatisticSql();
// The six sold-vehicle count columns, whose sum is the contract stock.
QStringList SoldCountFields();

} // namespace qiro::vehiclesales

class Tncar_list_sales_stock_statistic_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tncar_list_sales_stock_statistic_frm(QWidget *owner = nullptr);
    ~Tncar_list_sales_stock_statistic_frm() override;

    QLabel *lb_brand = nullptr, *lb_summa = nullptr;
    TZDBLookupComboBox *dbc_brand = nullptr;
    TZButton *okbtn = nullptr, *btnPrint = nullptr, *btnExport = nullptr,
             *btn_ncar_factory_status_category_link = nullptr, *cancelbtn = nullptr;
    TZcxGrid *cxGridReport = nullptr;
    TZcxGridDBBandedTableView *cxGridReportTView = nullptr;
    TZCurrencyEdit *cueSumma = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qry_report;
    std::unique_ptr<TDataSource> ds_report;

    void okbtnClick();
    void OpenReport();
    void SumContractStock();
    void SetCategoryCaptions();
    void btnPrintClick();
    void btnExportClick();
    void btn_ncar_factory_status_category_linkClick();
    // A count column by its field name (COUNT_ELADOTT_DEALER ...).
    TZcxGridDBColumn *CountColumn(const QString &field) const;

private:
    // The unsold and sold column of each category, by category id.
    QHash<int, QList<TZcxGridDBColumn *>> m_categoryColumns;
};

void ShowSalesStockStatistic();
