#include "accounting/common/accountingmodule.h"

#include "accounting/data/accountingcore.h"
#include "accounting/posting/postingwindows.h"
#include "accounting/reports/accountingreports.h"

void RegisterAccountingModule()
{
    RegisterAccountingCore();
    RegisterAccountingPostingWindows();
    RegisterAccountingReports();
}
