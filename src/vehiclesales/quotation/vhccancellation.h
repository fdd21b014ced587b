#pragma once
// The withdrawal reason of a cancelled sales contract (with the related data to delete) or,
// in its short form, of a withdrawn negotiation or quotation. The dialog only collects the
// answers; the caller cancels.

#include "controls/zform.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TZComboEdit;
struct TVhcCancellation;

class Tvhc_cancellation_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tvhc_cancellation_frm(QWidget *owner);

    QGroupBox *grpbDELETE_OTHERS, *grpbVHC_CANCELLATION_REASON;
    QCheckBox *cbDELETE_PRECONTRACT, *cbDELETE_ACCESSORIES, *cbDELETE_CUSTOMER;
    QLabel *lbVHC_CANCELLATION_REASON_PRECONTRACT;
    TZComboEdit *cmbeVHC_CANCELLATION_REASON;
    QPushButton *b_ok, *b_cancel;
    bool CustomerEnabled = false;

    void cmbeVHC_CANCELLATION_REASONButtonClick();
    void cbDELETE_PRECONTRACTClick();
    void b_okClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_shown = false;
};

// True when closed with OK and a reason chosen; the reason and the three boxes are then
// written back. Where no customer status is kept for a contract, deletePrecontract is set
// at once, also when cancelled.
bool ShowVhcCancellation(TVhcCancellation &request);
