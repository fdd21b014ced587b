#pragma once
// "Scheduled Labour": one labour line of an importer warranty claim, scheduled labour (its
// code and hours confirmed by the importer for the claim's model), non-scheduled or pseudo
// labour; written to the importer at once.

#include "controls/zform.h"

class QComboBox;
class QStackedWidget;
class TIMP_GWE_Workform_frm;
class TZButton;
class TZEdit;
class TZRadioGroup;

class TIMP_GWE_Witem_labour_frm : public TZForm
{
    Q_OBJECT
public:
    TIMP_GWE_Witem_labour_frm(TIMP_GWE_Workform_frm *claim, QWidget *owner = nullptr);

    TZRadioGroup *rgrp_type = nullptr;
    QStackedWidget *panels = nullptr;
    TZEdit *e_labourCode = nullptr, *e_sDescription = nullptr, *e_sHours = nullptr, *e_sRate = nullptr,
           *e_sTotal = nullptr;
    QComboBox *lcb_sTechnician = nullptr, *lcb_nsCode = nullptr, *lcb_nsTechnician = nullptr,
              *lcb_pseudoCode = nullptr;
    TZEdit *e_nsDescription = nullptr, *e_nsHours = nullptr, *e_nsRate = nullptr, *e_nsTotal = nullptr;
    TZEdit *e_pDescription = nullptr, *e_pInvoice = nullptr, *e_pPrice = nullptr;
    TZButton *btnOk = nullptr, *btnOkNew = nullptr, *btnCancel = nullptr;

    // As the part dialog: mode 0 new, 1 edit, 2 view; true when another line is asked for.
    bool ShowLine(int mode, int &type);
    void LabourCodeLeft();
    bool SaveLine();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void loadLine();
    void typeClicked();
    QString modelDescription() const;
    bool refuse(const QString &message, QWidget *focus);

    TIMP_GWE_Workform_frm *m_claim;
    int m_mode = 0, m_type = 0;
    bool m_again = false;
};
