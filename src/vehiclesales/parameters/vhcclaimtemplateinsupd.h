#pragma once
// One claim or cost template ("Jármű visszaigénylés / költség sablonok"): its type (the
// type's direction, claim/cost choice and currency come with it), make, model, partner,
// currency and either a planned net amount or a planned percentage, opened new, to modify
// or to view. Saving checks the fields in a fixed order and asks once when the direction
// set by hand is not the type's own.

#include "controls/zform.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class TZButton;
class TZComboEdit;
class TZCurrencyEdit;
class TZDBLookupComboBox;
class TZRpcClientDBSession;

class TfrmVhcClaimTemplateInsUpd : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmVhcClaimTemplateInsUpd(QWidget *owner = nullptr);

    // 0 new, 1 modify, 2 view.
    int Mode = 0, RecordId = 0, VehicleType = 1, ClaimCostMode = 0;
    QString Guid;
    bool Saved = false;

    TZComboEdit *cmbeClaimType, *cmbeBrand, *cmbeModel, *cmbeCustomer;
    QPlainTextEdit *memoCustomer, *mMemo;
    QGroupBox *gbClaimCost, *gbDirection;
    QRadioButton *rbClaim, *rbCost, *rbIncoming, *rbOutgoing;
    TZDBLookupComboBox *dblcmbCurrency;
    TZCurrencyEdit *ceNettoPrice, *ceNettoPricePerc;
    QLineEdit *eDescription;
    QCheckBox *cbManualCredit, *cbDeleted, *cbDiscountBaseItem;
    QLabel *lbClaimType, *lbClaimCost, *lbDirection, *lbBrand, *lbCurrency, *lbNettoPrice, *lbDescription;
    TZButton *btnOk = nullptr, *btnCancel = nullptr;

    // The stored template into the controls.
    void LoadRecord();
    // Before showing: the currency's default, the caption of the mode, view mode read-only.
    void Prepare();
    // The claim/cost choice changeable only while no type is set (or when locked for good).
    void UpdateClaimCostLock();
    // A list of claims only (1) or costs only (2) makes only that kind: chosen and locked.
    void FixClaimCost(int kind);
    void ClaimTypeButtonClick();
    void PickerButtonClick(TZComboEdit *edit);
    // Leaving an amount: its absolute value; one above 0 clears and greys the other.
    void AmountExit(TZCurrencyEdit *edit);
    void btnOkClick();
    // The checks of saving in their order, then the procedure; false keeps the dialog open.
    bool Save();

private:
    bool m_loading = false;
    // Locked by the opening mode: stays locked whatever the type.
    bool m_claimCostFixed = false;
};

// Opens the dialog (mode 0 new, 1 modify, 2 view) after the mode's right; true when it
// closed with a successful save, recordId then holding the template's id.
bool EditVhcClaimTemplate(int recordId, int language, int mode, TZRpcClientDBSession *session, int &savedId,
                          int claimCostMode, int vehicleType);
