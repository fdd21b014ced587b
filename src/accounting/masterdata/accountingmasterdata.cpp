/*
 * Connects the accounting master data windows to the rest of the program. One function files an
 * opener for each window under a text key and puts the pickers into the slots of
 * TAccountingServices, so callers reach them without including these headers. The other gives a
 * register form its shared captions and is called from a form's constructor.
 */
#include "accounting/masterdata/accountingmasterdata.h"

#include "accounting/common/accountingservices.h"
#include "accounting/masterdata/accountingcustomers.h"
#include "accounting/masterdata/accountingprefixes.h"
#include "accounting/masterdata/accountingsites.h"
#include "accounting/masterdata/accountingtitles.h"
#include "accounting/masterdata/cashbankaccounts.h"
#include "accounting/masterdata/chartofaccounts.h"
#include "accounting/masterdata/costcentres.h"
#include "accounting/masterdata/owncompany.h"
#include "accounting/masterdata/titlechooser.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>

// The texts are lookup keys, so a changed spelling here cuts off whoever asks for the old one.
// Each opener returns true once its Show function has returned, even if that function opened
// nothing because the user lacks the right.
void RegisterAccountingMasterData()
{
    // The one opener that passes its owner on; the others drop it, since their Show functions take
    // none.
    TModuleOpeners::Register(QStringLiteral("Open_Sajat_Cegadatok"),
                             [](QWidget *owner, const QVariantList &) {
                                 ShowOwnCompanyData(owner);
                                 return true;
                             });
    TModuleOpeners::Register(QStringLiteral("Open_ukmfokszam"), [](QWidget *, const QVariantList &) {
        ShowChartOfAccounts();
        return true;
    });
    // The accessor returns the slot itself, so the assignment stores the function's address there
    // and replaces an earlier one. The pickers' signatures must therefore stay as the slots expect
    // them.
    TAccountingServices::SelectLedgerAccountSlot() = &SelectLedgerAccount;
    TModuleOpeners::Register(QStringLiteral("Open_KM_Koltseghely_Karb"), [](QWidget *, const QVariantList &) {
        ShowAccountingCostCentres();
        return true;
    });
    TAccountingServices::SelectCostCentreSlot() = &SelectCostCentre;
    TModuleOpeners::Register(QStringLiteral("Open_KM_Konyvelesi_Cimek_Karb"), [](QWidget *, const QVariantList &) {
        ShowAccountingCustomers();
        return true;
    });
    TAccountingServices::SelectAccountingPartnerSlot() = &SelectAccountingPartner;
    TModuleOpeners::Register(QStringLiteral("Open_KM_Jogcimek_Karb"), [](QWidget *, const QVariantList &) {
        ShowAccountingTitles();
        return true;
    });
    TAccountingServices::SelectAccountingTitleSlot() = &SelectAccountingTitle;
    // Titles fill two slots with two different functions; they are not interchangeable.
    TAccountingServices::ChooseListedTitleSlot() = &ChooseAccountingTitle;
    TModuleOpeners::Register(QStringLiteral("Open_prefix_Karb"), [](QWidget *, const QVariantList &) {
        ShowAccountingPrefixes();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_KM_Penztar_Karb"), [](QWidget *, const QVariantList &) {
        ShowAccountingCashDesks();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_KM_Bank_Karb"), [](QWidget *, const QVariantList &) {
        ShowAccountingBankAccounts();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_KM_Telephely_Karb"), [](QWidget *, const QVariantList &) {
        ShowAccountingSites();
        return true;
    });
}

// The widgets are used without a null check, so the form must have built all eight before the
// call.
void KMNameRegisterButtons(TMasterRegisterForm &form)
{
    form.b_new_rec->setText(GetLangText(9660001, QStringLiteral("Felvitel")));
    form.b_mod_rec->setText(GetLangText(9660002, QStringLiteral("Módosítás")));
    form.b_del_rec->setText(GetLangText(9001350, QStringLiteral("Töröltté tesz")));
    form.b_log->setText(GetLangText(9660030, QStringLiteral("Eseménynapló")));
    form.b_list->setText(GetLangText(9660031, QStringLiteral("Lista")));
    form.b_exit->setText(GetLangText(9660025, QStringLiteral("Bezárás")));
    form.b_ok->setText(GetLangText(9660028, QStringLiteral("Megfelelő")));
    form.cbx_deleted_too->setText(GetLangText(9660003, QStringLiteral("Törölttek is látszanak")));
}
