#pragma once
// Partner merge: the dialog that joins the partner picked in it (merged away) into the
// partner the register stands on (remains), through the server's CUS_OSSZEVEZETES, and
// the check shared with the duplicate search that keeps the program's own partners
// (named by system parameters) from being merged away.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QPlainTextEdit;
class TZButton;
class TZComboEdit;

namespace qiro::partners {

// The refusal text when the partner may not be merged away (the same partner as the
// target, none chosen, a partner a system parameter names, no target); empty when it may.
QString CheckMergeSource(int sourceCusId, int targetCusId);
// The question before the irreversible merge; true on Yes.
bool ConfirmPartnerMerge(bool yesIsDefault);
// Runs CUS_OSSZEVEZETES; a refusal of the server (-20900, -20001) is shown and gives
// false, any other error goes on.
bool RunPartnerMerge(int targetCusId, int sourceCusId);

} // namespace qiro::partners

class Tcus_abridgement_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcus_abridgement_frm(QWidget *owner = nullptr);
    ~Tcus_abridgement_frm() override;

    TZComboEdit *ceTargetCustomer = nullptr;
    QPlainTextEdit *mTargetCustomer = nullptr;
    TZComboEdit *ceSourceCustomer = nullptr;
    QPlainTextEdit *mSourceCustomer = nullptr;
    TZButton *bOk = nullptr;
    TZButton *bCancel = nullptr;

    int SourceCusId = 0;
    int TargetCusId = 0;

    void ceSourceCustomerButtonClick();
    void bOkClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_choosing = false;
};

// Opens the dialog for the partner that remains; true when a merge was done.
bool ShowPartnerMerge(int TargetCusId);
