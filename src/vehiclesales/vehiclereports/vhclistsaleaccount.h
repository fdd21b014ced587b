#pragma once
// "Jármű forgalom lista": every booked stock movement of new or used vehicles in a period,
// incoming and outgoing invoices and internal vouchers, one row per item naming a vehicle
// order, signed (in positive, out negative) so that a vehicle's rows add up to its stock
// change; the outgoing value is the book value or the sale price.

#include "controls/zform.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

#include <memory>

class QLabel;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZDBLookupComboBox;
class TZRadioGroup;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

namespace qiro::vehiclesales {

// The list's statement: four parts in a distinct union; the outgoing invoices at the book
// value (cancelled ones left out) or at the sale price.
QStringList VhcTurnoverSql(bool salePrice);
// The values of the kind's parameters (mode 1 new, 2 used); dates and texts are the caller's.
QList<QPair<QString, QVariant>> VhcTurnoverModeParams(int mode);

} // namespace qiro::vehiclesales

class Tvhc_list_sale_account_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tvhc_list_sale_account_frm(QWidget *owner = nullptr);
    ~Tvhc_list_sale_account_frm() override;

    int mode = 1;
    QLabel *lbDate = nullptr, *lbBrand = nullptr;
    TZDateEdit *deDateFrom = nullptr, *deDateTo = nullptr;
    TZDBLookupComboBox *dbc_brand = nullptr;
    TZRadioGroup *rgrpOutDirectionPrice = nullptr;
    TZButton *btn_set_date = nullptr, *okbtn = nullptr, *btnPrint = nullptr, *btnExport = nullptr,
             *cancelbtn = nullptr;
    TZcxGrid *cxGridReport = nullptr;
    TZcxGridDBTableView *tvReport = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qry_report;
    std::unique_ptr<TDataSource> ds_report;

    void OpenReport();
    void okbtnClick();
    void btnPrintClick();
    void btnExportClick();
    void cxGridReportDBTableView1DblClick();
    // Any change of the filters closes the result.
    void CloseReport();
};

// Mode 1 new vehicles, 2 used vehicles; the right of the kind is checked first.
void ShowVehicleTurnoverList(int mode);
void ShowNewVehicleTurnoverList();
void ShowUsedVehicleTurnoverList();
