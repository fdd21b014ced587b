#include "accounting/masterdata/accountingmasterdata.h"

#include "accounting/common/accountingservices.h"
#include "accounting/masterdata/accountingcustomers.h"
#include "accounting/masterdata/accountingsites.h"
#include "accounting/masterdata/accountingtitles.h"
#include "accounting/masterdata/cashbankaccounts.h"
#include "accounting/masterdata/chartofaccounts.h"
#include "accounting/masterdata/costcentres.h"
#include "accounting/masterdata/owncompany.h"

#include "shell/moduleopeners.h"

void RegisterAccountingMasterData()
{
    TModuleOpeners::Register(QStringLiteral("Open_Sajat_Cegadatok"),
                             [](QWidget *owner, const QVariantList &) {
                                 ShowOwnCompanyData(owner);
                                 return true;
                             });
    TModuleOpeners::Register(QStringLiteral("Open_ukmfokszam"), [](QWidget *, const QVariantList &) {
        ShowChartOfAccounts();
        return true;
    });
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
