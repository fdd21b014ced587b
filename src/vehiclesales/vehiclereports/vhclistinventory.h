#pragma once
// "Visszamenőleges jármű készlet": the vehicles of a kind in stock on a day at their
// purchase value, and the late purchase invoices of vehicles already sold up to the
// year-close date, with the two totals under the list.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QLabel;
class TDataSource;
class TZButton;
class TZCurrencyEdit;
class TZDateEdit;
class TZDBLookupComboBox;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class TfrmVhcListInventory : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmVhcListInventory(QWidget *owner = nullptr);
    ~TfrmVhcListInventory() override;

    int mode = 1;
    QLabel *lbDateTo = nullptr, *lbDateInInvTo = nullptr, *lbBrand = nullptr;
    TZDateEdit *eDateTo = nullptr, *eDateInInvTo = nullptr;
    TZDBLookupComboBox *dbc_brand = nullptr;
    QCheckBox *cbxItemized = nullptr;
    TZButton *b_save = nullptr, *BtnPrint = nullptr, *b_cancel = nullptr;
    TZCurrencyEdit *meOsszesen = nullptr, *meSaledOsszesen = nullptr;
    TZcxGrid *gridReport = nullptr;
    TZcxGridDBTableView *tvGridReport = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qryReport;
    std::unique_ptr<TDataSource> dsReport;

    void b_saveClick();
    void eDateToExit();
    void cbxItemizedClick();
    void OpenReport();
    void SumTotals();
    void tvGridReportDblClick();
    void BtnPrintClick();
    // Whether the installation keeps the vehicle stock by internal vouchers.
    bool InternalVoucherStock() const;
};

// Mode 1 new vehicles, 2 used vehicles; the right of the kind is checked first.
void ShowRetroactiveStockList(int mode);
void ShowNewVehicleRetroactiveStock();
void ShowUsedVehicleRetroactiveStock();
