#pragma once
// The accepted values of a warranty claim job: parts, labour, other and ancillary costs.

#include "controls/zform.h"

class QLabel;
class TZButton;
class TZCustomNumEdit;

struct TAcceptedClaimValues
{
    QString workOrderNumber, jobDescription, dealerClaimNumber;
    double ancillary = 0, other = 0, labour = 0, parts = 0;
    int jobNumber = 0;
};

class TReconciliation_mod_frm : public TZForm
{
    Q_OBJECT
public:
    TReconciliation_mod_frm(const TAcceptedClaimValues &values, QWidget *owner = nullptr);

    QLabel *l_wkf = nullptr, *l_job = nullptr;
    TZCustomNumEdit *ne_part = nullptr, *ne_labour = nullptr, *ne_other = nullptr, *ne_mellek = nullptr;
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;

    void btn_OkClick();

private:
    TAcceptedClaimValues m_values;
};

// True when the accepted values were stored.
bool EditAcceptedClaimValues(const TAcceptedClaimValues &values);
