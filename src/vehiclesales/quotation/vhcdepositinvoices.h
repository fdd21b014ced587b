#pragma once
// "Beszámítható jármű előlegszámlák": the deposit invoices of a deal's customer and
// financier that still have a deposit to offset, in the invoice's and in the deal's
// calculation currency; an invoice without a calculation yet (and not offset at all) gets
// its calculation currency amount here.

#include "controls/zform.h"

#include <memory>

class QLineEdit;
class TDataSource;
class TZButton;
class TZMemTable;
class TZcxGrid;
class TZcxGridDBTableView;
struct TVhcDepositInvoices;

class Tvhc_deposit_invoices_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tvhc_deposit_invoices_frm(const TVhcDepositInvoices &request, QWidget *owner = nullptr);
    ~Tvhc_deposit_invoices_frm() override;

    QLineEdit *ebOwnOrderNumber = nullptr;
    TZcxGrid *gridDeposit = nullptr;
    TZcxGridDBTableView *tvDeposit = nullptr;
    TZButton *btnShow = nullptr, *btnSetCalculationCurrency = nullptr, *btnExport = nullptr, *btnPrint = nullptr,
             *btnClose = nullptr;
    std::unique_ptr<TZMemTable> memDeposit;
    std::unique_ptr<TDataSource> dsDeposit;

    void btnShowClick();
    void btnSetCalculationCurrencyClick();
    void dsDepositDataChange();
    // Whether the row at the position is drawn red (its calculation is missing).
    bool RowMissesCalculation(int position) const;

private:
    bool calculationIsForeign() const;
    int m_calculationCurrencyId = 0;
};

void ShowVhcDepositInvoicesWindow(const TVhcDepositInvoices &request);
