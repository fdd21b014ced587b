#pragma once
// "Scheduled Labour": one labour line of an importer warranty claim, scheduled labour (its
// code and hours confirmed by the importer for the claim's model), non-scheduled or pseudo
// labour; written to the importer at once.

#include "interfaces/importer/impgwelineform.h"

class QComboBox;
class QStackedWidget;
class TIMP_GWE_Workform_frm;
class TZButton;
class TZCustomNumEdit;
class TZEdit;
class TZRadioGroup;

class TIMP_GWE_Witem_labour_frm : public TIMP_GWE_WitemLineForm
{
    Q_OBJECT
public:
    TIMP_GWE_Witem_labour_frm(TIMP_GWE_Workform_frm *claim, QWidget *owner = nullptr);

    QStackedWidget *panels = nullptr;
    TZEdit *e_labourCode = nullptr, *e_sDescription = nullptr;
    // Hours, rates and totals: two decimals with thousands separators.
    TZCustomNumEdit *e_sHours = nullptr, *e_sRate = nullptr, *e_sTotal = nullptr;
    QComboBox *lcb_sTechnician = nullptr, *lcb_nsCode = nullptr, *lcb_nsTechnician = nullptr,
              *lcb_pseudoCode = nullptr;
    TZEdit *e_nsDescription = nullptr;
    TZCustomNumEdit *e_nsHours = nullptr, *e_nsRate = nullptr, *e_nsTotal = nullptr;
    TZEdit *e_pDescription = nullptr, *e_pInvoice = nullptr;
    TZCustomNumEdit *e_pPrice = nullptr;

    void LabourCodeLeft();
    bool SaveLine();

private:
    void loadLine() override;
    void typeClicked();
    QString modelDescription() const;
};
