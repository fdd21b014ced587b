#pragma once
// "Ford Part Details": one part line of an importer warranty claim, a Ford part (its number
// confirmed by the importer, the causal part carrying the claim's condition code), a pseudo
// part or an ACP line; written to the importer at once.

#include "interfaces/importer/impgwelineform.h"

class QComboBox;
class QLabel;
class QStackedWidget;
class QToolButton;
class TIMP_GWE_Workform_frm;
class TZButton;
class TZCustomNumEdit;
class TZEdit;
class TZRadioGroup;
class QCheckBox;

// Part numbers that never are the causal part: those beginning with 9000 and four others.
bool GweCannotBeCausalPart(const QString &partNumber);

class TIMP_GWE_Witem_part_frm : public TIMP_GWE_WitemLineForm
{
    Q_OBJECT
public:
    TIMP_GWE_Witem_part_frm(TIMP_GWE_Workform_frm *claim, QWidget *owner = nullptr);

    QStackedWidget *panels = nullptr;
    TZEdit *e_finis = nullptr, *e_description = nullptr, *cbe_conditionCodeFord = nullptr,
           *e_conditionDescriptionFord = nullptr;
    // Amounts and quantities: two decimals with thousands separators.
    TZCustomNumEdit *e_quantity = nullptr, *e_price = nullptr, *e_total = nullptr, *e_invoicePrice = nullptr;
    QLabel *l_conditionFord = nullptr, *l_conditionDescriptionFord = nullptr;
    QCheckBox *chk_markup = nullptr, *chk_pseudoMarkup = nullptr;
    QComboBox *lcb_pseudo = nullptr;
    TZEdit *e_pseudoDescription = nullptr, *e_invoice = nullptr, *e_pseudoQuantity = nullptr;
    TZEdit *cbe_ACPCode = nullptr, *e_acpDescription = nullptr, *cbe_conditionCodeACP = nullptr,
           *e_acpConditionDescription = nullptr;
    QToolButton *btn_conditionFord = nullptr, *btn_acp = nullptr, *btn_conditionACP = nullptr;

    void PartNumberLeft();
    bool SaveLine();
    bool PartValid() const { return m_partValid; }

private:
    void typeClicked();
    void loadLine() override;
    void conditionLeft(TZEdit *code, TZEdit *description);
    void choose(int kind, TZEdit *code, TZEdit *description);
    void recount();

    bool m_partValid = false;
    double m_importerPrice = 0;
};
