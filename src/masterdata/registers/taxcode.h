#pragma once
// The VAT-code register "ÁFA kódok": every VAT rate with its qualification for the tax
// authority (reverse charge, margin scheme with its percentage, outside the scope of
// the act or exempt, each with a reason code), its reclaimability and its place in the
// VAT analytics; the merge of two codes and the chooser.

#include "masterdata/register/masterregister.h"
#include "masterdata/register/mergedialog.h"

class Ttaxcode_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Ttaxcode_frm(QWidget *owner = nullptr);
    TZButton *b_abridgement = nullptr;
    TZButton *btn_help = nullptr;
    void b_abridgementClick();
    void btn_helpClick();
};

class Ttaxcode_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Ttaxcode_insupd_frm(QWidget *owner = nullptr);
    void btn_vat_out_of_scope_helpClick();
    void btn_vat_exemption_helpClick();
};

class Ttax_concatenate_frm : public TMasterMergeDialog
{
    Q_OBJECT
public:
    explicit Ttax_concatenate_frm(QWidget *owner = nullptr);
};

namespace qiro::masterdata {
const TRegisterDef &TaxCodeRegister();
const TMergeDef &TaxCodeMerge();
// The accepted reason codes the two "?" buttons list.
QString VatOutOfScopeHelpText();
QString VatExemptionHelpText();
} // namespace qiro::masterdata

// The register as chooser (no right needed): the chosen tax id with its description,
// memo and rate; 0 after Cancel with the arguments unchanged.
int ChooseTaxCode(int id, bool allowNew, bool allowModify, bool flag, QString &description, QString &memo,
                  double &rate);
// Merges another code into the surviving one; true when merged.
bool MergeTaxCodes(int survivingId, const QString &description, const QString &memo);
