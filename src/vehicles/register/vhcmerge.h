#pragma once
// The vehicle merge "Összevezetés": a vehicle entered twice is joined into one. The
// server moves everything that referred to the vehicle to delete onto the remaining
// one and hides the deleted vehicle.

#include "controls/zform.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class TZButton;
class TZComboEdit;

class Tvhc_abridgement_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tvhc_abridgement_frm(QWidget *owner = nullptr);

    // One side of the dialog: the vehicle's id, global id and flags, and its controls.
    struct Side
    {
        int carId = 0;
        QString carGuid;
        bool deleted = false, hidden = false;
        QLineEdit *plate = nullptr, *vin = nullptr, *ownOrderNo = nullptr;
        TZComboEdit *payer = nullptr;
        QPlainTextEdit *payerMemo = nullptr;
    };
    Side Target, Source;

    QGroupBox *gbTargetCustomer = nullptr, *gbSourceCustomer = nullptr;
    TZButton *btn_search = nullptr, *bOk = nullptr, *bCancel = nullptr;

    void LoadMergeVehicle(Side &side, int carId);
    void btn_searchClick();
    void bOkClick();

private:
    QGroupBox *buildSide(Side &side, const char *title, const char *names[5], bool withSearch);
};

// True when the merge was carried out; the vehicle given is the one that remains.
bool ShowVehicleMerge(int remainingCarId);
