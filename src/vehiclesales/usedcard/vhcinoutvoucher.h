#pragma once
// "Jármű bevétjegy" and "Jármű kivétjegy": one stock movement of one vehicle. The receipt
// takes the vehicle in at its net purchase value; the issue takes it out under a
// booking code, or, in fixed-asset mode, moves a new vehicle into the fixed assets and
// may record a used-vehicle card for it.

#include "controls/zform.h"

class QLabel;
class QLineEdit;
class TZButton;
class TZComboEdit;
class TZCurrencyEdit;
class TZDateEdit;
class TZDBLookupComboBox;

class Tvehicle_in_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tvehicle_in_frm(QWidget *owner = nullptr);
    TZComboEdit *e_ordernumber = nullptr;
    TZDateEdit *de_date = nullptr;
    TZCurrencyEdit *ne_value = nullptr;
    QLineEdit *ebx_Description = nullptr;
    TZButton *bOk = nullptr, *b_cancel = nullptr;
    bool write_data();
    void bOkClick();
};

class Tvehicle_out_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tvehicle_out_frm(QWidget *owner = nullptr);
    TZComboEdit *e_ordernumber = nullptr;
    TZDateEdit *de_date = nullptr;
    TZDBLookupComboBox *dbc_booking_code = nullptr;
    QLabel *Label28 = nullptr;
    TZButton *bOk = nullptr, *b_cancel = nullptr;
    bool fixedAsset = false;
    bool write_data();
    void bOkClick();
};

// The recorded purchase value of the vehicle (0 when none is recorded).
double GetVehiclePurchaseValue(const QString &ownOrderNumber);
// True when a voucher was written; an empty order number lets the user type one.
bool ShowVehicleReceiptVoucher(QWidget *owner, const QString &ownOrderNumber, double defaultNetValue);
// True when the movement was written; fixed-asset mode without its two system
// parameters shows which is missing and opens nothing.
bool ShowVehicleIssueVoucher(QWidget *owner, const QString &ownOrderNumber, bool fixedAsset);
