#pragma once
// "Előleg kalkuláció": a vehicle deposit between the deal's contracted currency and the
// local currency at the calculation rate (the currency's rate plus a percentage charge),
// from the contracted side (the deal card) or from a fixed local amount (a deposit
// invoice's calculation currency).

#include "controls/zform.h"

#include <QDateTime>

class QLabel;
class QSpinBox;
class TZButton;
class TZCurrencyEdit;
class TZDBLookupComboBox;
struct TVhcDeposit;

class TfrmVhcDeposit : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmVhcDeposit(QWidget *owner = nullptr);

    TZCurrencyEdit *cueCurrencyRate = nullptr, *cueCurrencyRateCharge = nullptr, *cueCalculatedCurrencyRate = nullptr,
                   *cueDepositInContractedCurrency = nullptr, *cueDepositInLocalCurrency = nullptr;
    QSpinBox *updnwCurrencyRateCharge = nullptr;
    QLabel *lbCurrencyText = nullptr, *lbCurrency = nullptr, *lbDepositInContractedCurrencyCODE = nullptr,
           *lbDepositInLocalCurrencyCODE = nullptr;
    TZDBLookupComboBox *dblcmbCurrency = nullptr;
    TZButton *btnOk = nullptr, *btnCancel = nullptr;

    // Fills the window from the request (steps of the opening, before it is shown).
    void Prepare(const TVhcDeposit &request);
    // The chosen currency (0 when none).
    int currencyId() const;

    void cueDepositInContractedCurrencyChange();
    void cueDepositInLocalCurrencyChange();
    void cueCalculatedCurrencyRateChange();
    void cueCurrencyRateChargeChange();
    void updnwCurrencyRateChargeChangingEx(int position);
    void btnOkClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void convertFrom(bool contracted);


    bool m_loading = true, m_amountIsContracted = false;
    QDateTime m_date;
};

// The window modally; on OK the contracted amount, the currency and the calculation rate
// in the request and true.
bool ShowVhcDepositDialog(TVhcDeposit &request);
