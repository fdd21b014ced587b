#pragma once
// "Ford Part Details": one part line of an importer warranty claim, a Ford part (its number
// confirmed by the importer, the causal part carrying the claim's condition code), a pseudo
// part or an ACP line; written to the importer at once.

#include "controls/zform.h"

class QComboBox;
class QLabel;
class QStackedWidget;
class QToolButton;
class TIMP_GWE_Workform_frm;
class TZButton;
class TZEdit;
class TZRadioGroup;
class QCheckBox;

// Part numbers that never are the causal part: those beginning with 9000 and four others.
bool GweCannotBeCausalPart(const QString &partNumber);

class TIMP_GWE_Witem_part_frm : public TZForm
{
    Q_OBJECT
public:
    TIMP_GWE_Witem_part_frm(TIMP_GWE_Workform_frm *claim, QWidget *owner = nullptr);

    TZRadioGroup *rgrp_type = nullptr;
    QStackedWidget *panels = nullptr;
    TZEdit *e_finis = nullptr, *e_description = nullptr, *e_quantity = nullptr, *e_price = nullptr,
           *e_total = nullptr, *cbe_conditionCodeFord = nullptr, *e_conditionDescriptionFord = nullptr;
    QLabel *l_conditionFord = nullptr, *l_conditionDescriptionFord = nullptr;
    QCheckBox *chk_markup = nullptr, *chk_pseudoMarkup = nullptr;
    QComboBox *lcb_pseudo = nullptr;
    TZEdit *e_pseudoDescription = nullptr, *e_invoice = nullptr, *e_invoicePrice = nullptr,
           *e_pseudoQuantity = nullptr;
    TZEdit *cbe_ACPCode = nullptr, *e_acpDescription = nullptr, *cbe_conditionCodeACP = nullptr,
           *e_acpConditionDescription = nullptr;
    QToolButton *btn_conditionFord = nullptr, *btn_acp = nullptr, *btn_conditionACP = nullptr;
    TZButton *btnOk = nullptr, *btnOkNew = nullptr, *btnCancel = nullptr;

    // Mode 0 new, 1 edit, 2 view; the type to preselect comes in and the one chosen goes
    // out; true when "OK a Nový (&+)" asks for another line.
    bool ShowLine(int mode, int &type);
    void PartNumberLeft();
    bool SaveLine();
    bool PartValid() const { return m_partValid; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void typeClicked();
    void loadLine();
    void conditionLeft(TZEdit *code, TZEdit *description);
    void choose(int kind, TZEdit *code, TZEdit *description);
    void recount();
    bool refuse(const QString &message, QWidget *focus);
    bool missing(const QString &caption, QWidget *focus);

    TIMP_GWE_Workform_frm *m_claim;
    int m_mode = 0, m_type = 0;
    bool m_again = false, m_partValid = false;
    double m_importerPrice = 0;
};
