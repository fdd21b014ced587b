/*
 * Registers the accounting areas in one fixed sequence: the core first, then master data, fixed
 * assets, posting windows and reports, with the ledger last.
 */
#include "accounting/common/accountingmodule.h"

#include "accounting/assets/assetregister.h"
#include "accounting/data/accountingcore.h"
#include "accounting/ledger/ledgerwindows.h"
#include "accounting/masterdata/accountingmasterdata.h"
#include "accounting/posting/postingwindows.h"
#include "accounting/reports/accountingreports.h"

void RegisterAccountingModule()
{
    RegisterAccountingCore();
    RegisterAccountingMasterData();
    RegisterFixedAssets();
    RegisterAccountingPostingWindows();
    RegisterAccountingReports();
    RegisterAccountingLedger();
}
