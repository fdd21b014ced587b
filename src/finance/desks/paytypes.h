#pragma once
// The payment types ("Fizetési mód", `Tpaytype_frm`): name and remark per language, kind
// (cash, transfer, card), default payment deadline and the one default payment type; the
// ones for the bank-technical interface are listed only while the server offers it. The
// edit dialog and the merge of two payment types (`Tpaytype_abridgement_frm`).

#include "masterdata/register/masterregister.h"
#include "masterdata/register/mergedialog.h"

const qiro::masterdata::TRegisterDef &PaytypeRegister();

class Tpaytype_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tpaytype_frm(QWidget *owner = nullptr);
    TZButton *b_abridgement = nullptr;
    void b_abridgementClick();
};

class Tpaytype_abridgement_frm : public TMasterMergeDialog
{
    Q_OBJECT
public:
    explicit Tpaytype_abridgement_frm(QWidget *owner = nullptr);
};

// The register as chooser: a type left out (0: none), `text` a description prefix on entry
// and the chosen row's description on return; the chosen id, or the id given when cancelled.
int ChoosePaytype(int id, bool allowNew, bool allowModify, int excludedId, QString &text);
// Merges another payment type into the one that remains; true when merged.
bool MergePaytypes(int remainingId, const QString &description);

void RegisterPaytypes();
