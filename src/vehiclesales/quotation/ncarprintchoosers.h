#pragma once
// What to print before an office-template document of a quotation or a sales contract is
// made: the kind of quotation or contract and the template kind (1 word processor, 2
// spreadsheet). The printing itself is the caller's.

#include "controls/zform.h"

#include <QString>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
struct TContractPrintChoice;

class TncarChoosePrintFrm : public TZForm
{
    Q_OBJECT
public:
    // contract: the contract's kinds, else the quotation's.
    TncarChoosePrintFrm(QWidget *owner, bool contract);

    QGroupBox *grpbSABLON_KIND, *grpbSABLON_CODE;
    QRadioButton *rbtnWord, *rbtnSheet;
    QRadioButton *rbtnBrutto = nullptr, *rbtnNetto = nullptr, *rbtnNegotiationNote = nullptr;
    QRadioButton *rbtnPerson = nullptr, *rbtnCompany = nullptr;
    QPushButton *btn_ok, *btn_cancel;

    int TemplateKind() const;
};

// The quotation's print: printKind 1 gross, 2 net, 3 negotiation note (0 none); false and
// the outs untouched when cancelled.
bool ChooseBidPrint(QWidget *owner, int &printKind, int &templateKind);
// The contract of the customer: "ncar_contract" or "ncar_contract_company", the company
// one preselected for a firm; false when cancelled.
bool ChooseContractPrint(TContractPrintChoice &choice);
